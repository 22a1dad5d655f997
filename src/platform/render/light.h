// Lights: the sun (directional), spot lights (head lights, street lamps) and point lights. A light
// shines from its object's place along the object's forward (+z).
#pragma once

#include "platform/engine/component.h"
#include "platform/render/material.h"

namespace velorand::render {

enum class LightType { kDirectional, kSpot, kPoint };

class Light : public Component {
 public:
  LightType type = LightType::kPoint;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;      // spot and point: where the light has faded to nothing
  float spotAngle = 40;  // spot: full cone angle in degrees
  bool shadows = false;  // directional: the sun casts the scene's shadows (quality permitting)
  // Lights its surroundings only when the scene's environment is night. By day such a lamp (a police
  // flasher, a light bar) shows only its own glow, and costs the surfaces around it nothing.
  bool nightOnly = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  int slot_ = -1;
};

// Throws its material's light as a cone from its object along +z: the head-light beams and the
// under-glow. The material's main colour times "_IntenceVal" is the light's colour and strength.
class Projector : public Component {
 public:
  MaterialPtr material;
  float fieldOfView = 40;  // degrees
  float farClipPlane = 12;
  float intensityScale = 0.35f;  // brightness per unit of "_IntenceVal"

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  int slot_ = -1;
};

}  // namespace velorand::render
