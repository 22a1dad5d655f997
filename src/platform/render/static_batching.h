// Static batching: the renderers under a root that never move are merged, per material and per cell
// of the ground, into a few big meshes. Each cell stays small enough to be culled on its own, while a
// street of thirty houses costs a handful of draw calls instead of hundreds.
#pragma once

namespace velorand {
class GameObject;
}

namespace velorand::render {

struct BatchingResult {
  int renderersMerged = 0;  // source renderers now hidden (their objects, colliders and scripts stay)
  int batchesMade = 0;      // new renderers, children of the root named "Combined Mesh"
};

// Merges every visible renderer under `root` (active ones only) that shares its material with
// another renderer in the same `cellSize` square. The merged geometry is placed in the root's space,
// so it follows the root if the root moves; the sources stop drawing.
BatchingResult CombineStatic(GameObject& root, float cellSize = 60);

}  // namespace velorand::render
