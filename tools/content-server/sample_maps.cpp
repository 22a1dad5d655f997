// velorand-sample-maps OUT: builds the content server's sample maps into OUT/maps: a harbour with
// quays, containers and cranes; a desert town of narrow lanes, mud-brick houses and palms; and green
// hills with a winding road. Each is a package (map.json and its ground image) and a picture of the
// map seen from above for the map list.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "content/maps/map_description.h"
#include "content/maps/map_package.h"

namespace {

namespace fs = std::filesystem;
using namespace velorand;
using namespace velorand::content;

constexpr float kPi = 3.14159265f;

// Pixels lie row by row from the top left, four bytes each, and start as opaque white. The cast in
// the constructor makes the byte count multiply as size_t and not as int.
struct Rgba {
  int w, h;
  std::vector<unsigned char> px;
  Rgba(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 255) {}
  void Set(int x, int y, Color c) {
    // Points outside the picture are dropped, so Picture can draw shapes that run over its edges
    // without clipping them first.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    // Clamping comes before the conversion, because a float outside the range of unsigned char has
    // no defined result there. Fractions are cut off: 0.5 becomes 127.
    p[0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255);
    p[1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255);
    p[2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255);
    p[3] = 255;
  }
  std::string Png() const {
    std::string out;
    // The encoder hands its bytes to the callback, which appends them to `out`, so it works
    // however many pieces they come in. The last argument is the length of a row in bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
          static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, px.data(), w * 4);
    return out;
  }
};

