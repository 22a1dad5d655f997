// Occluders, contact shadows and the geometry of the occlusion test.
#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/occluder.h"

namespace velorand::render {

// The extents are half the scaled size. Taking the absolute value keeps them non-negative under a
// mirrored scale: size 4 at scale -2 gives an extent of 4.
Bounds Occluder::worldBox() const {
  const Vector3 scale = transform().lossyScale();
  return {transform().position(),
          {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
           std::fabs(size.z * scale.z) * 0.5f}};
}

void Occluder::OnEnable() {
  world().System<Graphics>().Register(*this);
}
void Occluder::OnDisable() {
  // Disabling does nothing when no Graphics system is found.
  if (auto* g = world().FindSystem<Graphics>()) g->Unregister(*this);
}

void ContactShadow::OnEnable() {
  world().System<Graphics>().Register(*this);
}
void ContactShadow::OnDisable() {
  if (auto* g = world().FindSystem<Graphics>()) g->Unregister(*this);
}

// An existing ContactShadow is resized rather than doubled, so calling this again is harmless. The
// castShadows flags it clears are not restored here.
ContactShadow& CastContactShadow(GameObject& root, float width, float length) {
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
    r->castShadows = false;
  ContactShadow* blob = root.GetComponent<ContactShadow>();
  if (!blob) blob = &root.AddComponent<ContactShadow>();
  blob->width = width;
  blob->length = length;
  return *blob;
}

// Narrows the part of the segment, 0 at `a` to 1 at `b`, that lies between the box's faces on each
// axis in turn. Going from x = 0 to 10 past a box at 4..6 leaves 0.4..0.6. Merely touching the box
// counts as a hit.
bool SegmentHitsBox(Vector3 a, Vector3 b, const Bounds& box) {
  float t0 = 0, t1 = 1;
  const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
  const float lo[3] = {box.center.x - box.extents.x, box.center.y - box.extents.y,
                       box.center.z - box.extents.z};
  const float hi[3] = {box.center.x + box.extents.x, box.center.y + box.extents.y,
                       box.center.z + box.extents.z};
  for (int k = 0; k < 3; ++k) {
    const float d = to[k] - from[k];
    // Parallel to these two faces: dividing by `d` would be meaningless, so the start alone
    // decides.
    if (std::fabs(d) < 1e-7f) {
      if (from[k] < lo[k] || from[k] > hi[k]) return false;
      continue;
    }
    float u0 = (lo[k] - from[k]) / d, u1 = (hi[k] - from[k]) / d;
    // A segment running towards negative meets the high face first.
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
    if (t0 > t1) return false;
  }
  return true;
}

bool HiddenBehind(Vector3 eye, const Bounds& target, const Bounds& occluder) {
  const Vector3 lo = occluder.min(), hi = occluder.max();
  // From inside the solid nothing is hidden by it; and a target that overlaps it is partly in front.
  if (eye.x >= lo.x && eye.x <= hi.x && eye.y >= lo.y && eye.y <= hi.y && eye.z >= lo.z && eye.z <= hi.z)
    return false;
  // The bits of `c` pick the corner's sides: 5 (binary 101) is +x, -y, +z.
  for (int c = 0; c < 8; ++c) {
    const Vector3 corner{target.center.x + (c & 1 ? target.extents.x : -target.extents.x),
                         target.center.y + (c & 2 ? target.extents.y : -target.extents.y),
                         target.center.z + (c & 4 ? target.extents.z : -target.extents.z)};
    if (!SegmentHitsBox(eye, corner, occluder)) return false;
  }
  return true;
}

}  // namespace velorand::render
