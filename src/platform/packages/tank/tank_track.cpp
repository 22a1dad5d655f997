#include "platform/packages/tank/tank_track.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/packages/tank/tank_controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::tank {

float TankTrack::loopLength() const {
  return 4 * shape.halfLength + 2 * kPi * shape.radius;
}

int TankTrack::linkCount() const {
  return std::max(4, static_cast<int>(std::lround(loopLength() / std::max(0.05f, shape.linkPitch))));
}

void TankTrack::PointOnLoop(float s, Vector3& at, Vector3& along) const {
  const float a = shape.halfLength, r = shape.radius;
  const float straight = 2 * a, turn = kPi * r;
  s = mathf::Repeat(s, loopLength());
  if (s < straight) {  // the ground run, front to back
    at = {0, 0, a - s};
    along = {0, 0, -1};
    return;
  }
  s -= straight;
  if (s < turn) {  // round the rear wheel, upwards
    const float angle = s / r;
    at = {0, r - r * std::cos(angle), -a - r * std::sin(angle)};
    along = {0, std::sin(angle), -std::cos(angle)};
    return;
  }
  s -= turn;
  if (s < straight) {  // the top run, back to front
    at = {0, 2 * r, -a + s};
    along = {0, 0, 1};
    return;
  }
  s -= straight;
  const float angle = std::min(s / r, kPi);  // round the front wheel, downwards
  at = {0, r + r * std::cos(angle), a + r * std::sin(angle)};
  along = {0, -std::sin(angle), std::cos(angle)};
}

void TankTrack::Awake() {
  link_ = render::meshes::Box(shape.linkSize);
  mesh_ = std::make_shared<render::Mesh>();
  mesh_->name = "tread";
  if (!gameObject().GetComponent<render::MeshRenderer>())
    gameObject().AddComponent<render::MeshRenderer>(mesh_, render::Material::Colored(Color::White()));
  else
    gameObject().GetComponent<render::MeshRenderer>()->mesh = mesh_;
  Rebuild(0);
}

void TankTrack::Rebuild(float travel) {
  builtAt_ = travel;
  render::Mesh& m = *mesh_;
  m.positions.clear();
  m.normals.clear();
  m.colors.clear();
  m.uvs.clear();
  m.indices.clear();
  const int count = linkCount();
  const float pitch = loopLength() / static_cast<float>(count);
  const float lift = shape.linkSize.y * 0.5f;
  for (int i = 0; i < count; ++i) {
    Vector3 at, along;
    PointOnLoop(static_cast<float>(i) * pitch + travel, at, along);
    // The link lies on the loop, its outer face outwards: turned from the ground run's heading.
    const Quaternion turn = Quaternion::Euler(std::atan2(along.y, -along.z) * kRad2Deg, 0, 0);
    const Vector3 outward = turn * Vector3{0, -1, 0};
    m.Append(*link_, Matrix4x4::TRS(at + outward * lift, turn, Vector3::One()), shape.color);
  }
  m.Finish();
}

void TankTrack::LateUpdate() {
  if (!tank) return;
  const float travel = leftSide ? tank->leftTrackTravel() : tank->rightTrackTravel();
  if (travel != builtAt_) Rebuild(travel);
}

}  // namespace velorand::tank