// A tiling ground picture, 1024 pixels square: a base colour with patches and speckles.
std::string GroundImage(Color base, Color speck, uint32_t seed) {
  const int size = 1024;
  Rgba img(size, size);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(0, 1);
  // Patches: a coarse grid of random values, blended smoothly and wrapping at the edges.
  const int cells = 16;
  std::vector<float> coarse(cells * cells);
  for (float& v : coarse)
    v = u(rng);
  // Indices wrap, so the cell after the last is the first again: at(16, y) reads column 0. This is
  // what makes the right and bottom edges blend into the left and top ones when the picture is
  // repeated.
  auto at = [&](int x, int y) { return coarse[((y + cells) % cells) * cells + (x + cells) % cells]; };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // A cell is 1024 / 16 = 64 pixels wide. Pixel 96 gives fx = 1.5, so it lies in cell 1 with
      // tx = 0.5, halfway to the value of cell 2.
      float fx = x * cells / static_cast<float>(size), fy = y * cells / static_cast<float>(size);
      int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
      float tx = fx - ix, ty = fy - iy;
      float patch = (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
                    (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
      // The product of two random numbers is small more often than large (0.25 on average), so
      // strong specks are rare and the base colour prevails. The two weights add up to 1, which
      // keeps the blend between the two colours.
      img.Set(x, y, Color::Lerp(base, speck, 0.35f * patch + 0.65f * u(rng) * u(rng)));
    }
  return img.Png();
}

// The map seen from above, for the list: ground, water, roads, blocks, buildings, props and places.
std::string Picture(const MapDescription& m) {
  const int W = 480, H = 360;
  Rgba img(W, H);
  // For the harbour this is 700 × 0.62 = 434 metres from top to bottom and, at 480 by 360 pixels,
  // about 579 from side to side. The outer ground is cut off.
  const float view = m.groundSize * 0.62f;  // metres across the picture's height
  // World y grows to the north but picture rows grow downwards, hence the minus. With a view of
  // 434, the point (0, 217) lands on row 180 - 180 = 0.
  auto toPx = [&](Vector2 p) { return Vector2{W / 2 + p.x / view * H, H / 2 - p.y / view * H}; };
  auto rect = [&](Vector2 centre, Vector2 size, Color c) {
    Vector2 a = toPx(centre - size * 0.5f), b = toPx(centre + size * 0.5f);
    // The flipped y axis puts corner `a` below corner `b`, so the loops sort the ends themselves.
    // Both ends are included, so even a tiny object inside the picture gets at least one pixel.
    for (int y = static_cast<int>(std::min(a.y, b.y)); y <= static_cast<int>(std::max(a.y, b.y)); ++y)
      for (int x = static_cast<int>(std::min(a.x, b.x)); x <= static_cast<int>(std::max(a.x, b.x)); ++x)
        img.Set(x, y, c);
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The inverse of toPx: each pixel is turned back into a world point, to be tested against
      // hills and water.
      Vector2 world{(x - W / 2.0f) / H * view, -(y - H / 2.0f) / H * view};
      float hill = 0;
      for (const MapHill& h : m.hills) {
        // Half a cosine wave gives the full height at the centre, half of it at half the radius
        // and zero at the rim, so the shading has no hard edge.
        float d = Vector2::Distance(world, h.center);
        if (d < h.radius) hill = std::max(hill, h.height * (0.5f + 0.5f * std::cos(kPi * d / h.radius)));
      }
      // Shading grows up to a height of 40 and then stays at 0.6: a height of 20 gives 0.3. Some
      // of the ground colour thus shows on the highest hill too.
      Color c = Color::Lerp(m.groundColor, Color::Rgb(70, 110, 50), std::min(hill / 40, 1.0f) * 0.6f);
      for (const MapWater& w : m.water)
        if (world.x >= w.min.x && world.x <= w.max.x && world.y >= w.min.y && world.y <= w.max.y)
          c = Color::Rgb(40, 110, 170);
      img.Set(x, y, c);
    }
  for (const MapRoad& r : m.roads) {
    float length = Vector2::Distance(r.from, r.to);
    // A road is a row of overlapping squares, set half a pixel apart (view / H is the size of a
    // pixel in metres), so slanted roads have no gaps.
    for (float s = 0; s <= length; s += view / H * 0.5f) {
      // The lower bound avoids 0 / 0 for a road whose ends coincide; it is then drawn as a single
      // square.
      Vector2 p = r.from + (r.to - r.from) * (s / std::max(length, 0.001f));
      rect(p, {r.width, r.width}, Color::Rgb(58, 60, 64));
    }
  }
  for (const MapBlock& b : m.blocks) {
    rect(b.center, b.size,
         b.kind == MapBlockKind::kPark ? Color::Rgb(80, 140, 60) : Color::Rgb(180, 176, 168));
    for (const MapBuilding& h : b.buildings) {
      // The darker full footprint is drawn first and the roof, one metre smaller on each side,
      // over it, which leaves a dark outline. The height, size.y, plays no part from above.
      rect(h.position, {h.size.x, h.size.z}, Color::Lerp(h.color, Color::Rgb(40, 40, 40), 0.15f));
      rect(h.position, {h.size.x - 2, h.size.z - 2}, h.color);
    }
  }
  for (const MapProp& p : m.props) {
    // The map functions below store trees and palms as white, so their colour here comes from
    // their kind.
    Color c =
        p.kind == MapPropKind::kTree || p.kind == MapPropKind::kPalm ? Color::Rgb(40, 110, 40) : p.color;
    float s = p.kind == MapPropKind::kContainer ? 6 : (p.kind == MapPropKind::kCrane ? 9 : 3);
    rect({p.position.x, p.position.z}, {s, s}, c);
  }
  for (const MapPlace& p : m.places)
    rect(p.position, {24, 18},
         p.kind == MapPlaceKind::kFuelStation ? Color::Rgb(0, 120, 70) : Color::Rgb(90, 110, 140));
  // Drawn last, so that nothing covers the starting point.
  rect({m.spawn.x, m.spawn.z}, {8, 8}, Color::Rgb(230, 40, 40));
  return img.Png();
}

// `at` is the centre in world coordinates, not relative to the block. Add buildings before pushing
// the block into the map, which stores a copy.
void Building(MapBlock& block, Vector2 at, Vector3 size, Color color) {
  block.buildings.push_back({at, size, color});
}

// Positions are in metres from the map's centre, x to the east and y (z in a Vector3) to the
// north. One random sequence with a fixed seed feeds the whole map, so adding or removing a draw
// changes everything placed after it.
MapDescription Harbour() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(0, 1);
  MapDescription m;
  m.title = "بندر";
  m.groundSize = 700;
  m.groundColor = Color::Rgb(150, 150, 145);
  m.groundTexture = "images/ground.png";
  m.water.push_back({{-350, 90}, {350, 350}, -0.6f});  // the sea to the north
  m.roads.push_back({{-300, 70}, {300, 70}, 14});      // the quay road
  m.roads.push_back({{-300, -60}, {300, -60}, 14});
  for (float x : {-240.0f, -80.0f, 80.0f, 240.0f})
    m.roads.push_back({{x, -200}, {x, 70}, 12});
  m.roads.push_back({{-300, -200}, {300, -200}, 14});
  m.spawn = {-70, 0, -60};
  // Headings are degrees clockwise from north, so 90 looks east along the middle road.
  m.spawnHeading = 90;
  // Container yards between the quay and the middle road.
  for (int yard = 0; yard < 3; ++yard) {
    // Yards start at x = -215, -55 and 105 and are 90 metres from first to last column, which
    // keeps each between two of the cross roads at -240, -80, 80 and 240.
    float x0 = -215 + yard * 160.0f;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 6; ++col) {
        Color c = std::array<Color, 5>{Color::Rgb(190, 50, 40), Color::Rgb(40, 90, 170),
                                       Color::Rgb(230, 160, 30), Color::Rgb(40, 140, 80),
                                       Color::Rgb(120, 120, 125)}[static_cast<int>(u(rng) * 5)];
        Vector3 at{x0 + col * 18.0f, 0, -35 + row * 22.0f};
        m.props.push_back({MapPropKind::kContainer, at, 90, 1, c});
        // About four in ten get a second container of the same colour on top, 2.6 metres up.
        if (u(rng) < 0.4f) m.props.push_back({MapPropKind::kContainer, at + Vector3{0, 2.6f, 0}, 90, 1, c});
      }
  }
  // z = 82 is the strip between the quay road, whose edge is at 77, and the water, which begins at
  // 90. The barrels below share it.
  for (float x : {-200.0f, -40.0f, 120.0f, 260.0f})
    m.props.push_back({MapPropKind::kCrane, {x, 0, 82}, 0, 1, Color::White()});
  for (int i = 0; i < 6; ++i)
    m.props.push_back({MapPropKind::kBoat,
                       {-260 + i * 95.0f, 0, 130 + u(rng) * 60},
                       u(rng) * 40 - 20,
                       1.3f,
                       Color::Rgb(170 + i * 10, 60, 50)});
  // Warehouses south of the middle road.
  for (int i = 0; i < 4; ++i) {
    // The first block spans x from -225 to -95, which leaves the cross roads at -240 and -80 free.
    float x = -160 + i * 160.0f;
    MapBlock b{{x, -130}, {130, 110}, MapBlockKind::kBuildings, {}};
    Building(b, {x - 30, -130}, {50, 12, 70}, Color::Rgb(150, 160, 170));
    Building(b, {x + 35, -115}, {40, 9, 40}, Color::Rgb(200, 180, 140));
    m.blocks.push_back(b);
  }
  for (float x = -290; x < 300; x += 35)
    m.props.push_back({MapPropKind::kLamp, {x, 0, 62}, 180, 1, Color::White()});
  for (int i = 0; i < 20; ++i)
    m.props.push_back(
        {MapPropKind::kBarrel, {-300 + u(rng) * 600, 0, 82 + u(rng) * 4}, 0, 1, Color::Rgb(40, 80, 150)});
  m.places.push_back({MapPlaceKind::kFuelStation, {-160, -260}});
  m.places.push_back({MapPlaceKind::kRepairShop, {160, -260}});
  return m;
}

