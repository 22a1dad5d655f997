// Draws the renderers under its object as one mesh per material while they keep still relative to it:
// a car's body, glass, lamps and trim cost a handful of draws instead of dozens, in the view and in
// the sun's shadow map. A part that moves, changes its mesh or material, or hides and shows again soon
// after the batch was made is drawn on its own from then on (a spinning fan, a flashing lamp), and the
// batch is made again without it. The parts keep their own components, flags and state.
//
// A batch that follows its parts keeps them merged however they move under it: the bones of a walking
// figure swing every frame, and the figure is then made again each frame something moved, which costs
// far less than a draw per bone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/mesh.h"

namespace velorand::render {

class MeshRenderer;

class RigidBatch : public Component {
 public:
  RigidBatch();
  ~RigidBatch() override;

  // On: parts that move or change stay in the batch, which is made again whenever they do.
  bool followsParts = false;

  void OnEnable() override;
  void OnDisable() override;

  // Renderers drawn through the batch, and the draws that hold them (as of the last frame built).
  int batchedRenderers() const;
  int batchDraws() const { return static_cast<int>(outputs_.size()); }

 private:
  friend class Graphics;
  friend class MeshRenderer;
  struct Member {
    MeshRenderer* renderer;
    uint64_t signature;  // of what the merged copy was made from
    bool fresh;          // joined since the meshes were made: nothing to compare yet
  };
  struct Output {
    std::unique_ptr<MeshRenderer> holder;  // the merged mesh with its material; on no object
    int layer;
  };

  void Adopt(MeshRenderer& r);
  void Release(MeshRenderer& r);
  // Called by the renderer before each frame is placed: checks the parts and makes the merged meshes
  // again when they changed.
  void Refresh(uint64_t frame);
  void Rebuild();
  void NoteChange(MeshRenderer& r);

  std::vector<Member> members_;
  std::vector<Output> outputs_;
  bool dirty_ = true;
  bool built_ = false;
  uint64_t builtClock_ = 0;  // the transforms' change clock when the meshes were made
  uint64_t frame_ = 0;       // the renderer's frame last refreshed for
  int slot_ = -1;
};

}  // namespace velorand::render
