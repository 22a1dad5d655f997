// One track's tread: the links of the belt drawn round its wheels, moved along the belt's path by the
// track's travel, so the tread visibly runs with the track's speed (backwards under the hull when the
// tank drives forwards, the links on the ground standing still). The belt's path is a loop in the
// object's yz plane: a straight run along the ground, a half-turn round the rear idler, the return
// run on top and a half-turn round the front sprocket.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/mesh.h"

namespace velorand::tank {

class TankController;

struct TreadShape {
  float halfLength = 2.8f;  // m from the belt's middle to each end wheel's axle
  float radius = 0.42f;     // m, of the end wheels (the loop's height is twice this)
  float linkPitch = 0.32f;  // m between links (rounded so a whole number fits round the loop)
  Vector3 linkSize{0.62f, 0.07f, 0.24f};
  Color color{0.16f, 0.16f, 0.15f, 1};
};

class TankTrack : public Component {
 public:
  Ref<TankController> tank;
  bool leftSide = true;
  TreadShape shape;

  // The loop's length, m, and how many links go round it.
  float loopLength() const;
  int linkCount() const;
  // Where a point `s` metres along the belt is, in the object's frame, and the belt's direction there
  // (the way a forward-running track moves it). s = 0 is where the ground run meets the front wheel.
  void PointOnLoop(float s, Vector3& at, Vector3& along) const;

  // The tread's mesh (rebuilt whenever the travel changes). Set `shape` before the first frame.
  const render::MeshPtr& mesh() const { return mesh_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  void Rebuild(float travel);
  render::MeshPtr mesh_;
  render::MeshPtr link_;
  float builtAt_ = -1;
};

}  // namespace velorand::tank
