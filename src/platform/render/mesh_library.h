// Procedural meshes for the game's low-poly art: every shape is centred on the origin (y up) unless
// said otherwise, with outward normals and texture coordinates in 0..1 per face or around the shape.
#pragma once

#include <vector>

#include "platform/render/mesh.h"

namespace velorand::render::meshes {

MeshPtr Box(Vector3 size);
// A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
// `segments` steps per quarter round.
MeshPtr RoundedBox(Vector3 size, float radius, int segments = 3);
// Along y, from -height/2 to +height/2.
MeshPtr Cylinder(float radius, float height, int segments = 16, bool capped = true);
// Base at -height/2, apex at +height/2.
MeshPtr Cone(float radius, float height, int segments = 16, bool capped = true);
MeshPtr Sphere(float radius, int segments = 24, int rings = 16);
// Along y; `height` is the whole length including both round ends.
MeshPtr Capsule(float radius, float height, int segments = 16, int ringsPerCap = 6);
// Lies in the xz plane around the y axis.
MeshPtr Torus(float radius, float tubeRadius, int segments = 24, int tubeSegments = 12);
// A closed polygon in the xy plane (either winding, no self-crossings) pushed along z from
// -depth/2 to +depth/2, with flat sides and capped ends.
MeshPtr Extrude(const std::vector<Vector2>& profile, float depth);
// A profile of (radius, height) points turned around the y axis; points on the axis close the shape.
MeshPtr Lathe(const std::vector<Vector2>& profile, int segments = 24);
// A flat grid in the xz plane facing up, `cellsX` by `cellsZ` cells; texture coordinates run 0..tiling.
MeshPtr Grid(float width, float depth, int cellsX = 1, int cellsZ = 1, float tiling = 1);
// A quad in the xy plane facing -z (towards a camera that looks along +z).
MeshPtr Quad(float width, float height);

struct MergeItem {
  const Mesh* mesh = nullptr;
  Matrix4x4 transform;
  Color tint = Color::White();  // multiplied into the vertex colours
};
// One mesh holding every item, each moved by its transform: one draw call instead of many.
MeshPtr Merge(const std::vector<MergeItem>& items);

}  // namespace velorand::render::meshes
