// Triangle meshes: positions, normals, vertex colours and texture coordinates, indexed, split into
// sub-meshes that each take one material of their renderer.
//
// Winding: a triangle's front face is the side towards which cross(b - a, c - a) points. In our
// left-handed space that is clockwise as the camera sees it, and the backends cull accordingly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gpu_handle.h"

namespace velorand::render {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size along each axis

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // The box that holds this box after the transform.
  Bounds Transformed(const Matrix4x4& m) const;
  void Encapsulate(const Bounds& other);
};

struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;    // one per position; empty: computed by Finish()
  std::vector<Color> colors;       // one per position; empty: white
  std::vector<Vector2> uvs;        // one per position; empty: (0, 0)
  std::vector<uint32_t> indices;   // three per triangle
  std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of every index
  // A solid whose outside faces alone can be seen (a box, a capped cylinder, merges of them): the
  // sun's shadow map may skip its faces turned away from the sun.
  bool closed = false;

  // Call after filling or editing the arrays: fills missing normals, colours and coordinates, computes
  // the bounds and marks the GPU copy stale.
  void Finish();
  // Smooth normals averaged over the triangles that share a vertex.
  void RecalculateNormals();

  const Bounds& bounds() const { return bounds_; }
  uint64_t version() const { return version_; }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh subMesh(int index) const;
  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }

  // Appends another mesh (or only its sub-mesh `subMesh`) transformed by `m`, its colours multiplied
  // by `tint`; what is appended joins this mesh's last sub-mesh.
  void Append(const Mesh& other, const Matrix4x4& m, Color tint = Color::White(), int subMesh = -1);

  mutable GpuSlot gpu;  // the backend's copy

 private:
  Bounds bounds_;
  uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace velorand::render
