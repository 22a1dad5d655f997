/*
 * Lays decals over painted surfaces: each vertex is taken into the car's frame, and its normal
 * then picks the top or the side half of the texture.
 */
#include "content/art/car_meshes.h"

#include <algorithm>
#include <cmath>

namespace velorand::content {

size_t CarBodyLevel::triangleCount() const {
  return (paint ? paint->triangleCount() : 0) + (detail ? detail->triangleCount() : 0);
}

void PaintCoordinates(render::Mesh& mesh, const CarFrame& frame, const Matrix4x4& toCar) {
  if (mesh.normals.size() != mesh.positions.size()) mesh.Finish();
  mesh.uvs.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vector3 p = toCar.MultiplyPoint(mesh.positions[i]);
    Vector3 n = toCar.MultiplyVector(mesh.normals[i]);
    const float u = std::clamp(p.z / frame.length + 0.5f, 0.0f, 1.0f);
    // 0.7 is about the cosine of 45 degrees; steeper faces, and those looking down, count as
    // sides.
    if (n.y > 0.7f * n.Magnitude())
      mesh.uvs[i] = {u, 0.5f + 0.5f * std::clamp(0.5f - p.x / frame.width, 0.0f, 1.0f)};
    else
      mesh.uvs[i] = {u, 0.5f * std::clamp(p.y / frame.roof, 0.0f, 1.0f)};
  }
  mesh.Finish();
}

}  // namespace velorand::content
