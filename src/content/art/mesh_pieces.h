// Models put together from simple meshes, each placed, turned, scaled and coloured, then merged into
// one mesh whose vertex colours carry each piece's colour: weapons, flying machines, hats and masks.
#pragma once

#include <vector>

#include "platform/render/mesh_library.h"

namespace velorand::content {

struct MeshPiece {
  render::MeshPtr mesh;
  Vector3 at;
  Color color;
  Vector3 euler = {};  // degrees
  Vector3 scale = Vector3::One();
};

inline render::MeshPtr MergePieces(const std::vector<MeshPiece>& pieces) {
  std::vector<render::meshes::MergeItem> items;
  items.reserve(pieces.size());
  for (const MeshPiece& p : pieces)
    items.push_back({p.mesh.get(), Matrix4x4::TRS(p.at, Quaternion::Euler(p.euler), p.scale), p.color});
  return render::meshes::Merge(items);
}

}  // namespace velorand::content
