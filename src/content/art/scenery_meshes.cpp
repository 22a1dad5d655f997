/*
 * Generates the city's surroundings in code. The hills are built facet by facet and the billboard
 * face as a single quad, both finished through Done; the other solids are coloured, scaled boxes,
 * cones and cylinders handed to Merge. Hills and skyline draw from one seeded random stream each,
 * so adding or reordering a draw changes everything generated after it. A billboard takes three
 * calls that must agree: the sheet's row count and order with the face's `row` and `rows`, and the
 * face's size with the frame's.
 */
#include "content/art/scenery_meshes.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/render/mesh_library.h"
#include "platform/ui/text/text_renderer.h"

namespace velorand::content::art {

namespace {

using render::Mesh;
using render::MeshPtr;
namespace meshes = render::meshes;

// Takes over the mesh's arrays, so fill them completely first: Finish() runs here, on the data as
// it then stands.
MeshPtr Done(Mesh&& m, const char* name) {
  auto mesh = std::make_shared<Mesh>(std::move(m));
  mesh->name = name;
  mesh->Finish();
  return mesh;
}

// One flat-shaded triangle, turned so that its front faces up (hill facets are seen from above or
// from the city's side, never from underneath).
void Facet(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Color colour) {
  // The cross product's direction marks the front. For a = (0,0,0), b = (1,0,0), c = (0,0,1) it is
  // (0,-1,0), so b and c swap and n flips with them; doing one without the other would set
  // lighting and winding at odds.
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (n.y < 0) {
    std::swap(b, c);
    n = n * -1.0f;
  }
  n = n.Normalized();
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  // Corners are never shared between facets, since a shared one could hold only one normal and one
  // colour.
  for (Vector3 p : {a, b, c}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(colour);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

}  // namespace

// Facets span neighbouring rows, so `rises` needs at least two entries to give any surface.
MeshPtr HillRange(float length, float depth, const std::vector<float>& rises, int columns, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  const int rows = static_cast<int>(rises.size());
  columns = std::max(2, columns);
  // Heights on a grid of rows (near to far) by columns; inner points wander a little so the facets
  // are not a regular lattice.
  std::vector<Vector3> grid(rows * (columns + 1));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      float z = depth * r / std::max(1, rows - 1);
      float x = -length / 2 + length * c / columns;
      // The foot row and both end columns stay put, keeping those edges straight. Elsewhere x
      // moves by at most 0.3 of a column, so neighbours in a row cannot pass each other.
      if (r > 0 && c > 0 && c < columns) {
        x += (unit(rng) - 0.5f) * length / columns * 0.6f;
        z += (unit(rng) - 0.5f) * depth / rows * 0.5f;
      }
      float h = rises[r];
      // A rise of 100 gives 100 to 280. The product of two draws averages a quarter, so the mean
      // is 145 and tall peaks are rare.
      if (r > 0) h += rises[r] * 0.9f * unit(rng) * unit(rng) * 2;  // a few peaks stand out
      grid[r * (columns + 1) + c] = {x, h, z};
    }
  const float top = *std::max_element(rises.begin(), rises.end()) * 2;
  const Color grass = Color::Rgb(150, 150, 84), ochre = Color::Rgb(176, 146, 100),
              rock = Color::Rgb(128, 112, 100), snow = Color::Rgb(236, 238, 240);
  auto shade = [&](Vector3 a, Vector3 b, Vector3 c) {
    // Judged by the facet's highest corner. If the largest rise is 100, `top` is 200: grass turns
    // to ochre by 50, ochre to rock by 150, and snow starts above 156.
    float h = std::max({a.y, b.y, c.y}) / top;
    Color k = h < 0.25f ? Color::Lerp(grass, ochre, h * 4) : Color::Lerp(ochre, rock, (h - 0.25f) * 2);
    if (h > 0.78f) k = snow;  // only the highest peaks keep snow
    float jitter = 0.92f + 0.12f * unit(rng);
    return Color{k.r * jitter, k.g * jitter, k.b * jitter, 1};
  };
  Mesh m;
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      Vector3 a = grid[r * (columns + 1) + c], b = grid[r * (columns + 1) + c + 1];
      Vector3 d = grid[(r + 1) * (columns + 1) + c], e = grid[(r + 1) * (columns + 1) + c + 1];
      Facet(m, a, d, b, shade(a, d, b));
      Facet(m, b, d, e, shade(b, d, e));
    }
  return Done(std::move(m), "HillRange");
}

MeshPtr Skyline(float length, float depth, int count, float minHeight, float maxHeight, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  // The items hold raw pointers to this one box, so it must live until Merge has run.
  auto box = meshes::Box(Vector3::One());
  const Color haze[] = {Color::Rgb(150, 160, 176), Color::Rgb(170, 174, 184), Color::Rgb(136, 148, 168),
                        Color::Rgb(186, 182, 176)};
  std::vector<meshes::MergeItem> items;
  for (int i = 0; i < count; ++i) {
    // Each block gets its own slot: with 10 over 1000 m, the first falls between -500 and -400.
    // Purely random places would leave clumps and holes.
    float x = -length / 2 + length * (i + unit(rng)) / count;
    float z = depth * unit(rng);
    float h = minHeight + (maxHeight - minHeight) * unit(rng) * unit(rng);
    float w = 14 + 22 * unit(rng), d = 14 + 16 * unit(rng);
    // The float distribution can round up to exactly 1, which would give index 4; the remainder
    // brings it back to 0.
    const Color k = haze[static_cast<int>(unit(rng) * 4) % 4];
    // Spans from -8 to h, so the 8 m below ground do not lower the roof.
    items.push_back({box.get(), Matrix4x4::TRS({x, h / 2 - 4, z}, {}, {w, h + 8, d}), k});
    // The upper block runs from h to 1.4 h, so the skyline can reach 1.4 times maxHeight.
    if (unit(rng) < 0.4f)  // a slimmer tower on a podium
      items.push_back(
          {box.get(), Matrix4x4::TRS({x, h + h * 0.2f, z}, {}, {w * 0.5f, h * 0.4f, d * 0.5f}), k});
  }
  return meshes::Merge(items);
}

MeshPtr RoadBarrier(float length) {
  // A wide foot and a narrower wall on it, light concrete with a dark seam at the join.
  auto box = meshes::Box(Vector3::One());
  const Color concrete = Color::Rgb(200, 198, 190);
  // The foot ends at 0.3, the seam covers 0.3 to 0.36 and the wall 0.35 to 0.85, so nothing gapes
  // between them.
  return meshes::Merge({
      {box.get(), Matrix4x4::TRS({0, 0.15f, 0}, {}, {length, 0.3f, 0.6f}), concrete},
      {box.get(), Matrix4x4::TRS({0, 0.33f, 0}, {}, {length, 0.06f, 0.5f}), Color::Rgb(120, 120, 118)},
      {box.get(), Matrix4x4::TRS({0, 0.6f, 0}, {}, {length, 0.5f, 0.28f}), concrete},
  });
}

MeshPtr Cypress() {
  auto crown = meshes::Cone(1.1f, 9, 5, false);
  auto trunk = meshes::Cylinder(0.2f, 1.2f, 4, false);
  // The crown starts at 5.5 - 4.5 = 1.0, below the trunk's top at 1.2, and the tree ends at 10 m.
  return meshes::Merge(
      {{trunk.get(), Matrix4x4::TRS({0, 0.6f, 0}, {}, Vector3::One()), Color::Rgb(100, 76, 50)},
       {crown.get(), Matrix4x4::TRS({0, 5.5f, 0}, {}, Vector3::One()), Color::Rgb(40, 88, 52)}});
}

MeshPtr Pine() {
  auto crown = meshes::Cone(2.4f, 6, 6, false);
  auto trunk = meshes::Cylinder(0.25f, 1.6f, 4, false);
  return meshes::Merge(
      {{trunk.get(), Matrix4x4::TRS({0, 0.8f, 0}, {}, Vector3::One()), Color::Rgb(100, 76, 50)},
       {crown.get(), Matrix4x4::TRS({0, 4.4f, 0}, {}, Vector3::One()), Color::Rgb(62, 112, 58)}});
}

render::TexturePtr BillboardSheet(const std::vector<BillboardText>& texts) {
  // No texts still give one blank white row, never a texture of zero height.
  const int w = 512, rowH = 128, rows = std::max<int>(1, static_cast<int>(texts.size())), h = rowH * rows;
  std::vector<Color> px(static_cast<size_t>(w) * h, Color::White());  // row 0 at the top
  for (int r = 0; r < static_cast<int>(texts.size()); ++r) {
    const BillboardText& t = texts[r];
    for (int y = 0; y < rowH; ++y)
      for (int x = 0; x < w; ++x) {
        bool border = x < 6 || x >= w - 6 || y < 6 || y >= rowH - 6;
        px[static_cast<size_t>(r * rowH + y) * w + x] = border ? Color::White() : t.ground;
      }
    ui::TextStyle style;
    style.pixelSize = rowH * 0.5f;
    style.direction = ui::TextDirection::kRightToLeft;
    style.align = ui::TextAlign::kCenter;
    style.bold = true;
    ui::TextImage img = ui::TextRenderer::Instance().RenderText(t.text, style);
    const int ox = (w - img.width) / 2, oy = r * rowH + (rowH - img.height) / 2;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        int px_x = ox + x, px_y = oy + y;
        // Text wider than the sheet makes ox negative (600 pixels give -44) and is cut at both
        // sides. Without this test it would spill into neighbouring rows or outside the buffer.
        if (px_x < 0 || px_x >= w || px_y < r * rowH || px_y >= (r + 1) * rowH) continue;
        float a = img.coverage[static_cast<size_t>(y) * img.width + x] / 255.0f;
        Color& c = px[static_cast<size_t>(px_y) * w + px_x];
        c = Color::Lerp(c, t.ink, a);
      }
  }
  auto tex = std::make_shared<render::Texture>(w, h);
  tex->name = "BillboardSheet";
  tex->wrap = render::WrapMode::kClamp;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tex->SetPixel(x, h - 1 - y, px[static_cast<size_t>(y) * w + x]);  // rows from the bottom
  tex->Apply();
  return tex;
}

