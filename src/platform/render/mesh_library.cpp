/*
 * Builds triangle meshes from a few dimensions or a 2D outline, and joins existing meshes into
 * one. A generator fills a local Mesh with positions, normals and texture coordinates worked out
 * from the shape's formula, either vertex by vertex or through the lattice and disc helpers. It
 * then hands the mesh to Done, which corrects the winding from the normals and finishes it, so
 * index order inside a generator is free but its normals must be right. Merge takes another path:
 * it appends finished meshes and finishes the result itself. Nothing is kept between calls, so
 * each call returns a new mesh.
 */
#include "platform/render/mesh_library.h"

#include <algorithm>
#include <cmath>

namespace velorand::render::meshes {

namespace {

// Positions, normals and coordinates grow together here, which lets OrientTriangles look up a
// normal by vertex index. Colours are left out; Finish later fills them with white.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Every generator computes its normals analytically; the winding of each triangle is then made to
// agree with them, so no generator can get a face inside out by a slip in its index order.
void OrientTriangles(Mesh& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    Vector3 face = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The sum of the corner normals gives the side the face should look to, even where they
    // differ, as on a curved surface. Triangles without area, such as those at a sphere's poles,
    // give a zero product and stay as they are.
    Vector3 wanted = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vector3::Dot(face, wanted) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

// Orientation comes before Finish because Finish stamps the version that marks the GPU copy stale;
// an index swapped later would go unnoticed. Finish keeps the generator's normals, since their
// count matches the positions. The caller's mesh is moved from and must not be used afterwards.
MeshPtr Done(Mesh&& m, const char* name) {
  OrientTriangles(m);
  m.name = name;
  auto out = std::make_shared<Mesh>(std::move(m));
  out->Finish();
  return out;
}

// A (rows+1) x (cols+1) vertex lattice laid out by `at(u, v)` with normals `normal(u, v)`, u and v in
// 0..1, triangulated into quads.
template <class At, class Normal>
void Lattice(Mesh& m, int cols, int rows, At at, Normal normal, Vector2 uvScale = {1, 1}) {
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      // Both counts are divisors and must be at least 1. Columns at u = 0 and u = 1 get separate
      // vertices even where a round shape brings them to the same place, so the texture reaches 1
      // at the seam instead of running back to 0.
      float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
      AddVertex(m, at(u, v), normal(u, v), {u * uvScale.x, v * uvScale.y});
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // With cols = 2 a row holds 3 vertices, so the first quad has corners 0, 1, 3, 4 and gives
      // the triangles 0 3 4 and 0 4 1.
      uint32_t i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i2, i3, i0, i3, i1});
    }
}

// A flat disc (cap) of `segments` around `center` facing `n`, radius r in the xz plane.
void Disc(Mesh& m, Vector3 center, float r, int segments, Vector3 n) {
  // The cap shares no vertices with the wall it closes, so its flat normal is not mixed with the
  // wall's and the rim stays sharp.
  uint32_t mid = AddVertex(m, center, n, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m.positions.size());
  // The first rim point is repeated at the end, so the last triangle can use first + segments
  // without wrapping round.
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * i / segments;
    float x = std::cos(a), z = std::sin(a);
    AddVertex(m, center + Vector3{x * r, 0, z * r}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
  }
  for (int i = 0; i < segments; ++i)
    m.indices.insert(m.indices.end(), {mid, first + i, first + i + 1});
}

