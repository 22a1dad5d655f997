#include "platform/packages/tank/tank_track.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  mesh_ = std::make_shared<render::Mesh>();
  mesh_->name = "tread";
  if (!gameObject().GetComponent<render::MeshRenderer>())
    gameObject().AddComponent<render::MeshRenderer>(mesh_, render::Material::Colored(Color::White()));
  else
    gameObject().GetComponent<render::MeshRenderer>()->mesh = mesh_;
  // The links are laid out at the first late update, once whoever built the track has set its shape.
}

void TankTrack::Rebuild(float travel) {
  builtAt_ = travel;
  if (!link_) link_ = render::meshes::Box(shape.linkSize);
  render::Mesh& m = *mesh_;
  const render::Mesh& link = *link_;
  const int count = linkCount();
  const size_t perLink = link.positions.size();
  const size_t total = perLink * static_cast<size_t>(count);
  if (m.positions.size() != total) {
    // The links' colours, coordinates and triangles never change: laid out once, then only the
    // positions and normals move.
    m.positions.assign(total, {});
    m.normals.assign(total, {});
    m.colors.assign(total, shape.color);
    m.uvs.assign(total, {});
    m.indices.clear();
    m.indices.reserve(link.indices.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      for (uint32_t index : link.indices)
        m.indices.push_back(index + static_cast<uint32_t>(perLink * static_cast<size_t>(i)));
  }
  const float pitch = loopLength() / static_cast<float>(count);
  const float lift = shape.linkSize.y * 0.5f;
  for (int i = 0; i < count; ++i) {
    Vector3 at, along;
    PointOnLoop(static_cast<float>(i) * pitch + travel, at, along);
    // The link lies on the loop, its outer face outwards: turned about x from the ground run's
    // heading (-z) to the belt's direction here, a plain rotation in the yz plane.
    const float c = -along.z, sn = along.y;
    auto turn = [c, sn](Vector3 v) { return Vector3{v.x, v.y * c - v.z * sn, v.y * sn + v.z * c}; };
    const Vector3 centre = at + turn({0, -lift, 0});
    const size_t base = perLink * static_cast<size_t>(i);
    for (size_t k = 0; k < perLink; ++k) {
      m.positions[base + k] = centre + turn(link.positions[k]);
      m.normals[base + k] = turn(link.normals[k]);
    }
  }
  m.Finish();
}

void TankTrack::LateUpdate() {
  if (!tank) return;
  const float travel = leftSide ? tank->leftTrackTravel() : tank->rightTrackTravel();
  if (travel != builtAt_) Rebuild(travel);
}

}  // namespace velorand::tank
