/*
 * Turns map.json into a MapDescription and back. ParseMapJson builds the JSON tree and Parse walks
 * it through small helpers that check type, length and range; the first problem is thrown and
 * becomes the caller's error text, so a half-read map is never returned. Optional fields take
 * their defaults only when absent, while a present but wrong value is refused. WriteMapJson makes
 * the reverse trip without checking, and shares the tables of kind names with the reader.
 */
#include "content/maps/map_description.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace velorand::content {

namespace {

using nlohmann::json;

// Bounds each list, and also the number of buildings in the whole map.
constexpr size_t kMaxItems = 20000;
constexpr size_t kMaxBuildingsPerBlock = 64;

// Thrown by the reading helpers and Parse, and caught in ParseMapJson, which turns its text into
// the error message.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

float Number(const json& j, const char* field, float lo, float hi) {
  if (!j.is_number()) throw Bad(std::string(field) + " is not a number");
  double v = j.get<double>();
  // The range is tested on the double, before narrowing, so a huge value is refused rather than
  // cast to a float that cannot hold it.
  if (!std::isfinite(v) || v < lo || v > hi) throw Bad(std::string(field) + " is out of range");
  return static_cast<float>(v);
}

float Field(const json& o, const char* field, float lo, float hi, std::optional<float> fallback = {}) {
  auto it = o.find(field);
  if (it == o.end()) {
    // A fallback makes the field optional; it is returned as given, without the range check.
    if (fallback) return *fallback;
    throw Bad(std::string("missing ") + field);
  }
  return Number(*it, field, lo, hi);
}

const json& Array(const json& j, const char* field, size_t length) {
  // Only the length is checked here; the elements go through Number at the caller.
  if (!j.is_array() || j.size() != length)
    throw Bad(std::string(field) + " must have " + std::to_string(length) + " numbers");
  return j;
}

Vector2 Point2(const json& o, const char* field) {
  auto it = o.find(field);
  if (it == o.end()) throw Bad(std::string("missing ") + field);
  const json& a = Array(*it, field, 2);
  return {Number(a[0], field, -kMapMaxExtent, kMapMaxExtent),
          Number(a[1], field, -kMapMaxExtent, kMapMaxExtent)};
}

// The same range holds for all three parts, height included. Building sizes pass 1 to 200 in place
// of the map's extent.
Vector3 Point3(const json& o, const char* field, float lo = -kMapMaxExtent, float hi = kMapMaxExtent) {
  auto it = o.find(field);
  if (it == o.end()) throw Bad(std::string("missing ") + field);
  const json& a = Array(*it, field, 3);
  return {Number(a[0], field, lo, hi), Number(a[1], field, lo, hi), Number(a[2], field, lo, hi)};
}

Color Colour(const json& o, const char* field, Color fallback) {
  auto it = o.find(field);
  if (it == o.end()) return fallback;
  const json& a = Array(*it, field, 3);
  // Fractions are cut off, so 127.9 becomes 127.
  return Color::Rgb(static_cast<int>(Number(a[0], field, 0, 255)),
                    static_cast<int>(Number(a[1], field, 0, 255)),
                    static_cast<int>(Number(a[2], field, 0, 255)));
}

const json& Items(const json& doc, const char* field) {
  // Static because a reference to it is returned and the caller loops over it.
  static const json empty = json::array();
  auto it = doc.find(field);
  if (it == doc.end()) return empty;
  if (!it->is_array()) throw Bad(std::string(field) + " is not a list");
  if (it->size() > kMaxItems) throw Bad(std::string("too many ") + field);
  return *it;
}

std::string Text(const json& o, const char* field, size_t maxBytes, bool required) {
  auto it = o.find(field);
  if (it == o.end()) {
    if (required) throw Bad(std::string("missing ") + field);
    return {};
  }
  if (!it->is_string()) throw Bad(std::string(field) + " is not a text");
  std::string s = it->get<std::string>();
  // Counts bytes, not letters: a character outside ASCII takes two or more in UTF-8.
  if (s.size() > maxBytes) throw Bad(std::string(field) + " is too long");
  return s;
}

template <class Enum, size_t N>
Enum Kind(const json& o, const char* const (&names)[N], Enum fallback, bool required = true) {
  auto it = o.find("kind");
  if (it == o.end()) {
    if (required) throw Bad("missing kind");
    return fallback;
  }
  if (!it->is_string()) throw Bad("kind is not a text");
  const std::string s = it->get<std::string>();
  // The position of the name is the enum's value: "rock" is entry 5 and gives kRock. Upper and
  // lower case differ.
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return static_cast<Enum>(i);
  throw Bad("unknown kind \"" + s + "\"");
}

// Each list must keep the order of its enum, since Kind turns an index into a value and
// WriteMapJson a value into an index.
const char* const kBlockKinds[] = {"buildings", "park", "plaza"};
const char* const kPropKinds[] = {"tree", "palm", "lamp", "container", "crane", "rock", "barrel", "boat"};
const char* const kPlaceKinds[] = {"fuel_station", "repair_shop"};

MapDescription Parse(const json& doc) {
  if (!doc.is_object()) throw Bad("the map is not an object");
  MapDescription m;
  auto format = doc.find("format");
  // The type is tested before get, so a text or a fraction here ends in this same message; even
  // 1.0 is refused.
  if (format == doc.end() || !format->is_number_integer() || format->get<long long>() != kMapFormatVersion)
    throw Bad("unsupported format");
  m.title = Text(doc, "title", 256, true);
  // operator[] on a const json needs the key to exist, hence contains first. The throwing branch
  // does not affect the type, so the result is still a reference and nothing is copied.
  const json& spawn = doc.contains("spawn") ? doc["spawn"] : throw Bad("missing spawn");
  if (!spawn.is_object()) throw Bad("spawn is not an object");
  m.spawn = Point3(spawn, "position");
  m.spawnHeading = Field(spawn, "heading", -360, 360, 0.0f);
  if (auto g = doc.find("ground"); g != doc.end()) {
    if (!g->is_object()) throw Bad("ground is not an object");
    m.groundSize = Field(*g, "size", 50, 2 * kMapMaxExtent, 1000.0f);
    m.groundColor = Colour(*g, "color", m.groundColor);
    m.groundTexture = Text(*g, "texture", 128, false);
    // ReadArchive later looks this name up among the package's entries, so it must have the form
    // of an image entry.
    if (!m.groundTexture.empty() && !IsPackageImageName(m.groundTexture))
      throw Bad("bad ground texture name");
  }
  if (auto t = doc.find("timeOfDay"); t != doc.end()) {
    if (!t->is_string() || (*t != "day" && *t != "night")) throw Bad("timeOfDay is neither day nor night");
    m.night = *t == "night";
  }
  for (const json& r : Items(doc, "roads")) {
    if (!r.is_object()) throw Bad("a road is not an object");
    m.roads.push_back({Point2(r, "from"), Point2(r, "to"), Field(r, "width", 4, 40, 14.0f)});
  }
  // Counts across all blocks: 20000 blocks of 64 would otherwise allow 1.28 million buildings.
  size_t buildings = 0;
  for (const json& b : Items(doc, "blocks")) {
    if (!b.is_object()) throw Bad("a block is not an object");
    MapBlock block;
    block.center = Point2(b, "center");
    const json& size = b.contains("size") ? b["size"] : throw Bad("missing size");
    Array(size, "size", 2);
    block.size = {Number(size[0], "size", 5, 500), Number(size[1], "size", 5, 500)};
    block.kind = Kind<MapBlockKind>(b, kBlockKinds, MapBlockKind::kBuildings, false);
    for (const json& h : Items(b, "buildings")) {
      if (!h.is_object()) throw Bad("a building is not an object");
      // The increment comes before the comparison, so building 20001 is the first one refused by
      // the total.
      if (block.buildings.size() >= kMaxBuildingsPerBlock || ++buildings > kMaxItems)
        throw Bad("too many buildings");
      MapBuilding building;
      building.position = Point2(h, "position");
      building.size = Point3(h, "size", 1, 200);
      building.color = Colour(h, "color", building.color);
      block.buildings.push_back(building);
    }
    m.blocks.push_back(std::move(block));
  }
  for (const json& p : Items(doc, "props")) {
    if (!p.is_object()) throw Bad("a prop is not an object");
    MapProp prop;
    // The kind is required here, so the fallback argument is never returned.
    prop.kind = Kind<MapPropKind>(p, kPropKinds, MapPropKind::kTree);
    prop.position = Point3(p, "position");
    prop.heading = Field(p, "heading", -360, 360, 0.0f);
    prop.scale = Field(p, "scale", 0.1f, 10, 1.0f);
    prop.color = Colour(p, "color", prop.color);
    m.props.push_back(prop);
  }
  for (const json& p : Items(doc, "places")) {
    if (!p.is_object()) throw Bad("a place is not an object");
    m.places.push_back(
        {Kind<MapPlaceKind>(p, kPlaceKinds, MapPlaceKind::kFuelStation), Point2(p, "position")});
  }
  for (const json& h : Items(doc, "hills")) {
    if (!h.is_object()) throw Bad("a hill is not an object");
    m.hills.push_back({Point2(h, "center"), Field(h, "radius", 5, 1000), Field(h, "height", 0.5f, 200)});
  }
  for (const json& w : Items(doc, "water")) {
    if (!w.is_object()) throw Bad("a water area is not an object");
    MapWater water{Point2(w, "min"), Point2(w, "max"), Field(w, "level", -20, 0, -0.4f)};
    // The corners must be in order on both axes; equal ones are refused too, as the area would be
    // zero.
    if (water.min.x >= water.max.x || water.min.y >= water.max.y) throw Bad("a water area is empty");
    m.water.push_back(water);
  }
  return m;
}

json Pair(Vector2 v) {
  return json::array({v.x, v.y});
}
json Triple(Vector3 v) {
  return json::array({v.x, v.y, v.z});
}
json Rgb(Color c) {
  // Rounds because a channel such as 150/255 may come out a hair under 150 when multiplied, and
  // cutting it off would write 149.
  auto byte = [](float f) { return static_cast<int>(std::lround(f * 255)); };
  return json::array({byte(c.r), byte(c.g), byte(c.b)});
}

}  // namespace

