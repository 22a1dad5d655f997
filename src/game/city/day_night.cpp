/*
 * Saves the choice of day or night under "IsNight" and lets the city's components read it back in
 * their Start methods to set objects, materials and environment. The flag must be saved before
 * LoadCity is called, because the next scene learns of the choice through it. The projectors do
 * not depend on it: they are switched at each update by their distance from the player.
 */
#include "game/city/day_night.h"

#include "game/shell/data.h"
#include "game/shell/scene_flow.h"
#include "platform/engine/game_object.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"

namespace velorand::game {

void WeatherChanger::Select_Day() {
  DATA::SetBool("IsNight", false);
  if (_CityLoader) _CityLoader->LoadCity();
}

void WeatherChanger::Select_Night() {
  DATA::SetBool("IsNight", true);
  if (_CityLoader) _CityLoader->LoadCity();
}

void LightmapHandler::Start() {
  // A map without night support keeps its day look even when "IsNight" is true.
  night_ = DATA::GetBool("IsNight") && ThisMapSupportLightmapHandler;
  for (auto& o : NightObjects)
    SetActive(o, night_);
  for (auto& o : DayObjects)
    SetActive(o, !night_);
  if (!night_) {
    if (TreesMaterial) TreesMaterial->SetShader("Transparent/Cutout/Diffuse Double sided");
    return;
  }
  darkLightmap.clear();
  for (size_t i = 0; i < darkLightmapDir.size(); ++i) {
    LightmapData data;
    data.lightmapDir = darkLightmapDir[i];
    // The colour list may be the shorter one: with 3 directions and 2 colours the third entry gets
    // a null colour, and the loop below skips its material.
    data.lightmapColor = i < darkLightmapColor.size() ? darkLightmapColor[i] : nullptr;
    darkLightmap.push_back(data);
  }
  for (size_t i = 0; i < darkLightmap.size() && i < LightmappedMaterials.size(); ++i) {
    if (!LightmappedMaterials[i] || !darkLightmap[i].lightmapColor) continue;
    LightmappedMaterials[i]->SetShader("Unlit");
    LightmappedMaterials[i]->SetTexture("_MainTex", darkLightmap[i].lightmapColor);
  }
  render::Environment sky = NightEnvironment;
  if (NightSkyBox) sky.skybox = NightSkyBox;
  render::Graphics::Current().ApplyEnvironment(sky);
  if (TreesMaterial) TreesMaterial->SetShader("Sprites/Diffuse");
}

void RealTimeObjectActivator::Start() {
  bool day = !DATA::GetBool("IsNight");
  // Where night is not supported the sun ignores the saved flag, but the quality must still be 5.
  SetActive(Sun, DATA::GetInt("Graphic") == 5 && (day || !ThisMapSupportIsNight));
}

void ProjectorsCulling::Update() {
  if (!playerTransform) return;
  Vector3 p = playerTransform->position();
  for (auto& projector : projectors)
    if (projector)
      projector->SetEnabled(Vector3::Distance(projector->transform().position(), p) <= cullingDistance);
}

}  // namespace velorand::game
