#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/art/car_meshes.h"
#include "content/art/car_part_meshes.h"
#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "platform/packages/car/car_definition.h"

namespace velorand::content {
namespace {

// Every model the game draws, and a van and an estate of every make's face the catalogue has none of.
std::vector<CarModel> Models() {
  std::vector<CarModel> list(CityCars().begin(), CityCars().end());
  CarModel van = GarageCatalogue()[0];
  van.name = "van";
  van.length = 4.7f;
  van.height = 1.6f;
  van.wheelRadius = 0.33f;
  van.lines = {BodyStyle::kVan, 0, 0, 0};
  list.push_back(van);
  CarModel estate = GarageCatalogue()[17];
  estate.name = "estate";
  estate.lines = {BodyStyle::kEstate, 0, 0, 0};
  list.push_back(estate);
  return list;
}

std::string NameOf(const CarModel& m) {
  return std::string(m.name) + " (" + std::string(m.maker) + ")";
}

// Each edge of a closed surface is shared by two faces; flat shading gives each face its own
// vertices, so edges are matched by position. Closed solids touching one another share edges in
// pairs too, so the count is even, never odd.
bool Closed(const render::Mesh& mesh) {
  auto key = [](Vector3 p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  using Key = decltype(key(Vector3{}));
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      Key a = key(mesh.positions[mesh.indices[t + e]]),
          b = key(mesh.positions[mesh.indices[t + (e + 1) % 3]]);
      if (a == b) continue;
      ++edges[std::minmax(a, b)];
    }
  for (const auto& [edge, uses] : edges)
    if (uses % 2 != 0) return false;
  return !edges.empty();
}

bool Finite(const render::Mesh& mesh) {
  for (const Vector3& p : mesh.positions)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  for (const Vector3& n : mesh.normals)
    if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
  return true;
}

// Whether a point is inside a closed mesh: a ray from it crosses the surface an odd number of times.
// The ray leans a little off the axes so that it misses the low-poly edges.
bool Inside(const render::Mesh& mesh, Vector3 p) {
  const Vector3 dir = Vector3{0.0123f, 1, 0.0371f}.Normalized();
  int crossings = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                  c = mesh.positions[mesh.indices[t + 2]];
    const Vector3 e1 = b - a, e2 = c - a, h = Vector3::Cross(dir, e2);
    const float det = Vector3::Dot(e1, h);
    if (std::fabs(det) < 1e-9f) continue;
    const Vector3 s = p - a;
    const float u = Vector3::Dot(s, h) / det;
    if (u < 0 || u > 1) continue;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(dir, q) / det;
    if (v < 0 || u + v > 1) continue;
    if (Vector3::Dot(e2, q) / det > 0) ++crossings;
  }
  return crossings % 2 == 1;
}

Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// How far a point is from a mesh's surface.
float Distance(const render::Mesh& mesh, Vector3 p) {
  float best = 1e9f;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vector3 q =
        ClosestOnTriangle(p, mesh.positions[mesh.indices[t]], mesh.positions[mesh.indices[t + 1]],
                          mesh.positions[mesh.indices[t + 2]]);
    best = std::min(best, (q - p).Magnitude());
  }
  return best;
}

size_t FullTriangles(const CarMeshes& m) {
  size_t n = m.paint->triangleCount() + m.glass->triangleCount() + m.trim->triangleCount() +
             m.interior->triangleCount() + m.steeringWheel->triangleCount();
  return n + 4 * m.wheel->triangleCount();
}