MapDescription DesertTown() {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> u(0, 1);
  MapDescription m;
  m.title = "شهر کویری";
  m.groundSize = 800;
  m.groundColor = Color::Rgb(222, 196, 146);
  m.groundTexture = "images/ground.png";
  // Lanes in a tilted, uneven grid: narrower than the city's streets.
  const float xs[] = {-150, -85, -30, 35, 95, 160};
  const float zs[] = {-140, -70, -10, 60, 140};
  for (float x : xs)
    m.roads.push_back({{x, -140}, {x, 140}, 10});
  for (float z : zs)
    m.roads.push_back({{-150, z}, {160, z}, 10});
  m.roads.push_back({{160, -10}, {380, -10}, 12});  // the road out into the desert
  m.spawn = {220, 0, -12};
  m.spawnHeading = -90;
  Color mud[] = {Color::Rgb(200, 160, 110), Color::Rgb(185, 140, 95), Color::Rgb(215, 185, 140),
                 Color::Rgb(170, 125, 85)};
  for (int i = 0; i + 1 < 6; ++i)
    for (int j = 0; j + 1 < 5; ++j) {
      Vector2 c{(xs[i] + xs[i + 1]) / 2, (zs[j] + zs[j + 1]) / 2};
      // A lane takes 5 metres from each side of the gap, and one more metre is left as a margin:
      // lanes at -150 and -85 leave a block 65 - 12 = 53 wide.
      Vector2 size{xs[i + 1] - xs[i] - 12, zs[j + 1] - zs[j] - 12};
      // The cell between x -30 and 35 and z -70 and -10 becomes an open square with two rows of
      // three palms instead of houses.
      if (i == 2 && j == 1) {
        m.blocks.push_back({c, size, MapBlockKind::kPlaza, {}});
        for (int k = 0; k < 6; ++k)
          m.props.push_back({MapPropKind::kPalm,
                             {c.x - size.x / 3 + k % 3 * size.x / 3, 0.15f, c.y + (k < 3 ? -8.0f : 8.0f)},
                             0,
                             1,
                             Color::White()});
        continue;
      }
      MapBlock b{c, size, MapBlockKind::kBuildings, {}};
      // Plots are at least 18 metres wide where the block allows it: 53 / 18 is cut to 2, giving
      // plots of 26.5. The lower bound of 1 keeps a narrower block from ending up without houses.
      int nx = std::max(1, static_cast<int>(size.x / 18)), nz = std::max(1, static_cast<int>(size.y / 18));
      for (int a = 0; a < nx; ++a)
        for (int d = 0; d < nz; ++d) {
          float w = size.x / nx, dd = size.y / nz;
          Vector2 at{c.x - size.x / 2 + w * (a + 0.5f), c.y - size.y / 2 + dd * (d + 0.5f)};
          // Each house is 2 to 5 metres smaller than its plot, which leaves alleys between
          // neighbours, and 4 to 9 metres tall.
          Building(b, at, {w - 2 - u(rng) * 3, 4 + u(rng) * 5, dd - 2 - u(rng) * 3},
                   mud[static_cast<int>(u(rng) * 4)]);
        }
      m.blocks.push_back(b);
    }
  for (int i = 0; i < 60; ++i) {
    // A random angle and a distance of 200 to 370 scatter these in a ring around the town, inside
    // the ground's edge at 400.
    float a = u(rng) * 2 * kPi, r = 200 + u(rng) * 170;
    m.props.push_back({u(rng) < 0.6f ? MapPropKind::kRock : MapPropKind::kPalm,
                       {std::cos(a) * r, 0, std::sin(a) * r},
                       u(rng) * 360 - 180,
                       0.8f + u(rng),
                       Color::Rgb(160, 120, 80)});
  }
  for (float x = 175; x < 380; x += 40)
    m.props.push_back({MapPropKind::kPalm, {x, 0, 0}, 0, 1, Color::White()});
  m.places.push_back({MapPlaceKind::kFuelStation, {290, -40}});
  return m;
}

