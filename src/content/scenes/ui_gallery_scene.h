// "ui-gallery": every interface widget and both kinds of Persian label over a small lit 3D scene (a
// textured box, a mirror sphere, a street lamp's spot light, smoke and fire, a minimap camera), for
// trying the toolkit and the renderer by hand and for screenshots. N or the day/night button switches
// between the day and the night look.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"

namespace velorand {
class World;
}

namespace velorand::content {

inline constexpr const char* kUiGallerySceneName = "ui-gallery";

void BuildUiGalleryScene(World& world);

// The gallery's behaviour: day and night, the spinning box, the animated gauges.
class UiGallery : public Component {
 public:
  Ref<render::Light> sun;
  Ref<render::Light> lamp;
  Ref<render::Light> fireLight;
  render::MaterialPtr lampGlass;
  Ref<GameObject> box;
  Ref<ui::Image> gauge, fuel;
  Ref<ui::Label> dayNightLabel;
  bool spin = true;
  bool night = false;

  void SetNight(bool on);
  void Start() override;
  void Update() override;
};

}  // namespace velorand::content