TEST(CarBodyGeneratorTest, EveryBodyIsClosedFiniteRepeatableWithinItsBudgetsAndHoldsItsInterior) {
  for (const CarModel& model : Models()) {
    SCOPED_TRACE(NameOf(model));
    const CarMeshes m = BuildCarMeshes(model);
    EXPECT_TRUE(Closed(*m.paint));
    EXPECT_TRUE(Closed(*m.glass));
    EXPECT_TRUE(Closed(*m.lods.simple.paint));
    EXPECT_TRUE(Closed(*m.lods.far.paint));
    for (const auto& mesh : {m.paint, m.glass, m.trim, m.interior, m.steeringWheel, m.wheel,
                             m.lods.simple.paint, m.lods.simple.detail, m.lods.far.paint, m.lods.far.detail})
      EXPECT_TRUE(Finite(*mesh));
    EXPECT_LE(FullTriangles(m), 3500u);
    EXPECT_LE(m.lods.simple.triangleCount(), CarBodyLods::kSimpleBudget);
    EXPECT_LE(m.lods.far.triangleCount(), CarBodyLods::kFarBudget);
    // The simpler levels keep the body's outline (wheels and all), and their paint is white so that
    // the body's colour shows on them as on the full body.
    render::Bounds full = m.paint->bounds();
    for (const Vector3& w : m.wheelPositions)
      full.Encapsulate({w, {0.11f, model.wheelRadius, model.wheelRadius}});
    for (const CarBodyLevel* level : {&m.lods.simple, &m.lods.far}) {
      render::Bounds b = level->paint->bounds();
      b.Encapsulate(level->detail->bounds());
      EXPECT_LT((b.min() - full.min()).Magnitude(), 0.1f);
      EXPECT_LT((b.max() - full.max()).Magnitude(), 0.1f);
      for (const Color& c : level->paint->colors)
        ASSERT_EQ(c, Color::White());
    }
    // The interior sits under the roof and between the flanks, however low the car.
    const render::Bounds inside = m.interior->bounds();
    EXPECT_LE(inside.max().y, m.frame.roof - 0.03f);
    EXPECT_GE(inside.min().y, m.frame.clearance);
    EXPECT_LE(inside.max().x, model.width / 2);
    const CarMeshes again = BuildCarMeshes(model);
    EXPECT_EQ(again.paint->positions, m.paint->positions);
    EXPECT_EQ(again.trim->positions, m.trim->positions);
  }
}

TEST(CarBodyGeneratorTest, BodiesDifferByStyleAndMake) {
  // Two sedans of the same size from different makes, and the same make's sedan and hatchback.
  const auto& cars = GarageCatalogue();
  const CarMeshes peugeot = BuildCarMeshes(cars[3]), bmw = BuildCarMeshes(cars[17]);
  const CarMeshes sedan = BuildCarMeshes(cars[0]), hatch = BuildCarMeshes(cars[1]);
  EXPECT_NE(peugeot.trim->positions, bmw.trim->positions);
  EXPECT_NE(sedan.frame.roofRear, hatch.frame.roofRear);
  EXPECT_TRUE(hatch.frame.hatch);
  EXPECT_FALSE(sedan.frame.hatch);
}

TEST(CarBodyGeneratorTest, WheelsSitInTheirArchesAndTheBodyFillsItsCollisionBox) {
  for (const CarModel& model : Models()) {
    SCOPED_TRACE(NameOf(model));
    const CarMeshes m = BuildCarMeshes(model);
    const render::Mesh& body = *m.paint;
    const float r = model.wheelRadius;
    for (const Vector3& w : m.wheelPositions) {
      // The tyre's tread, across the part of its width under the body, is clear of the shell...
      for (float inwards : {0.1f, 0.0f}) {
        const float x = w.x > 0 ? w.x - inwards : w.x + inwards;
        for (int k = 0; k < 16; ++k) {
          const float a = k * kPi / 8;
          const Vector3 tread{x, w.y + r * std::sin(a), w.z + r * std::cos(a)};
          EXPECT_FALSE(Inside(body, tread)) << "wheel at z " << w.z << ", tread angle " << k * 22.5f;
        }
      }
      // ...and the arch closes over it: just above the tyre's inner half is the body (its outer
      // half stands proud of the flank).
      const float inner = w.x > 0 ? w.x - 0.1f : w.x + 0.1f;
      EXPECT_TRUE(Inside(body, {inner, w.y + r + 0.08f, w.z})) << "no arch over the wheel at z " << w.z;
    }
    // The collision box the car drives with is the body's.
    const car::CarDefinition d = CarDefinitionOf(model);
    const render::Bounds b = body.bounds();
    EXPECT_NEAR((b.extents.x * 2), d.bodySize.x, 0.03f);
    EXPECT_NEAR((b.extents.y * 2), d.bodySize.y, 0.03f);
    EXPECT_NEAR((b.extents.z * 2), d.bodySize.z, 0.03f);
    EXPECT_NEAR(b.center.y, d.bodyCenter.y, 0.03f);
    EXPECT_NEAR(d.frontAxle - d.rearAxle, m.wheelPositions[0].z - m.wheelPositions[2].z, 1e-4f);
  }
}

