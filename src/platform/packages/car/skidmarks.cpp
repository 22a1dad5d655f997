#include "platform/packages/car/skidmarks.h"

namespace velorand::car {

Skidmarks& Skidmarks::Instance() {
  return World::Current().System<Skidmarks>();
}

int Skidmarks::Add(Vector3 position, Vector3 normal, Vector3 side, float intensity, int previous) {
  ++version_;
  if (static_cast<int>(sections_.size()) < kCapacity) {
    sections_.push_back({position, normal, side, intensity, previous});
    return static_cast<int>(sections_.size()) - 1;
  }
  // Reuse the oldest section; strips that continued from it now start at their next section.
  int index = next_;
  next_ = (next_ + 1) % kCapacity;
  for (Section& s : sections_)
    if (s.previous == index) s.previous = -1;
  sections_[index] = {position, normal, side, intensity, previous == index ? -1 : previous};
  return index;
}

void Skidmarks::Clear() {
  sections_.clear();
  next_ = 0;
  ++version_;
}

}  // namespace velorand::car
