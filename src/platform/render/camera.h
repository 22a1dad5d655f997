// A camera draws the scene from its object's place, looking along the object's forward (+z), into the
// screen or into a render-target texture. Cameras draw in order of `depth` (lower first); those that
// draw into textures go before the ones that draw to the screen.
#pragma once

#include "platform/engine/component.h"
#include "platform/render/rect.h"
#include "platform/render/texture.h"

namespace velorand::render {

enum class CameraClear { kSkybox, kSolidColor, kDepthOnly, kNothing };

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Rect viewport{0, 0, 1, 1};  // share of the target, lower left origin
  CameraClear clearFlags = CameraClear::kSkybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in metres
  int cullingMask = ~0;        // layers drawn
  TexturePtr targetTexture;    // null: the screen
  // A camera drawing into a texture may redraw it only every so many frames (a map in a corner needs
  // no more); the texture keeps its last picture in between.
  int drawEvery = 1;

  // The enabled camera tagged "MainCamera", else the first enabled camera that draws to the screen.
  static Camera* main();

  // Size in pixels of what it draws into (its share of the screen or of its texture).
  Rect pixelRect() const;
  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  // Screen points are pixels from the lower left of the screen (or texture); z is the distance
  // in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  int slot_ = -1;
};

}  // namespace velorand::render
