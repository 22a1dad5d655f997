#include "content/art/airplane_meshes.h"

#include <vector>

#include "content/art/mesh_pieces.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using Piece = MeshPiece;

const Color kWhite{0.93f, 0.93f, 0.9f, 1};
const Color kRed{0.78f, 0.14f, 0.14f, 1};
const Color kGlass{0.2f, 0.32f, 0.42f, 1};
const Color kDark{0.13f, 0.13f, 0.14f, 1};
const Color kMetal{0.6f, 0.61f, 0.63f, 1};
const Color kTyre{0.08f, 0.08f, 0.08f, 1};

AirplaneShape MakeAirplane() {
  AirplaneShape s;
  const float axisY = 1.55f;  // the fuselage's centre line
  // The fuselage turned about its long axis: round at the cowling, widest at the cabin, tapering to
  // a point at the tail. Profile points are (radius, distance along the nose axis).
  auto fuselage = meshes::Lathe({{0.0f, -4.4f},
                                 {0.18f, -4.2f},
                                 {0.42f, -2.6f},
                                 {0.66f, -0.6f},
                                 {0.72f, 0.8f},
                                 {0.68f, 2.3f},
                                 {0.62f, 2.8f},
                                 {0.5f, 3.15f},
                                 {0.26f, 3.3f},
                                 {0.0f, 3.32f}},
                                10);
  std::vector<Piece> body = {
      {fuselage, {0, axisY, 0}, kWhite, {90, 0, 0}},
      // A red stripe along each side and a red cowling ring behind the propeller.
      {meshes::Box({1.46f, 0.16f, 5.2f}), {0, axisY - 0.05f, 0.3f}, kRed},
      {meshes::Cylinder(0.62f, 0.3f, 10), {0, axisY, 2.95f}, kRed, {90, 0, 0}},
      // Low wings with red tips, the stabiliser and the fin with a red top.
      {meshes::Box({10.4f, 0.16f, 1.5f}), {0, 1.0f, 0.7f}, kWhite},
      {meshes::Box({0.5f, 0.18f, 1.52f}), {-5.0f, 1.0f, 0.7f}, kRed},
      {meshes::Box({0.5f, 0.18f, 1.52f}), {5.0f, 1.0f, 0.7f}, kRed},
      {meshes::Box({3.6f, 0.1f, 0.9f}), {0, axisY + 0.1f, -3.75f}, kWhite},
      {meshes::Box({0.1f, 1.3f, 1.1f}), {0, axisY + 0.75f, -3.85f}, kWhite, {-18, 0, 0}},
      {meshes::Box({0.12f, 0.35f, 1.0f}), {0, axisY + 1.2f, -4.0f}, kRed, {-18, 0, 0}},
      // The canopy over the seat, its frame bar in the middle.
      {meshes::RoundedBox({0.95f, 0.62f, 1.8f}, 0.28f), {0, axisY + 0.62f, 0.45f}, kGlass},
      {meshes::Box({1.0f, 0.08f, 0.08f}), {0, axisY + 0.92f, 0.45f}, kWhite},
  };
  // Landing gear: a strut and a wheel under each wing, a nose leg with a smaller wheel.
  s.mainWheelRadius = 0.3f;
  s.noseWheelRadius = 0.24f;
  s.mainWheelLeft = {-1.4f, s.mainWheelRadius, 0.25f};
  s.mainWheelRight = {1.4f, s.mainWheelRadius, 0.25f};
  s.noseWheel = {0, s.noseWheelRadius, 2.55f};
  for (const Vector3& w : {s.mainWheelLeft, s.mainWheelRight}) {
    body.push_back({meshes::Cylinder(w.y, 0.2f, 12), w, kTyre, {0, 0, 90}});
    body.push_back({meshes::Cylinder(0.12f, 0.22f, 8), w, kMetal, {0, 0, 90}});
    body.push_back({meshes::Box({0.09f, 0.75f, 0.12f}),
                    {w.x * 0.9f, 0.65f, w.z},
                    kMetal,
                    {0, 0, w.x < 0 ? 20.0f : -20.0f}});
    // A fairing over the top of the wheel.
    body.push_back({meshes::RoundedBox({0.3f, 0.3f, 0.8f}, 0.14f), {w.x, w.y + 0.22f, w.z}, kWhite});
  }
  body.push_back({meshes::Cylinder(s.noseWheel.y, 0.14f, 12), s.noseWheel, kTyre, {0, 0, 90}});
  body.push_back({meshes::Box({0.08f, 0.9f, 0.08f}), {0, 0.75f, s.noseWheel.z + 0.05f}, kMetal});
  // The exhaust stubs on the cowling's lower sides.
  s.exhaustLeft = {-0.62f, axisY - 0.35f, 2.2f};
  s.exhaustRight = {0.62f, axisY - 0.35f, 2.2f};
  for (const Vector3& e : {s.exhaustLeft, s.exhaustRight})
    body.push_back({meshes::Cylinder(0.06f, 0.25f, 6), e, kDark});
  s.body = MergePieces(body);

  s.propellerHub = {0, axisY, 3.4f};
  s.propeller = MergePieces({
      {meshes::Cone(0.24f, 0.45f, 10), {0, 0, 0.15f}, kRed, {90, 0, 0}},
      {meshes::Box({0.16f, 1.9f, 0.05f}), {0, 0, -0.02f}, kDark, {0, 0, 8}},
      {meshes::Box({0.16f, 0.08f, 0.06f}), {0, 0.93f, -0.02f}, kWhite},
      {meshes::Box({0.16f, 0.08f, 0.06f}), {0, -0.93f, -0.02f}, kWhite},
  });
  s.flame = MergePieces({
      {meshes::Cone(0.1f, 0.7f, 8), {0, 0.35f, 0}, {1.0f, 0.5f, 0.08f, 1}},
      {meshes::Cone(0.055f, 0.45f, 8), {0, 0.23f, 0}, {1.0f, 0.9f, 0.5f, 1}},
  });
  s.seat = {0, axisY - 0.2f, 0.3f};
  s.fuselageSize = {1.3f, 1.4f, 7.4f};
  s.fuselageCenter = {0, axisY, -0.4f};
  s.wingSize = {10.4f, 0.2f, 1.5f};
  s.wingCenter = {0, 1.0f, 0.7f};
  s.tailSize = {0.2f, 1.3f, 1.1f};
  s.tailCenter = {0, axisY + 0.75f, -3.85f};
  s.wingspan = 10.4f;
  s.length = 7.9f;
  return s;
}

}  // namespace

const AirplaneShape& AirplaneMesh() {
  static const AirplaneShape shape = MakeAirplane();
  return shape;
}

}  // namespace velorand::content
