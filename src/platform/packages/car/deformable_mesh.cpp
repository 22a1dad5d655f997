/*
 * Pushes mesh vertices in around an impact and can put them back. The original positions are kept
 * beside the current ones, and the version rises with each change so users can notice it.
 */
#include "platform/packages/car/deformable_mesh.h"

#include <algorithm>
#include <cmath>

namespace velorand::car {

void DeformableMesh::SetVertices(std::vector<Vector3> vertices) {
  original_ = vertices;
  vertices_ = std::move(vertices);
  deformed_ = false;
  ++version_;
}

int DeformableMesh::Dent(Vector3 point, Vector3 direction, float depth, float reach, float smoothing,
                         float maxDeformation) {
  if (!(depth > 0) || !(reach > 0) || vertices_.empty()) return 0;
  // The dent fades from its centre to its rim as (1 - d / reach)^(1 / smoothing).
  float exponent = 1.0f / std::max(0.05f, smoothing);
  float reachSquared = reach * reach;
  int moved = 0;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    float d2 = (vertices_[i] - point).SqrMagnitude();
    if (d2 >= reachSquared) continue;
    // With reach 1 and smoothing 0.5 the exponent is 2, so a vertex 0.5 away moves by 0.25 of the
    // depth.
    float weight = std::pow(1.0f - std::sqrt(d2) / reach, exponent);
    Vector3 target = vertices_[i] + direction * (depth * weight);
    // Limited from the original position, so repeated hits never add up beyond maxDeformation.
    Vector3 offset = Vector3::ClampMagnitude(target - original_[i], maxDeformation);
    vertices_[i] = original_[i] + offset;
    ++moved;
  }
  if (moved) {
    deformed_ = true;
    ++version_;
  }
  return moved;
}

void DeformableMesh::Restore() {
  if (!deformed_) return;
  vertices_ = original_;
  deformed_ = false;
  ++version_;
}

}  // namespace velorand::car
