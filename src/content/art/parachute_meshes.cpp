#include "content/art/parachute_meshes.h"

#include <cmath>
#include <vector>

#include "content/art/mesh_pieces.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;

const Color kCellA{0.93f, 0.42f, 0.1f, 1};  // orange
const Color kCellB{0.97f, 0.9f, 0.72f, 1};  // cream
const Color kRib{0.55f, 0.2f, 0.08f, 1};
const Color kLine{0.2f, 0.2f, 0.22f, 1};

// A thin line from a to b (the cylinder stands along y).
MeshPiece Line(Vector3 a, Vector3 b, float radius) {
  Vector3 d = b - a;
  float length = d.Magnitude();
  Quaternion turn = Quaternion::FromToRotation(Vector3::Up(), d * (1 / length));
  return {meshes::Cylinder(radius, length, 4, false), (a + b) * 0.5f, kLine, turn.EulerAngles()};
}

ParachuteShape MakeParachute() {
  const int cells = 7;
  const float radius = 3.2f;        // of the arch, seen from the front
  const float arc = 80;             // degrees the arch covers
  const float centreHeight = 0.2f;  // the arch's centre above the harness
  const float chord = 1.5f, thickness = 0.3f;
  const float cellAngle = arc / cells;
  const float cellWidth = 2 * radius * std::sin(cellAngle * 0.5f * kDeg2Rad) + 0.02f;
  std::vector<MeshPiece> pieces;
  std::vector<Vector3> anchors;  // the underside corners the lines hang from
  for (int i = 0; i < cells; ++i) {
    float a = (-arc * 0.5f + cellAngle * (i + 0.5f)) * kDeg2Rad;
    Vector3 at{radius * std::sin(a), centreHeight + radius * std::cos(a), 0.3f};
    float roll = -a * kRad2Deg;
    // A slightly fat cell, with a darker rib on its seam.
    pieces.push_back({meshes::RoundedBox({cellWidth, thickness, chord}, 0.08f, 1),
                      at,
                      i % 2 ? kCellB : kCellA,
                      {0, 0, roll}});
    Vector3 seam{radius * std::sin(a - cellAngle * 0.5f * kDeg2Rad),
                 centreHeight + radius * std::cos(a - cellAngle * 0.5f * kDeg2Rad), 0.3f};
    pieces.push_back({meshes::Box({0.04f, thickness + 0.04f, chord + 0.02f}), seam, kRib, {0, 0, roll}});
    for (float z : {0.3f + chord * 0.4f, 0.3f - chord * 0.4f}) {
      Vector3 under = at - Vector3{std::sin(a), std::cos(a), 0} * (thickness * 0.5f);
      anchors.push_back({under.x, under.y, z});
    }
  }
  // The lines gather to two risers, one over each shoulder.
  for (const Vector3& anchor : anchors) {
    Vector3 riser{anchor.x < 0 ? -0.2f : 0.2f, 0.35f, 0.05f};
    pieces.push_back(Line(riser, anchor, 0.012f));
  }
  for (float x : {-0.2f, 0.2f})
    pieces.push_back(Line({x * 0.8f, 0, 0}, {x, 0.35f, 0.05f}, 0.025f));
  ParachuteShape s;
  s.canopy = MergePieces(pieces);
  s.height = centreHeight + radius + thickness * 0.5f;
  s.span = 2 * radius * std::sin(arc * 0.5f * kDeg2Rad) + cellWidth;
  return s;
}

}  // namespace

const ParachuteShape& ParachuteMesh() {
  static const ParachuteShape shape = MakeParachute();
  return shape;
}

}  // namespace velorand::content
