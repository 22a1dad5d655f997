/*
 * Sorts the sub-meshes under a root into groups by material, layer and ground cell, then bakes
 * each group into one mesh in the root's local space. The first pass fills the groups, the second
 * settles which renderers can be merged whole, and the third builds the batches from those alone.
 * The merged sources are hidden at the end, through the same flags that chose the geometry.
 */
#include "platform/render/static_batching.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::render {

BatchingResult CombineStatic(GameObject& root, float cellSize) {
  struct Part {
    MeshRenderer* renderer;
    int subMesh;
  };
  // Key: material, layer, ground cell.
  std::map<std::tuple<const Material*, int, int, int>, std::vector<Part>> groups;
  std::map<const Material*, MaterialPtr> owners;
  // At least 1, so a zero or negative cell size never reaches the divisions below.
  const float cell = std::max(cellSize, 1.0f);
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->visible || !r->mesh || r->mesh->indices.empty()) continue;
    Vector3 c = r->worldBounds().center;
    // Floor keeps cells the same size on both sides of the origin: with 60-unit cells, x = -10
    // falls in cell -1 and x = 10 in cell 0, where a plain cast would put both in 0.
    int cx = static_cast<int>(std::floor(c.x / cell)), cz = static_cast<int>(std::floor(c.z / cell));
    for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
      const Material* m = r->MaterialFor(s);
      if (!m) continue;
      // The groups are keyed by raw pointer, so a shared one is kept for the new renderer.
      // Sub-meshes beyond the material list use its last entry.
      owners[m] = r->materials[std::min<size_t>(s, r->materials.size() - 1)];
      groups[{m, r->gameObject().layer, cx, cz}].push_back({r, s});
    }
  }
  // Only renderers whose every sub-mesh has company are merged; hiding one that is merged in part
  // would lose the rest of it, and keeping it would draw the merged part twice.
  std::map<MeshRenderer*, bool> whole;
  for (auto& [key, parts] : groups)
    for (const Part& p : parts) {
      // emplace leaves an existing entry alone, so a false set by one group survives the groups
      // that follow.
      auto [it, added] = whole.emplace(p.renderer, true);
      if (parts.size() < 2) it->second = false;
    }
  BatchingResult result;
  const Matrix4x4 toRoot = root.transform().worldToLocalMatrix();
  for (auto& [key, parts] : groups) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Combined Mesh";
    bool castShadows = false;
    for (const Part& p : parts) {
      if (!whole[p.renderer]) continue;
      mesh->Append(*p.renderer->mesh, toRoot * p.renderer->transform().localToWorldMatrix(), Color::White(),
                   p.subMesh);
      castShadows = castShadows || p.renderer->castShadows;
    }
    // Nothing is left when the group's parts all belong to renderers that are not merged whole; no
    // object is made for it.
    if (mesh->indices.empty()) continue;
    mesh->Finish();
    GameObject& batch = root.world().CreateObject("Combined Mesh", &root.transform());
    batch.layer = std::get<1>(key);
    auto& renderer = batch.AddComponent<MeshRenderer>(mesh, owners[std::get<0>(key)]);
    renderer.castShadows = castShadows;
    ++result.batchesMade;
  }
  for (auto& [r, yes] : whole)
    if (yes) {
      r->visible = false;
      ++result.renderersMerged;
    }
  return result;
}

}  // namespace velorand::render
