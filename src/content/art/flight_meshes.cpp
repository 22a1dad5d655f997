/*
 * Assembles a helicopter and a jetpack from coloured primitive pieces and keeps one finished shape
 * of each for the whole program. Each builder lists pieces with offset, colour and turn, and
 * merges them into one mesh per independently moving part, so the rotors stay apart from the body.
 * Hub and nozzle points are typed in by hand in the same frame as the pieces and must be kept in
 * step with them.
 */
#include "content/art/flight_meshes.h"

#include <vector>

#include "content/art/mesh_pieces.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using render::MeshPtr;

const Color kPaint{0.82f, 0.2f, 0.16f, 1};  // the city's rescue red
const Color kStripe{0.95f, 0.93f, 0.88f, 1};
const Color kGlass{0.18f, 0.3f, 0.38f, 1};
const Color kDark{0.14f, 0.14f, 0.15f, 1};
const Color kMetal{0.55f, 0.56f, 0.58f, 1};
const Color kTank{0.78f, 0.8f, 0.82f, 1};
const Color kStrap{0.2f, 0.2f, 0.22f, 1};

using Piece = MeshPiece;

HelicopterShape MakeHelicopter() {
  HelicopterShape s;
  std::vector<Piece> body = {
      // Cabin: a rounded box with a glass nose and side windows, a stripe along the middle.
      {meshes::RoundedBox({2.2f, 2.0f, 3.8f}, 0.45f), {0, 1.55f, 0.4f}, kPaint},
      {meshes::RoundedBox({2.0f, 1.2f, 1.3f}, 0.4f), {0, 1.85f, 2.0f}, kGlass, {12, 0, 0}},
      {meshes::Box({2.24f, 0.6f, 1.6f}), {0, 1.95f, 0.5f}, kGlass},
      {meshes::Box({2.26f, 0.16f, 3.4f}), {0, 1.2f, 0.3f}, kStripe},
      // Engine housing and mast on the roof.
      {meshes::RoundedBox({1.3f, 0.6f, 2.0f}, 0.2f), {0, 2.8f, -0.3f}, kPaint},
      {meshes::Cylinder(0.12f, 0.5f, 10), {0, 3.3f, 0}, kDark},
      // Tail boom, tapering, with the fin and the stabiliser.
      {meshes::Cylinder(0.32f, 4.6f, 10), {0, 2.1f, -3.6f}, kPaint, {90, 0, 0}},
      {meshes::Box({0.12f, 1.4f, 0.9f}), {0, 2.7f, -5.8f}, kPaint, {-20, 0, 0}},
      {meshes::Box({1.6f, 0.08f, 0.5f}), {0, 2.1f, -5.3f}, kStripe},
      // Skids on struts.
      {meshes::Cylinder(0.07f, 3.8f, 8), {-0.95f, 0.07f, 0.3f}, kDark, {90, 0, 0}},
      {meshes::Cylinder(0.07f, 3.8f, 8), {0.95f, 0.07f, 0.3f}, kDark, {90, 0, 0}},
  };
  // Each strut leans 15 degrees so its foot splays outwards: centred at x = 0.81, its lower end
  // reaches about 0.89 and meets the skid tube, which spans 0.88 to 1.02.
  for (float x : {-0.95f, 0.95f})
    for (float z : {-0.6f, 1.2f})
      body.push_back(
          {meshes::Cylinder(0.05f, 0.65f, 6), {x * 0.85f, 0.4f, z}, kDark, {0, 0, x < 0 ? -15.0f : 15.0f}});
  s.body = MergePieces(body);

  std::vector<Piece> rotor = {{meshes::Cylinder(0.28f, 0.22f, 12), {0, 0, 0}, kDark}};
  // The same angle turns both the blade and its offset, so the blade stays radial. A 4.9 long box
  // centred 2.5 out runs from 0.05 to 4.95, its root hidden inside the 0.28 hub.
  for (int i = 0; i < 4; ++i)
    rotor.push_back({meshes::Box({0.28f, 0.05f, 4.9f}),
                     Quaternion::Euler(0, 45.0f + 90.0f * i, 0) * Vector3{0, 0.05f, 2.5f},
                     kDark,
                     {0, 45.0f + 90.0f * i, 0}});
  s.mainRotor = MergePieces(rotor);
  // The hub cylinder is laid along x, the axis this rotor turns about.
  s.tailRotor = MergePieces({{meshes::Cylinder(0.08f, 0.18f, 8), {0, 0, 0}, kDark, {0, 0, 90}},
                             {meshes::Box({0.04f, 1.3f, 0.14f}), {0.08f, 0, 0}, kMetal},
                             {meshes::Box({0.04f, 0.14f, 1.3f}), {0.08f, 0, 0}, kMetal}});
  s.mainHub = {0, 3.6f, 0};
  s.tailHub = {0.2f, 2.9f, -6.0f};
  s.hullSize = {2.2f, 2.4f, 4.0f};
  s.hullCenter = {0, 1.5f, 0.4f};
  return s;
}

JetpackShape MakeJetpack() {
  JetpackShape s;
  std::vector<Piece> pack = {
      {meshes::RoundedBox({0.5f, 0.55f, 0.14f}, 0.05f), {0, 0.05f, -0.07f}, kStrap},
      {meshes::Box({0.04f, 0.5f, 0.3f}), {-0.18f, 0.25f, 0.08f}, kStrap},
      {meshes::Box({0.04f, 0.5f, 0.3f}), {0.18f, 0.25f, 0.08f}, kStrap},
      {meshes::Box({0.18f, 0.12f, 0.06f}), {0, 0.3f, -0.17f}, kPaint},
  };
  for (float x : {-0.14f, 0.14f}) {
    pack.push_back({meshes::Capsule(0.1f, 0.6f, 12), {x, 0.05f, -0.25f}, kTank});
    pack.push_back({meshes::Cylinder(0.105f, 0.06f, 12), {x, 0.2f, -0.25f}, kPaint});
    pack.push_back({meshes::Cone(0.08f, 0.16f, 12), {x, -0.32f, -0.25f}, kMetal, {180, 0, 0}});
  }
  s.body = MergePieces(pack);
  // These share x and z with the tanks above; move a tank and its nozzle point has to follow.
  s.leftNozzle = {-0.14f, -0.42f, -0.25f};
  s.rightNozzle = {0.14f, -0.42f, -0.25f};
  return s;
}

}  // namespace

// Built on the first call; later calls return the same object.
const HelicopterShape& HelicopterMesh() {
  static const HelicopterShape shape = MakeHelicopter();
  return shape;
}

const JetpackShape& JetpackMesh() {
  static const JetpackShape shape = MakeJetpack();
  return shape;
}

}  // namespace velorand::content
