// The city "City_v2": a grid of streets with lanes and junctions, sidewalks, blocks of varied
// buildings, parks with trees, street lights, a fuel station and a repair shop, and open ground
// around it. Static geometry is merged per block so the whole city draws in a few hundred calls.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/world.h"

namespace velorand::content {

struct CityLayout {
  int blocksX = 6, blocksZ = 6;
  float blockSize = 70;  // a block between the kerbs, metres
  float roadWidth = 14;  // kerb to kerb: two lanes each way
  float sidewalk = 3;
  uint32_t seed = 1405;
  float streetLightSpacing = 35;
};

struct CityPlaces {
  Vector3 playerSpawn;
  Quaternion playerSpawnRotation;
  Vector3 fuelStation;
  Vector3 repairShop;
  float extent = 0;                          // half the city's size
  std::vector<Ref<GameObject>> nightLights;  // lamp objects shown at night only
  std::vector<Vector3> streetLamps;          // where each street lamp's head is
  std::vector<std::pair<int, int>> parks;
  std::vector<std::pair<int, int>>
      blocksWithoutPavement;  // blocks (i, j) given to a fuel station, a workshop
};

// Builds the city under a root object named "City" and returns its notable places.
CityPlaces BuildCity(World& world, const CityLayout& layout = {});

}  // namespace velorand::content
