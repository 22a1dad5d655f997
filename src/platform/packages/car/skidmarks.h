// Skid marks left by sliding tyres, as plain data for a renderer: a ring of sections, each continuing
// the strip of the section before it. A world keeps a bounded number; the oldest are reused.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/world.h"

namespace velorand::car {

class Skidmarks : public WorldSystem {
 public:
  struct Section {
    Vector3 position;  // on the ground
    Vector3 normal;
    Vector3 side;     // across the strip, half the tyre's width long
    float intensity;  // 0..1, how dark
    int previous;     // index of the section this one continues, or -1 for the start of a strip
  };
  static constexpr int kCapacity = 2048;

  explicit Skidmarks(World&) {}
  static Skidmarks& Instance();

  // Adds a section and returns its index, to pass as `previous` for the next one.
  int Add(Vector3 position, Vector3 normal, Vector3 side, float intensity, int previous);
  const std::vector<Section>& sections() const { return sections_; }
  long version() const { return version_; }
  void Clear();

 private:
  std::vector<Section> sections_;
  int next_ = 0;
  long version_ = 0;
};

}  // namespace velorand::car
