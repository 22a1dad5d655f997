// The city "City_v2": a grid of streets with lanes and junctions, sidewalks, blocks of varied
// buildings, parks with trees, street lights, a fuel station and a repair shop, and open ground
// around it with a ring road, billboards and a walled edge, hills and a far skyline beyond. Static
// geometry is merged per block (and per side for what lies round the city) so the whole city draws
// in a few hundred calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

// Where the city's wind blows to, clockwise from +z (north): the trees and the airstrip's windsock
// lean this way.
inline constexpr float kCityWindHeadingDeg = 40;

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
  float boundary = 0;                        // half the size of the walled square round it
  float ringRoad = 0;                        // half the size of the ring road's square, at its middle
  float horizon = 0;                         // how far out the hills' ridges reach
  std::vector<Ref<GameObject>> nightLights;  // lamp objects shown at night only
  std::vector<Vector3> streetLamps;          // where each street lamp's head is
  std::vector<std::pair<int, int>> parks;
  std::vector<std::pair<int, int>>
      blocksWithoutPavement;  // blocks (i, j) given to a fuel station, a workshop
};

// Builds the city under a root object named "City" and returns its notable places.
CityPlaces BuildCity(World& world, const CityLayout& layout = {});

// The city's pieces, for scenes that lay out their own streets (downloaded maps): the same materials,
// models and colliders as "City_v2", placed one by one under a root object.
class CityPieces {
 public:
  struct Materials {
    render::MaterialPtr asphalt, paint, pavement, grass, facade, plain, lampGlow;
  };
  CityPieces(World& world, std::string rootName, uint32_t seed);
  ~CityPieces();

  GameObject& root();
  CityPlaces& places();
  const Materials& materials() const { return materials_; }
  GameObject& Static(const char* name, render::MeshPtr mesh, render::MaterialPtr material, Transform* parent,
                     Vector3 at = {});
  void BoxCollider(Transform* parent, Vector3 center, Vector3 size, const char* name = "Collider");
  // A tree of the city's parks standing at `at`, added to a merge list; its trunk is solid on `solids`
  // when given (`at` is then in that object's space).
  void Tree(std::vector<render::meshes::MergeItem>& items, Vector3 at, GameObject* solids = nullptr);
  // A box with the city's windowed facade tiled on its walls.
  render::MeshPtr FacadeBox(Vector3 size);
  // Both record their place in places().
  void FuelStation(Vector3 at);
  void RepairShop(Vector3 at);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Materials materials_;
};

}  // namespace velorand::content
