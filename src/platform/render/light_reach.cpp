#include "platform/render/light_reach.h"

#include <algorithm>
#include <cmath>

namespace velorand::render {

namespace {

float SqrDistanceToBox(Vector3 p, const Bounds& b) {
  const Vector3 closest = Vector3::Max(b.min(), Vector3::Min(p, b.max()));
  return (closest - p).SqrMagnitude();
}

}  // namespace

bool LightReaches(const LightItem& light, const Bounds& bounds) {
  if (SqrDistanceToBox(light.position, bounds) >= light.range * light.range) return false;
  if (light.type != LightType::kSpot) return true;
  // The cone against the box's enclosing sphere: the sphere is out when it lies wholly behind the
  // lamp or wholly outside the cone's side.
  const Vector3 dir = light.direction.Normalized();
  const Vector3 toCentre = bounds.center - light.position;
  const float radius = bounds.extents.Magnitude();
  const float along = Vector3::Dot(toCentre, dir);
  if (along < -radius) return false;
  const float cosHalf = std::clamp(light.cosOuter, -1.0f, 1.0f);
  const float sinHalf = std::sqrt(1 - cosHalf * cosHalf);
  const float across = std::sqrt(std::max(0.0f, toCentre.SqrMagnitude() - along * along));
  // Distance from the centre to the cone's side, measured square to it.
  const float outside = across * cosHalf - along * sinHalf;
  return outside < radius;
}

int ChooseLights(const std::vector<LightItem>& lights, const Bounds& bounds, Vector3 eye, int max,
                 uint8_t* chosen) {
  max = std::min(max, kMaxLightsPerDraw);
  if (max <= 0) return 0;
  float distance[kMaxLightsPerDraw];
  int count = 0;
  const size_t n = std::min<size_t>(lights.size(), kMaxFrameLights);
  for (size_t i = 0; i < n; ++i) {
    const LightItem& l = lights[i];
    if (!LightReaches(l, bounds)) continue;
    const float d =
        std::sqrt(SqrDistanceToBox(l.position, bounds)) + 0.5f * Vector3::Distance(l.position, eye);
    // Insertion into the short list kept sorted by distance; a farther lamp than all kept ones is
    // dropped once the list is full.
    int at = count;
    while (at > 0 && distance[at - 1] > d)
      --at;
    if (at >= max) continue;
    const int last = std::min(count, max - 1);
    for (int k = last; k > at; --k) {
      distance[k] = distance[k - 1];
      chosen[k] = chosen[k - 1];
    }
    distance[at] = d;
    chosen[at] = static_cast<uint8_t>(i);
    count = std::min(count + 1, max);
  }
  return count;
}

}  // namespace velorand::render
