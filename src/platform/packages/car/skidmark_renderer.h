// Draws a world's skid marks: the strips of every section Skidmarks holds as one see-through dark
// mesh on the ground, rebuilt in the frame after marks are added. Cars make it when they leave their
// first mark, so a scene needs nothing set up for it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/mesh.h"

namespace velorand {
class World;
namespace render {
class MeshRenderer;
}
}  // namespace velorand

namespace velorand::car {

class SkidmarkRenderer : public Component {
 public:
  static constexpr float kDarkness = 0.75f;  // opacity of a mark at full intensity

  // The world's renderer, made on an object of its own the first time it is asked for.
  static SkidmarkRenderer& In(World& world);

  void Awake() override;
  void LateUpdate() override;
  const render::Mesh& mesh() const { return *mesh_; }

 private:
  void Rebuild();
  render::MeshPtr mesh_;
  Ref<render::MeshRenderer> renderer_;
  long shown_ = -1;  // the version of the marks the mesh was built from
};

}  // namespace velorand::car