bool IsPackageImageName(std::string_view name) {
  constexpr std::string_view prefix = "images/";
  if (name.substr(0, prefix.size()) != prefix) return false;
  std::string_view file = name.substr(prefix.size());
  if (file.empty() || file.size() > 64 || file == "." || file == "..") return false;
  // Unsigned, so that UTF-8 bytes above 0x7f do not turn negative and look like control
  // characters. With both slashes refused, the picture cannot sit in a subfolder.
  for (unsigned char c : file)
    if (c < 0x20 || c == '/' || c == '\\' || c == 0x7f) return false;
  // Refuses two dots anywhere, so "images/a..b.png" fails as well.
  return file.find("..") == std::string_view::npos;
}

std::optional<MapDescription> ParseMapJson(std::string_view text, std::string& error) {
  // The final false turns exceptions off, so broken text comes back as a discarded value.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "map.json is not valid JSON";
    return std::nullopt;
  }
  try {
    return Parse(doc);
  } catch (const std::exception& e) {  // Bad, and nlohmann's own type errors
    error = std::string("map.json: ") + e.what();
    return std::nullopt;
  }
}

std::string WriteMapJson(const MapDescription& m) {
  json doc;
  // Written as held, though Parse accepts only kMapFormatVersion.
  doc["format"] = m.format;
  doc["title"] = m.title;
  doc["spawn"] = {{"position", Triple(m.spawn)}, {"heading", m.spawnHeading}};
  doc["ground"] = {{"size", m.groundSize}, {"color", Rgb(m.groundColor)}};
  // Left out when empty, which Parse reads back as an empty name.
  if (!m.groundTexture.empty()) doc["ground"]["texture"] = m.groundTexture;
  doc["timeOfDay"] = m.night ? "night" : "day";
  doc["roads"] = json::array();
  for (auto& r : m.roads)
    doc["roads"].push_back({{"from", Pair(r.from)}, {"to", Pair(r.to)}, {"width", r.width}});
  doc["blocks"] = json::array();
  for (auto& b : m.blocks) {
    // With nlohmann's library, a braced list of pairs that each start with a text becomes an
    // object.
    json block = {
        {"center", Pair(b.center)}, {"size", Pair(b.size)}, {"kind", kBlockKinds[static_cast<int>(b.kind)]}};
    block["buildings"] = json::array();
    for (auto& h : b.buildings)
      block["buildings"].push_back(
          {{"position", Pair(h.position)}, {"size", Triple(h.size)}, {"color", Rgb(h.color)}});
    doc["blocks"].push_back(block);
  }
  doc["props"] = json::array();
  for (auto& p : m.props)
    doc["props"].push_back({{"kind", kPropKinds[static_cast<int>(p.kind)]},
                            {"position", Triple(p.position)},
                            {"heading", p.heading},
                            {"scale", p.scale},
                            {"color", Rgb(p.color)}});
  doc["places"] = json::array();
  for (auto& p : m.places)
    doc["places"].push_back(
        {{"kind", kPlaceKinds[static_cast<int>(p.kind)]}, {"position", Pair(p.position)}});
  doc["hills"] = json::array();
  for (auto& h : m.hills)
    doc["hills"].push_back({{"center", Pair(h.center)}, {"radius", h.radius}, {"height", h.height}});
  doc["water"] = json::array();
  for (auto& w : m.water)
    doc["water"].push_back({{"min", Pair(w.min)}, {"max", Pair(w.max)}, {"level", w.level}});
  // Indents by one space. dump throws on text that is not valid UTF-8, so the title and the
  // texture name must be.
  return doc.dump(1);
}

}  // namespace velorand::content