TEST(CarBodyGeneratorTest, PartsSitOnTheBodysMountingPoints) {
  for (const CarModel& model : Models()) {
    SCOPED_TRACE(NameOf(model));
    const CarMeshes m = BuildCarMeshes(model);
    const CarMounts& at = m.frame.mounts;
    // Each point is on the surface its part stands on.
    EXPECT_LT(Distance(*m.paint, at.roof), 0.01f);
    EXPECT_LT(Distance(*m.paint, at.hood), 0.02f);
    EXPECT_LT(Distance(*m.paint, at.bootLid), 0.02f);
    EXPECT_LT(Distance(*m.trim, at.plateFront), 0.03f);
    EXPECT_LT(Distance(*m.trim, at.plateRear), 0.03f);
    EXPECT_LT(Distance(*m.trim, at.mirrors[0]), 0.06f);
    EXPECT_LT(Distance(*m.trim, at.mirrors[1]), 0.06f);
    EXPECT_LT(at.rearBumper.z, -model.length / 2);
    // And the parts stand on their points: their lowest point at the point's height (sunk in a little
    // where a piece is tilted), and over the surface.
    const CarPartMeshes& parts = PartMeshesFor(model, m);
    const struct {
      const char* name;
      const std::vector<PartVariant>& list;
      Vector3 mount;
      float below, above;  // how far the part's foot may lie under and over the point
      float rear, front;   // the surface's extent along the car, which the part stands on
    } lists[] = {
        {"spoilers", parts.spoilers, at.bootLid, 0.05f, 0.05f, at.bootLid.z - 0.3f, at.bootLid.z + 0.3f},
        {"hoods", parts.hoods, at.hood, 0.05f, 0.02f, m.frame.cabinFront, model.length / 2},
        {"roofs", parts.roofs, at.roof, 0.05f, 0.1f, m.frame.roofRear, m.frame.roofFront},
    };
    for (const auto& list : lists)
      for (size_t k = 0; k < list.list.size(); ++k) {
        if (list.list[k].empty()) continue;
        float foot = 1e9f, rear = 1e9f, front = -1e9f;
        for (const PartPiece& piece : list.list[k]) {
          foot = std::min(foot, piece.mesh->bounds().min().y);
          rear = std::min(rear, piece.mesh->bounds().min().z);
          front = std::max(front, piece.mesh->bounds().max().z);
        }
        SCOPED_TRACE(std::string(list.name) + " " + std::to_string(k));
        EXPECT_GE(foot, list.mount.y - list.below);
        EXPECT_LE(foot, list.mount.y + list.above);
        EXPECT_LE(rear, list.front);
        EXPECT_GE(front, list.rear);
      }
    // Exhausts leave under the rear bumper, or along a sill for the side pipes.
    for (size_t k = 1; k < parts.exhausts.size(); ++k)
      for (const PartPiece& piece : parts.exhausts[k]) {
        const render::Bounds b = piece.mesh->bounds();
        const bool atTail = b.min().z <= at.rearBumper.z + 0.2f, alongSill = b.max().x >= model.width / 2;
        EXPECT_TRUE(atTail || alongSill) << "exhaust " << k;
        EXPECT_LE(b.min().y, at.rearBumper.y + 0.1f) << "exhaust " << k;
        EXPECT_GE(b.max().y, at.rearBumper.y - 0.1f) << "exhaust " << k;
      }
  }
}

}  // namespace
}  // namespace velorand::content
