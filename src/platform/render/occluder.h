// A solid box (a city block's building) that hides what stands behind it: moving objects whose
// bounds lie wholly in its shadow as seen from the camera are not drawn. The box is centred on its
// object and lines up with the world's axes (the object's rotation is not taken).
#pragma once

#include "platform/engine/component.h"
#include "platform/render/mesh.h"

namespace velorand::render {

class Occluder : public Component {
 public:
  Vector3 size = Vector3::One();  // metres; keep it inside the solid it stands for

  Bounds worldBox() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  int slot_ = -1;
};

// Whether the segment from `a` to `b` passes through `box`.
bool SegmentHitsBox(Vector3 a, Vector3 b, const Bounds& box);
// Whether every point of `target` is hidden from `eye` by `occluder`: each corner's line of sight
// crosses it (the points a convex solid hides from one place form a convex set, so the corners
// settle it for the whole box).
bool HiddenBehind(Vector3 eye, const Bounds& target, const Bounds& occluder);

}  // namespace velorand::render
