#include "platform/engine/state_hash.h"

#include <cmath>
#include <string_view>

#include "platform/engine/world.h"

namespace velorand {

namespace {

class Fnv1a {
 public:
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) {
      hash_ ^= c;
      hash_ *= 0x100000001b3ULL;
    }
    Add8(0xff);  // a separator, so "ab"+"c" and "a"+"bc" differ
  }
  void Add(int64_t value) {
    for (int i = 0; i < 8; ++i)
      Add8(static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i)));
  }
  uint64_t value() const { return hash_; }

 private:
  void Add8(unsigned char c) {
    hash_ ^= c;
    hash_ *= 0x100000001b3ULL;
  }
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

int64_t Rounded(float value, float unit) {
  // Non-finite values hash as themselves, apart from each other and from every number.
  if (std::isnan(value)) return INT64_MIN;
  if (std::isinf(value)) return value > 0 ? INT64_MAX : INT64_MIN + 1;
  double steps = std::nearbyint(static_cast<double>(value) / unit);
  if (steps > 1e18) return INT64_MAX - 1;
  if (steps < -1e18) return INT64_MIN + 2;
  return static_cast<int64_t>(steps);
}

}  // namespace

uint64_t StateHash(const World& world) {
  Fnv1a h;
  for (const auto& object : world.objects()) {
    if (object->destroyed()) continue;
    const Transform& t = object->transform();
    h.Add(object->name);
    h.Add(object->activeSelf() ? 1 : 0);
    const Vector3 p = t.position();
    const Vector3 e = t.rotation().EulerAngles();
    for (float v : {p.x, p.y, p.z})
      h.Add(Rounded(v, 0.001f));
    // Angles near a whole turn round to the same step whichever side of 0 they are on.
    for (float v : {e.x, e.y, e.z})
      h.Add(Rounded(v, 0.01f) % 36000);
  }
  return h.value();
}

}  // namespace velorand
