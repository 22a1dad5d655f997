// Procedural meshes: closed shapes must enclose their volume with outward faces. The signed volume
// (divergence theorem) is positive only when every face winds outward, and near the true volume only
// when the geometry is right, so one number checks both.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_library.h"

namespace velorand::render {
namespace {

double SignedVolume(const Mesh& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
            c = m.positions[m.indices[i + 2]];
    v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
  }
  return v;
}

TEST(MeshLibraryTest, ClosedShapesEncloseTheirVolumeWithOutwardFaces) {
  std::vector<Vector2> square{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  std::vector<Vector2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};  // an L, given clockwise
  struct Case {
    const char* name;
    MeshPtr mesh;
    double volume;
    double tolerance;  // share of the volume the faceting may lose
  };
  const Case cases[] = {
      {"box", meshes::Box({1, 2, 3}), 6, 1e-5},
      // A unit core, six slabs, twelve quarter-cylinder edges and eight sphere-eighth corners.
      {"rounded box", meshes::RoundedBox({2, 2, 2}, 0.5f, 4),
       1 + 6 * 0.5 + 3 * kPi * 0.25 + 4.0 / 3 * kPi * 0.125, 0.02},
      {"cylinder", meshes::Cylinder(1, 2, 32), 2 * kPi, 0.02},
      {"cone", meshes::Cone(1, 3, 32), kPi, 0.02},
      {"sphere", meshes::Sphere(1, 48, 32), 4.0 / 3 * kPi, 0.02},
      {"capsule", meshes::Capsule(0.5f, 3, 32, 8), kPi * 0.25 * 2 + 4.0 / 3 * kPi * 0.125, 0.02},
      {"torus", meshes::Torus(2, 0.5f, 48, 24), 2 * kPi * kPi * 2 * 0.25, 0.02},
      {"extruded square", meshes::Extrude(square, 2), 2, 1e-5},
      {"extruded clockwise L", meshes::Extrude(clockwiseL, 1), 3, 1e-5},
      {"lathe cylinder", meshes::Lathe({{0, -1}, {1, -1}, {1, 1}, {0, 1}}, 32), 2 * kPi, 0.02},
  };
  for (const Case& c : cases) {
    double v = SignedVolume(*c.mesh);
    EXPECT_NEAR(v, c.volume, c.volume * c.tolerance) << c.name;
    EXPECT_EQ(c.mesh->normals.size(), c.mesh->positions.size()) << c.name;
  }
}

TEST(MeshLibraryTest, MergingKeepsFacesOutwardEvenWhenMirrored) {
  MeshPtr box = meshes::Box({1, 1, 1});
  MeshPtr merged = meshes::Merge({
      {box.get(), Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 30, 0), {2, 1, 1})},
      {box.get(), Matrix4x4::TRS({-5, 0, 0}, Quaternion::Identity(), {-1, 1, 1})},  // mirrored
  });
  EXPECT_NEAR(SignedVolume(*merged), 3, 1e-4);
  EXPECT_EQ(merged->triangleCount(), 2 * box->triangleCount());
  EXPECT_NEAR(merged->bounds().max().x, 5 + std::cos(30 * kDeg2Rad) + 0.5f * std::sin(30 * kDeg2Rad), 1e-4);
}

// Only solids may have the faces turned from the sun skipped in its shadow map: an open piece (a
// wall panel, a ground tile, an uncapped tube) must cast from both faces, alone or merged.
TEST(MeshLibraryTest, OnlySolidsAndMergesOfSolidsCountAsClosed) {
  const MeshPtr box = meshes::Box({1, 2, 3}), tube = meshes::Cylinder(1, 2, 8, false),
                quad = meshes::Quad(1, 1);
  const Matrix4x4 at = Matrix4x4::TRS({2, 0, 0}, {}, Vector3::One());
  const struct {
    const char* name;
    MeshPtr mesh;
    bool closed;
  } cases[] = {
      {"box", box, true},
      {"rounded box", meshes::RoundedBox({1, 1, 1}, 0.2f), true},
      {"capped cylinder", meshes::Cylinder(1, 2), true},
      {"sphere", meshes::Sphere(1), true},
      {"uncapped cylinder", tube, false},
      {"quad", quad, false},
      {"grid", meshes::Grid(4, 4), false},
      {"two boxes merged", meshes::Merge({{box.get(), {}}, {box.get(), at}}), true},
      {"a box and a quad merged", meshes::Merge({{box.get(), {}}, {quad.get(), at}}), false},
      {"nothing merged", meshes::Merge({}), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.mesh->closed, c.closed) << c.name;
}

}  // namespace
}  // namespace velorand::render