MeshPtr BillboardFace(float width, float height, int row, int rows) {
  Mesh m;
  // Row 0 of 4 covers v from 0.75 to 1, row 3 from 0 to 0.25.
  const float v0 = 1.0f - static_cast<float>(row + 1) / rows, v1 = 1.0f - static_cast<float>(row) / rows;
  const float hw = width / 2, hh = height / 2;
  // Seen from -z: the viewer's left is -x, so u runs with x.
  m.positions = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
  m.uvs = {{0, v0}, {0, v1}, {1, v1}, {1, v0}};
  m.normals.assign(4, Vector3{0, 0, -1});
  m.indices = {0, 1, 2, 0, 2, 3};
  return Done(std::move(m), "BillboardFace");
}

MeshPtr BillboardFrame(float width, float height, float lift) {
  auto box = meshes::Box(Vector3::One());
  const Color steel = Color::Rgb(70, 74, 80);
  std::vector<meshes::MergeItem> items;
  // The board's front is at z = 0.12 - 0.1 = 0.02, just behind a face placed at z = 0, so the two
  // do not flicker. The caller raises the face by `lift` itself, as BillboardFace centres it on
  // the origin.
  items.push_back(
      {box.get(), Matrix4x4::TRS({0, lift, 0.12f}, {}, {width + 0.4f, height + 0.4f, 0.2f}), steel});
  // The legs run from the ground to the face's lower edge, so `lift` must exceed height / 2. With
  // lift 6 and height 3 they end at 4.5, overlapping the board, whose rim reaches down to 4.3.
  for (float x : {-width * 0.3f, width * 0.3f})
    items.push_back(
        {box.get(), Matrix4x4::TRS({x, (lift - height / 2) / 2, 0.3f}, {}, {0.35f, lift - height / 2, 0.35f}),
         steel});
  return meshes::Merge(items);
}

}  // namespace velorand::content::art
