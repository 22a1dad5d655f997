// A mesh whose vertices a car's damage model pushes in where the car is hit. The vertex positions are
// plain data in the object's local frame; a renderer draws `vertices` and re-uploads them whenever
// `version()` changes.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace velorand::car {

class DeformableMesh : public Component {
 public:
  // Gives the mesh its undamaged shape.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& originalVertices() const { return original_; }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  long version() const { return version_; }

  // Pushes the vertices within `reach` of `point` along `direction` (unit, local), by `depth` at the
  // point and less further out. `smoothing` shapes the dent: small values give a sharp crease, large
  // ones a broad round dent. No vertex moves further than maxDeformation from where it started.
  // Returns how many vertices moved.
  int Dent(Vector3 point, Vector3 direction, float depth, float reach, float smoothing, float maxDeformation);
  void Restore();
  bool deformed() const { return deformed_; }

 private:
  std::vector<Vector3> original_;
  std::vector<Vector3> vertices_;
  long version_ = 0;
  bool deformed_ = false;
};

}  // namespace velorand::car