// Twice the signed area of a polygon (positive when counter-clockwise with y up).
float SignedArea(const std::vector<Vector2>& p) {
  // Shoelace sum over the edges, the last point joined to the first. The unit square (0,0), (1,0),
  // (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, twice its area; in the opposite order it gives -2.
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return a;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  auto cross = [](Vector2 o, Vector2 u, Vector2 w) {
    return (u.x - o.x) * (w.y - o.y) - (u.y - o.y) * (w.x - o.x);
  };
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  // The point is outside only if it lies left of one edge and right of another, so either winding
  // works. A point exactly on an edge sets neither flag for that edge and counts as inside.
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Ear clipping of a simple polygon given counter-clockwise; returns index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& p) {
  // `left` holds the corners not yet clipped, in outline order. Fewer than three points give no
  // triangles.
  std::vector<uint32_t> out, left(p.size());
  for (size_t i = 0; i < p.size(); ++i)
    left[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  // A pass either clips one corner or leaves the loop, so n corners take at most n - 3 passes; the
  // guard is only a second bound.
  while (left.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      uint32_t a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
      // Positive where the outline turns left at b. A straight corner gives 0 and is passed over
      // too, as its triangle would have no area.
      float turn = (p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x);
      if (turn <= 0) continue;  // reflex corner: not an ear
      bool empty = true;
      // A remaining corner inside the triangle means that the cut from a to c could cross the
      // outline, so this corner has to wait until others are gone.
      for (uint32_t q : left)
        if (q != a && q != b && q != c && InTriangle(p[q], p[a], p[b], p[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      // Without b the rest is a smaller polygon. The scan starts again because the positions in
      // `left` have shifted.
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate input: keep what was clipped
  }
  // For a square the loop clips 3 0 1 and leaves 1 2 3, which is added here: n corners give n - 2
  // triangles.
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace

MeshPtr Box(Vector3 size) {
  Mesh m;
  Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n = axes[axis] * sign;
      // The other two axes in cyclic order span the face. For size (2, 4, 6) the x faces get hn =
      // 1, hu = 2 and hv = 3.
      Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      float hu = Vector3::Dot(h, u), hv = Vector3::Dot(h, v), hn = Vector3::Dot(h, axes[axis]);
      uint32_t base = static_cast<uint32_t>(m.positions.size());
      for (int corner = 0; corner < 4; ++corner) {
        // Corners go round the face: (-,-), (+,-), (+,+), (-,+). Each face has its own four, which
        // keeps the box's edges sharp.
        float su = (corner == 1 || corner == 2) ? 1.0f : -1.0f, sv = corner >= 2 ? 1.0f : -1.0f;
        AddVertex(m, n * hn + u * (su * hu) + v * (sv * hv), n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
      }
      // Seen from outside, this order is right for the positive faces and reversed for the
      // negative ones; OrientTriangles swaps the latter.
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  m.closed = true;
  return Done(std::move(m), "Box");
}

MeshPtr RoundedBox(Vector3 size, float radius, int segments) {
  Vector3 h = size * 0.5f;
  // The radius cannot exceed half the shortest side, where the flat part vanishes along that axis.
  // Sizes must not be negative, as clamp needs an upper bound no lower than 0.
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  // Without a radius the points would coincide with the inner box and leave no direction to take
  // as the normal.
  if (r <= 1e-5f) return Box(size);
  segments = std::max(1, segments);
  Vector3 inner = h - Vector3{r, r, r};
  // Grid lines along one face axis of half size `half`: the round zone of each side covers 45 degrees
  // of its edge (the neighbouring face covers the other 45), with nodes evenly spaced in angle.
  auto nodes = [&](float innerHalf) {
    // The result ascends, with segments + 1 nodes per side. For innerHalf = 3, r = 1 and segments
    // = 2 it is about -4, -3.41, -3, 3, 3.41, 4.
    std::vector<float> out;
    for (int k = segments; k >= 0; --k)
      out.push_back(-innerHalf - r * std::tan(kPi / 4 * k / segments));
    for (int k = 0; k <= segments; ++k)
      out.push_back(innerHalf + r * std::tan(kPi / 4 * k / segments));
    return out;
  };
  Mesh m;
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n = axes[axis] * sign, u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      std::vector<float> nu = nodes(Vector3::Dot(inner, u)), nv = nodes(Vector3::Dot(inner, v));
      float hn = Vector3::Dot(h, axes[axis]);
      float hu = Vector3::Dot(h, u), hv = Vector3::Dot(h, v);
      uint32_t base = static_cast<uint32_t>(m.positions.size());
      int cols = static_cast<int>(nu.size()), rows = static_cast<int>(nv.size());
      for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
          Vector3 onBox = n * hn + u * nu[i] + v * nv[j];
          // The nearest point of the inner box is the centre of the rounding. The grid point is
          // pushed to distance r from it: flat areas stay in place, while edges and corners become
          // parts of cylinders and spheres. Neighbouring faces compute the same position and
          // normal along their common border, so no crease shows there.
          Vector3 core = Vector3::Min(Vector3::Max(onBox, -inner), inner);
          Vector3 dir = (onBox - core).Normalized();
          AddVertex(m, core + dir * r, dir, {(nu[i] / hu) * 0.5f + 0.5f, (nv[j] / hv) * 0.5f + 0.5f});
        }
      for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < cols; ++i) {
          uint32_t i0 = base + j * cols + i, i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
          m.indices.insert(m.indices.end(), {i0, i1, i3, i0, i3, i2});
        }
    }
  m.closed = true;
  return Done(std::move(m), "RoundedBox");
}

MeshPtr Cylinder(float radius, float height, int segments, bool capped) {
  Mesh m;
  segments = std::max(3, segments);
  float hh = height * 0.5f;
  Lattice(
      m, segments, 1,
      [&](float u, float v) {
        float a = 2 * kPi * u;
        return Vector3{std::cos(a) * radius, -hh + v * height, std::sin(a) * radius};
      },
      [&](float u, float) {
        float a = 2 * kPi * u;
        return Vector3{std::cos(a), 0, std::sin(a)};
      });
  if (capped) {
    Disc(m, {0, hh, 0}, radius, segments, Vector3::Up());
    Disc(m, {0, -hh, 0}, radius, segments, Vector3::Down());
  }
  // An open tube shows its inside, so it must not be marked as a solid for the shadow map.
  m.closed = capped;
  return Done(std::move(m), "Cylinder");
}

MeshPtr Cone(float radius, float height, int segments, bool capped) {
  Mesh m;
  segments = std::max(3, segments);
  float hh = height * 0.5f;
  // For radius 1 and height 2 this is 0.5: the side runs along (-1, 2) from rim to tip, and its
  // product with (1, 0.5) is 0, so the normal is perpendicular.
  float slope = radius / std::max(height, 1e-6f);  // the side normal leans up by this much
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, am = (a0 + a1) * 0.5f;
    auto n = [&](float a) { return Vector3{std::cos(a), slope, std::sin(a)}.Normalized(); };
    uint32_t b0 = AddVertex(m, {std::cos(a0) * radius, -hh, std::sin(a0) * radius}, n(a0),
                            {static_cast<float>(i) / segments, 0});
    uint32_t b1 = AddVertex(m, {std::cos(a1) * radius, -hh, std::sin(a1) * radius}, n(a1),
                            {static_cast<float>(i + 1) / segments, 0});
    // The tip has no single normal, so each side gets its own tip vertex facing its middle angle.
    // The rim normals of neighbouring sides agree, which keeps the shading smooth round the cone.
    uint32_t apex = AddVertex(m, {0, hh, 0}, n(am), {(i + 0.5f) / segments, 1});
    m.indices.insert(m.indices.end(), {b0, apex, b1});
  }
  if (capped) Disc(m, {0, -hh, 0}, radius, segments, Vector3::Down());
  m.closed = capped;
  return Done(std::move(m), "Cone");
}

MeshPtr Sphere(float radius, int segments, int rings) {
  Mesh m;
  segments = std::max(3, segments);
  // A single ring would put both rows at the poles and leave no surface.
  rings = std::max(2, rings);
  auto dir = [](float u, float v) {
    // v runs from the bottom pole (-90 degrees) to the top one (90 degrees). The whole first and
    // last rows fall on one point each, differing only in their texture coordinates.
    float theta = 2 * kPi * u, phi = kPi * (v - 0.5f);
    return Vector3{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
  };
  Lattice(
      m, segments, rings, [&](float u, float v) { return dir(u, v) * radius; },
      [&](float u, float v) { return dir(u, v); });
  m.closed = true;
  return Done(std::move(m), "Sphere");
}

MeshPtr Capsule(float radius, float height, int segments, int ringsPerCap) {
  Mesh m;
  segments = std::max(3, segments);
  ringsPerCap = std::max(1, ringsPerCap);
  // `height` includes both caps. Below twice the radius the straight part is 0 and the result is a
  // sphere, taller than asked.
  float straight = std::max(0.0f, height - 2 * radius) * 0.5f;
  // Rings from the bottom pole to the top pole; the middle band is the straight part.
  int rows = ringsPerCap * 2 + 1;
  // The equator appears twice, once at each end of the straight part. With ringsPerCap = 2 the
  // angles are -90, -45, 0 at the lower end, then 0, 45, 90 at the upper one.
  auto ring = [&](int r, float& phi, float& y) {
    if (r <= ringsPerCap) {
      phi = -kPi / 2 + (kPi / 2) * r / ringsPerCap;
      y = -straight;
    } else {
      phi = (kPi / 2) * (r - ringsPerCap - 1) / ringsPerCap;
      y = straight;
    }
  };
  uint32_t base = 0;
  for (int r = 0; r <= rows; ++r) {
    float phi, y;
    ring(r, phi, y);
    for (int c = 0; c <= segments; ++c) {
      float theta = 2 * kPi * c / segments;
      Vector3 n{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
      // v advances evenly by ring, not by distance, so the straight band takes 1 / rows of the
      // texture whatever its length.
      AddVertex(m, n * radius + Vector3{0, y, 0}, n,
                {static_cast<float>(c) / segments, static_cast<float>(r) / rows});
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < segments; ++c) {
      uint32_t i0 = base + r * (segments + 1) + c, i1 = i0 + 1, i2 = i0 + segments + 1, i3 = i2 + 1;
      m.indices.insert(m.indices.end(), {i0, i2, i3, i0, i3, i1});
    }
  m.closed = true;
  return Done(std::move(m), "Capsule");
}

MeshPtr Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
  Mesh m;
  segments = std::max(3, segments);
  tubeSegments = std::max(3, tubeSegments);
  // u goes round the main circle and v round the tube. `centre` is the point on the tube's middle
  // line and n points from it to the surface, so one frame serves both position and normal.
  auto frame = [&](float u, float v, Vector3& centre, Vector3& n) {
    float a = 2 * kPi * u, b = 2 * kPi * v;
    Vector3 out{std::cos(a), 0, std::sin(a)};
    centre = out * radius;
    n = out * std::cos(b) + Vector3::Up() * std::sin(b);
  };
  Lattice(
      m, segments, tubeSegments,
      [&](float u, float v) {
        Vector3 c, n;
        frame(u, v, c, n);
        return c + n * tubeRadius;
      },
      [&](float u, float v) {
        Vector3 c, n;
        frame(u, v, c, n);
        return n;
      });
  return Done(std::move(m), "Torus");
}

MeshPtr Extrude(const std::vector<Vector2>& profileIn, float depth) {
  Mesh m;
  // Fewer than three points enclose nothing; the caller gets an empty mesh, not null.
  if (profileIn.size() < 3) return Done(std::move(m), "Extrude");
  std::vector<Vector2> p = profileIn;
  // Both the side normals below and Triangulate need a counter-clockwise outline, so callers may
  // pass either direction.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  float hz = depth * 0.5f;
  // Each side is its own quad so that the low-poly edges stay sharp.
  Vector2 lo = p[0], hi = p[0];
  for (auto& q : p) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  float perimeter = 0, run = 0;
  for (size_t i = 0; i < p.size(); ++i)
    perimeter += Vector2::Distance(p[i], p[(i + 1) % p.size()]);
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()];
    Vector2 edge = (b - a).Normalized();
    Vector3 n{edge.y, -edge.x, 0};  // outward for a counter-clockwise outline
    // u follows the distance walked along the outline, so the texture is not stretched on long
    // sides.
    float u0 = run / perimeter;
    run += Vector2::Distance(a, b);
    float u1 = run / perimeter;
    uint32_t i0 = AddVertex(m, {a.x, a.y, -hz}, n, {u0, 0});
    uint32_t i1 = AddVertex(m, {b.x, b.y, -hz}, n, {u1, 0});
    uint32_t i2 = AddVertex(m, {b.x, b.y, hz}, n, {u1, 1});
    uint32_t i3 = AddVertex(m, {a.x, a.y, hz}, n, {u0, 1});
    m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
  }
  std::vector<uint32_t> tris = Triangulate(p);
  // The lower limit avoids dividing by zero for an outline without width or height.
  Vector2 span{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
  for (float side : {-1.0f, 1.0f}) {
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (auto& q : p)
      AddVertex(m, {q.x, q.y, side * hz}, {0, 0, side}, {(q.x - lo.x) / span.x, (q.y - lo.y) / span.y});
    // Both caps use the same index order; OrientTriangles turns the one facing -z.
    for (uint32_t t : tris)
      m.indices.push_back(base + t);
  }
  return Done(std::move(m), "Extrude");
}

MeshPtr Lathe(const std::vector<Vector2>& profile, int segments) {
  Mesh m;
  segments = std::max(3, segments);
  const int n = static_cast<int>(profile.size());
  if (n < 2) return Done(std::move(m), "Lathe");
  // The profile's 2D normal at each point, from its neighbours, pointing away from the axis side the
  // profile bulges to; the final winding follows these normals.
  std::vector<Vector2> normal2(n);
  for (int i = 0; i < n; ++i) {
    // The end points have one neighbour only and use themselves as the other, which gives the
    // direction of the first or last piece.
    Vector2 prev = profile[std::max(i - 1, 0)], next = profile[std::min(i + 1, n - 1)];
    Vector2 t = (next - prev).Normalized();
    // The direction turned clockwise by 90 degrees: a profile going up, (0, 1), gives (1, 0), away
    // from the axis. One going down gives (-1, 0), which the sum below detects.
    Vector2 cand{t.y, -t.x};
    normal2[i] = cand;
  }
  // Make the normals point outward (away from the axis) on average.
  float outward = 0;
  for (int i = 0; i < n; ++i)
    outward += normal2[i].x;
  // All normals flip together, never singly, so that the surface keeps one consistent outside even
  // where part of the profile faces the axis.
  if (outward < 0)
    for (auto& v : normal2)
      v = -v;
  float length = 0;
  std::vector<float> along(n, 0);
  for (int i = 1; i < n; ++i)
    along[i] = length += Vector2::Distance(profile[i], profile[i - 1]);
  Lattice(
      m, segments, n - 1,
      [&](float u, float v) {
        // Lattice passes v as row / (n - 1), and rounding recovers the row; plain truncation could
        // land one point too low.
        int i = std::clamp(static_cast<int>(std::lround(v * (n - 1))), 0, n - 1);
        float a = 2 * kPi * u;
        return Vector3{std::cos(a) * profile[i].x, profile[i].y, std::sin(a) * profile[i].x};
      },
      [&](float u, float v) {
        int i = std::clamp(static_cast<int>(std::lround(v * (n - 1))), 0, n - 1);
        float a = 2 * kPi * u;
        return Vector3{std::cos(a) * normal2[i].x, normal2[i].y, std::sin(a) * normal2[i].x}.Normalized();
      });
  // Replaces the even spacing by row with the distance along the profile: heights 0, 1, 4 on a
  // straight wall get v = 0, 0.25, 1. The index works because the lattice is the first thing in
  // the mesh.
  for (int i = 0; i < n; ++i)
    for (int c = 0; c <= segments; ++c)
      m.uvs[i * (segments + 1) + c].y = length > 0 ? along[i] / length : 0;
  return Done(std::move(m), "Lathe");
}

MeshPtr Grid(float width, float depth, int cellsX, int cellsZ, float tiling) {
  Mesh m;
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  // The second tiling factor follows the proportions, so the texture is not stretched: width 10,
  // depth 20 and tiling 4 give 4 by 8 repeats, each 2.5 units long.
  Lattice(
      m, cellsX, cellsZ,
      [&](float u, float v) {
        return Vector3{(u - 0.5f) * width, 0, (v - 0.5f) * depth};
      },
      [](float, float) { return Vector3::Up(); }, {tiling, tiling * depth / std::max(width, 1e-6f)});
  return Done(std::move(m), "Grid");
}

MeshPtr Quad(float width, float height) {
  Mesh m;
  // Stands upright in the xy plane with its front towards Vector3::Back().
  Lattice(
      m, 1, 1,
      [&](float u, float v) {
        return Vector3{(u - 0.5f) * width, (v - 0.5f) * height, 0};
      },
      [](float, float) { return Vector3::Back(); });
  return Done(std::move(m), "Quad");
}

MeshPtr Merge(const std::vector<MergeItem>& items) {
  auto out = std::make_shared<Mesh>();
  out->name = "Merged";
  // Reserving the totals first means that Append does not have to enlarge the vertex arrays as
  // parts are added.
  size_t vertices = 0, indices = 0;
  for (auto& item : items)
    if (item.mesh) {
      vertices += item.mesh->positions.size();
      indices += item.mesh->indices.size();
    }
  out->positions.reserve(vertices);
  out->normals.reserve(vertices);
  out->colors.reserve(vertices);
  out->uvs.reserve(vertices);
  out->indices.reserve(indices);
  // The result counts as a solid only if every mesh in it does; an empty list does not.
  bool closed = !items.empty();
  for (auto& item : items)
    if (item.mesh) {
      // Transform and tint are baked into the vertices, and Append itself corrects the winding of
      // mirrored parts. The sub-meshes of the parts are not kept: the result is a single one.
      out->Append(*item.mesh, item.transform, item.tint);
      closed = closed && item.mesh->closed;
    }
  out->closed = closed;
  out->Finish();
  return out;
}

}  // namespace velorand::render::meshes
