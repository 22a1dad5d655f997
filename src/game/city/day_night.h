// Day and night: the garage's two buttons choose it for the next city, and the city dresses itself
// when it starts: the night sky and night lighting, the real-time sun only by day at the highest
// quality, and the light projectors near the player switched on.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/environment.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace velorand::render {
class Projector;
}

namespace velorand::game {

class GoToCity;

class WeatherChanger : public Component {
 public:
  Ref<GoToCity> _CityLoader;

  void Select_Day();
  void Select_Night();
};

// One night light map: a direction picture and a colour picture.
struct LightmapData {
  render::TexturePtr lightmapDir;
  render::TexturePtr lightmapColor;
};

class LightmapHandler : public Component {
 public:
  bool ThisMapSupportLightmapHandler = false;
  render::MaterialPtr TreesMaterial;
  render::CubeMapPtr NightSkyBox;
  std::vector<render::TexturePtr> darkLightmapDir;
  std::vector<render::TexturePtr> darkLightmapColor;
  std::vector<LightmapData> darkLightmap;

  // Our renderer has no baked light maps: the scene's light maps are the pictures of these
  // materials, one per light map, which show them unlit (the night picture carries its own light).
  std::vector<render::MaterialPtr> LightmappedMaterials;
  render::Environment NightEnvironment = render::Environment::Night();
  // Shown at night only: street lamps, lit signs.
  std::vector<Ref<GameObject>> NightObjects;
  // Shown by day only: the light that stands in for the day's baked lighting.
  std::vector<Ref<GameObject>> DayObjects;

  void Start() override;
  bool nightShown() const { return night_; }

 private:
  bool night_ = false;
};

class RealTimeObjectActivator : public Component {
 public:
  bool ThisMapSupportIsNight = false;
  Ref<GameObject> Sun;

  void Start() override;
};

class ProjectorsCulling : public Component {
 public:
  Ref<Transform> playerTransform;
  std::vector<Ref<render::Projector>> projectors;
  float cullingDistance = 10;

  void Update() override;
};

}  // namespace velorand::game
