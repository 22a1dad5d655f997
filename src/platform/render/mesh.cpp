#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace velorand::render {

namespace {

// Versions are unique across meshes, so a backend's cached copy can never match a different mesh that
// happens to reuse the same address.
std::atomic<uint64_t> gNextVersion{1};

}  // namespace

Bounds Bounds::Transformed(const Matrix4x4& m) const {
  Vector3 c = m.MultiplyPoint(center);
  Vector3 e;
  for (int row = 0; row < 3; ++row)
    e[row] = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
             std::fabs(m.At(row, 2)) * extents.z;
  return {c, e};
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

SubMesh Mesh::subMesh(int index) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return subMeshes.at(std::clamp(index, 0, static_cast<int>(subMeshes.size()) - 1));
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3{});
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Weighted by area: big faces dominate shared vertices.
    Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals)
    n = n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::Up();
}

void Mesh::Finish() {
  if (normals.size() != positions.size()) RecalculateNormals();
  if (colors.size() != positions.size()) colors.resize(positions.size(), Color::White());
  if (uvs.size() != positions.size()) uvs.resize(positions.size(), Vector2{});
  if (positions.empty()) {
    bounds_ = {};
  } else {
    Vector3 lo = positions[0], hi = positions[0];
    for (auto& p : positions) {
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  version_ = gNextVersion++;
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m, Color tint, int subMesh) {
  const uint32_t base = static_cast<uint32_t>(positions.size());
  // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
  const Matrix4x4 normalMatrix = m.Inverse().Transposed();
  // Room grows by doubling: a merge of a hundred parts must not reallocate the arrays at every part.
  const size_t vertices = base + other.positions.size();
  if (positions.capacity() < vertices) {
    const size_t room = std::max(vertices, positions.capacity() * 2);
    positions.reserve(room);
    normals.reserve(room);
    colors.reserve(room);
    uvs.reserve(room);
  }
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(m.MultiplyPoint(other.positions[i]));
    Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3::Up();
    normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
    Color c = i < other.colors.size() ? other.colors[i] : Color::White();
    colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2{});
  }
  // A mirroring transform turns the faces inside out; swap the winding back.
  const Vector3 cx{m.At(0, 0), m.At(1, 0), m.At(2, 0)}, cy{m.At(0, 1), m.At(1, 1), m.At(2, 1)},
      cz{m.At(0, 2), m.At(1, 2), m.At(2, 2)};
  const bool mirrored = Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0;
  size_t first = 0, end = other.indices.size();
  if (subMesh >= 0) {
    SubMesh part = other.subMesh(subMesh);
    first = part.indexStart;
    end = std::min(end, static_cast<size_t>(part.indexStart) + part.indexCount);
  }
  for (size_t i = first; i + 2 < end; i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
    indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
  }
  if (!subMeshes.empty())
    subMeshes.back().indexCount = static_cast<uint32_t>(indices.size()) - subMeshes.back().indexStart;
}

}  // namespace velorand::render
