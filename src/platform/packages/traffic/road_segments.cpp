#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/packages/traffic/road_graph.h"

namespace velorand::traffic {

namespace {

// Points closer than this are one junction: ends drawn to meet rarely meet to the millimetre.
constexpr float kSnap = 4;
// Pieces of road shorter than this between two junctions are left out.
constexpr float kShortest = 3;
// However the segments cross, no more junctions than this are made: a map drawn as a dense mesh of
// crossing lines would otherwise ask for millions.
constexpr size_t kMaxCuts = 12000;

float Cross2(Vector3 a, Vector3 b) {
  return a.x * b.z - a.z * b.x;
}

}  // namespace

RoadNetwork RoadsFromSegments(const std::vector<RoadSegment>& given, float roadHeight, float pavementHeight) {
  std::vector<RoadSegment> segments;
  for (const RoadSegment& s : given) {
    if (static_cast<int>(segments.size()) >= kMaxNetworkRoads) break;
    if (!std::isfinite(s.from.x) || !std::isfinite(s.from.z) || !std::isfinite(s.to.x) ||
        !std::isfinite(s.to.z) || !std::isfinite(s.width))
      continue;
    RoadSegment r{
        {s.from.x, roadHeight, s.from.z}, {s.to.x, roadHeight, s.to.z}, std::clamp(s.width, 2.0f, 60.0f)};
    if (Vector3::Distance(r.from, r.to) < kShortest) continue;
    segments.push_back(r);
  }
  const size_t n = segments.size();
  // Where along each segment (0..1) a junction cuts it: its ends, where another ends on it, where
  // another crosses it.
  std::vector<std::vector<float>> cuts(n);
  for (size_t i = 0; i < n; ++i)
    cuts[i] = {0.0f, 1.0f};
  size_t made = 2 * n;
  auto onSegment = [&](size_t i, Vector3 p, float reach) {
    Vector3 a = segments[i].from, d = segments[i].to - a;
    float t = std::clamp(Vector3::Dot(p - a, d) / d.SqrMagnitude(), 0.0f, 1.0f);
    if (Vector3::Distance(a + d * t, p) <= reach) {
      cuts[i].push_back(t);
      ++made;
    }
  };
  for (size_t i = 0; i < n && made < kMaxCuts; ++i)
    for (size_t j = 0; j < n && made < kMaxCuts; ++j) {
      if (i == j) continue;
      // An end of j on i (a T): within half of i's width of its centre line.
      onSegment(i, segments[j].from, segments[i].width / 2);
      onSegment(i, segments[j].to, segments[i].width / 2);
      if (j < i) continue;
      Vector3 a = segments[i].from, r = segments[i].to - a;
      Vector3 b = segments[j].from, s = segments[j].to - b;
      float denominator = Cross2(r, s);
      if (std::fabs(denominator) < 1e-6f * r.Magnitude() * s.Magnitude()) continue;  // parallel
      float t = Cross2(b - a, s) / denominator, u = Cross2(b - a, r) / denominator;
      if (t > 0 && t < 1 && u > 0 && u < 1) {
        cuts[i].push_back(t);
        cuts[j].push_back(u);
        made += 2;
      }
    }
  RoadNetwork net;
  net.roadHeight = roadHeight;
  net.pavementHeight = pavementHeight;
  // Junctions by square of the snapping distance: a point looks only at the junctions in its own
  // square and the eight round it.
  std::map<std::pair<long, long>, std::vector<int>> near;
  auto square = [](float v) { return static_cast<long>(std::floor(v / kSnap)); };
  auto junctionAt = [&](Vector3 p) {
    const long sx = square(p.x), sz = square(p.z);
    for (long dz = -1; dz <= 1; ++dz)
      for (long dx = -1; dx <= 1; ++dx) {
        auto it = near.find({sx + dx, sz + dz});
        if (it == near.end()) continue;
        for (int k : it->second)
          if (Vector3::Distance(net.junctions[k].position, p) < kSnap) return k;
      }
    RoadNetwork::Junction j;
    j.position = p;
    net.junctions.push_back(j);
    const int index = static_cast<int>(net.junctions.size()) - 1;
    near[{sx, sz}].push_back(index);
    return index;
  };
  std::set<std::pair<int, int>> joined;
  for (size_t i = 0; i < n; ++i) {
    std::vector<float>& c = cuts[i];
    std::sort(c.begin(), c.end());
    const RoadSegment& s = segments[i];
    int previous = -1;
    for (float t : c) {
      int j = junctionAt(Vector3::LerpUnclamped(s.from, s.to, t));
      if (previous >= 0 && j != previous) {
        std::pair<int, int> key{std::min(previous, j), std::max(previous, j)};
        float length = Vector3::Distance(net.junctions[previous].position, net.junctions[j].position);
        if (length >= kShortest && joined.insert(key).second) {
          RoadNetwork::Road road;
          road.from = previous;
          road.to = j;
          road.width = s.width;
          road.lanesPerDirection = s.width >= 12 ? 2 : 1;
          net.roads.push_back(road);
        }
      }
      previous = j;
    }
  }
  return net;
}

}  // namespace velorand::traffic