MapDescription Hills() {
  std::mt19937 rng(37);
  std::uniform_real_distribution<float> u(0, 1);
  MapDescription m;
  m.title = "تپه‌ها";
  m.groundSize = 900;
  m.groundColor = Color::Rgb(110, 160, 80);
  m.groundTexture = "images/ground.png";
  // A winding loop between the hills.
  std::vector<Vector2> loop;
  for (int i = 0; i < 24; ++i) {
    float a = i * 2 * kPi / 24;
    // The radius swings three times between 190 and 310 on the way round: point 2, at 30 degrees,
    // is at 310 and point 6, at 90 degrees, at 190.
    float r = 250 + 60 * std::sin(3 * a);
    loop.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  // The remainder joins the last point to the first and so closes the loop.
  for (size_t i = 0; i < loop.size(); ++i)
    m.roads.push_back({loop[i], loop[(i + 1) % loop.size()], 12});
  // Points 12 and 0 lie opposite each other at x = -250 and 250, so these three pieces form one
  // straight road across. With another number of points, 12 has to become half of it.
  m.roads.push_back({{-120, 0}, {loop[12].x, loop[12].y}, 10});
  m.roads.push_back({{-120, 0}, {120, 0}, 10});
  m.roads.push_back({{120, 0}, {loop[0].x, loop[0].y}, 10});
  // On the loop's right lane, facing along it.
  const Vector2 along = loop[1] - loop[0];
  // Swapping the parts and negating one turns the direction a quarter clockwise; the factor makes
  // it 3.5 metres long. Here `along` is about (32.5, 75.7), so the shift is about (3.2, -1.4).
  const Vector2 right = Vector2{along.y, -along.x} * (3.5f / along.Magnitude());
  m.spawn = {loop[0].x + right.x, 0, loop[0].y + right.y};
  // Passing x before y measures the angle from north instead of from east: about 23 degrees here.
  m.spawnHeading = std::atan2(along.x, along.y) * 180 / kPi;
  // Hills inside and outside the loop, clear of the roads.
  const Vector2 hillsAt[] = {{0, 120},    {-60, -140}, {110, -120},  {-380, 140},
                             {380, -200}, {0, 390},    {-300, -330}, {320, 300}};
  // Roads and hills must both be in the map before the trees are placed, since the loop below
  // tests against the roads and takes its ground height from the hills.
  for (Vector2 c : hillsAt)
    m.hills.push_back({c, 60 + u(rng) * 40, 10 + u(rng) * 22});
  for (int i = 0; i < 140; ++i) {
    Vector2 p{u(rng) * 820 - 410, u(rng) * 820 - 410};
    bool onRoad = false;
    for (auto& r : m.roads) {
      Vector2 d = r.to - r.from;
      // Finds the point of the road nearest to p: 0 is its start, 1 its end, and clamping keeps it
      // on the road. The lower bound of 1 prevents a division by zero for a road without length.
      float t = std::clamp(Vector2::Dot(p - r.from, d) / std::max(Vector2::Dot(d, d), 1.0f), 0.0f, 1.0f);
      if (Vector2::Distance(p, r.from + d * t) < 14) onRoad = true;
    }
    // The point is given up, not drawn again, so the map gets at most 140 trees.
    if (onRoad) continue;
    float y = 0;
    for (auto& h : m.hills) {
      float dd = Vector2::Distance(p, h.center);
      // The same curve as in Picture, so a tree stands on the slope at its own distance from the
      // hill's centre.
      if (dd < h.radius) y += h.height * (0.5f + 0.5f * std::cos(kPi * dd / h.radius));
    }
    m.props.push_back({MapPropKind::kTree, {p.x, y - 0.3f, p.y}, 0, 1, Color::White()});
  }
  // A hamlet in the middle of the loop, a few lamps on the cross road.
  MapBlock hamlet{{0, -30}, {90, 30}, MapBlockKind::kBuildings, {}};
  for (int i = 0; i < 4; ++i)
    Building(hamlet, {-33 + i * 22.0f, -30}, {16, 6 + u(rng) * 4, 18}, Color::Rgb(236, 226, 205));
  m.blocks.push_back(hamlet);
  m.blocks.push_back({{0, 30}, {80, 26}, MapBlockKind::kPark, {}});
  for (float x = -110; x <= 110; x += 30)
    m.props.push_back({MapPropKind::kLamp, {x, 0, -7}, 0, 1, Color::White()});
  m.places.push_back({MapPlaceKind::kFuelStation, {-60, 70}});
  m.places.push_back({MapPlaceKind::kRepairShop, {60, 75}});
  return m;
}

// Needs the files and pictures folders to exist. The image is packed under m.groundTexture, the
// name the description itself carries, so the two agree. A failed package is reported and ends the
// call before the picture is written.
bool Write(const fs::path& out, const std::string& name, const MapDescription& m, const std::string& ground) {
  std::string error;
  if (!WriteMapPackage(out / "files" / (name + ".vexel3d"), WriteMapJson(m), {{m.groundTexture, ground}},
                       error)) {
    std::fprintf(stderr, "velorand-sample-maps: %s\n", error.c_str());
    return false;
  }
  std::ofstream(out / "pictures" / (name + ".png"), std::ios::binary) << Picture(m);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velorand-sample-maps OUT-FOLDER\n");
    return 2;
  }
  const fs::path out = fs::path(argv[1]) / "maps";
  // Made before the first Write, because opening an output stream does not create missing folders.
  fs::create_directories(out / "files");
  fs::create_directories(out / "pictures");
  // The first map that fails stops the rest, and the exit code becomes 1. Each first colour
  // repeats the groundColor of its map, which Picture uses for the list, so change both together.
  bool ok = Write(out, "harbour", Harbour(),
                  GroundImage(Color::Rgb(150, 150, 145), Color::Rgb(110, 110, 108), 1)) &&
            Write(out, "desert_town", DesertTown(),
                  GroundImage(Color::Rgb(222, 196, 146), Color::Rgb(190, 160, 110), 2)) &&
            Write(out, "hills", Hills(), GroundImage(Color::Rgb(110, 160, 80), Color::Rgb(80, 130, 60), 3));
  return ok ? 0 : 1;
}
