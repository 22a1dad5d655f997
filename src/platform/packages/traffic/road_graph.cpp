#include "platform/packages/traffic/road_graph.h"

#include <algorithm>
#include <cmath>

namespace velorand::traffic {

namespace {

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}
// Right of a heading on the ground (traffic keeps to it).
Vector3 RightOf(Vector3 d) {
  return {d.z, 0, -d.x};
}

}  // namespace

RoadGraph::RoadGraph(const GridRoadLayout& layout) : layout_(layout) {
  layout_.blocksX = std::max(1, layout_.blocksX);
  layout_.blocksZ = std::max(1, layout_.blocksZ);
  layout_.lanesPerDirection = std::max(1, layout_.lanesPerDirection);
  const float p = pitch();
  for (int b = 0; b <= layout_.blocksZ; ++b)
    for (int a = 0; a <= layout_.blocksX; ++a) {
      Junction j;
      j.position = {(a - layout_.blocksX / 2.0f) * p, layout_.roadHeight, (b - layout_.blocksZ / 2.0f) * p};
      int roads = (a > 0) + (a < layout_.blocksX) + (b > 0) + (b < layout_.blocksZ);
      j.control = roads >= 4   ? JunctionControl::kSignals
                  : roads == 3 ? JunctionControl::kGiveWay
                               : JunctionControl::kFree;
      j.signalOffset = std::fmod(static_cast<float>(a * 7 + b * 11), kCycle);
      junctions_.push_back(j);
    }
  BuildLanes();
  BuildPavement();
}

void RoadGraph::BuildLanes() {
  const int lanes = layout_.lanesPerDirection;
  const float laneWidth = layout_.roadWidth / (2.0f * lanes);
  const float stopBack = layout_.roadWidth / 2 + 1;  // the stop line, a metre before the crossing
  auto addRoad = [&](int ja, int jb, bool alongX) {
    for (int dir = 0; dir < 2; ++dir) {
      int from = dir == 0 ? ja : jb, to = dir == 0 ? jb : ja;
      Vector3 a = junctions_[from].position, b = junctions_[to].position;
      Vector3 d = Flat(b - a).Normalized();
      for (int k = 0; k < lanes; ++k) {
        Lane lane;
        lane.from = from;
        lane.to = to;
        lane.index = k;
        lane.alongX = alongX;
        lane.direction = d;
        Vector3 side = RightOf(d) * ((k + 0.5f) * laneWidth);
        lane.start = a + d * stopBack + side;
        lane.end = b - d * stopBack + side;
        lane.length = Vector3::Distance(lane.start, lane.end);
        junctions_[from].outgoing.push_back(static_cast<int>(lanes_.size()));
        junctions_[to].incoming.push_back(static_cast<int>(lanes_.size()));
        lanes_.push_back(lane);
      }
    }
  };
  for (int b = 0; b <= layout_.blocksZ; ++b)
    for (int a = 0; a <= layout_.blocksX; ++a) {
      if (a < layout_.blocksX) addRoad(JunctionIndex(a, b), JunctionIndex(a + 1, b), true);
      if (b < layout_.blocksZ) addRoad(JunctionIndex(a, b), JunctionIndex(a, b + 1), false);
    }
  // Turning choices: straight on in the same lane; right turns from the kerb lane, left turns from
  // the lane by the centre line, so that turning cars do not cut across each other's lanes. Where
  // the road only bends, any lane follows the bend.
  for (Lane& lane : lanes_) {
    const Junction& j = junctions_[lane.to];
    std::vector<int> any;
    for (int out : j.outgoing) {
      const Lane& o = lanes_[out];
      if (o.to == lane.from) continue;                                  // no U-turns
      float turn = Vector3::Dot(RightOf(lane.direction), o.direction);  // > 0: a right turn
      bool straight = Vector3::Dot(lane.direction, o.direction) > 0.9f;
      if (o.index == lane.index) any.push_back(out);
      if (o.index != lane.index) continue;
      if (straight || (turn > 0.5f && lane.index == lanes - 1) || (turn < -0.5f && lane.index == 0))
        lane.next.push_back(out);
    }
    if (lane.next.empty()) lane.next = any;
  }
}

void RoadGraph::BuildPavement() {
  const float p = pitch();
  const float h = layout_.blockSize / 2 + std::min(0.7f, layout_.sidewalk * 0.25f);
  const int bx = layout_.blocksX, bz = layout_.blocksZ;
  auto hasPavement = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= bx || j >= bz) return false;
    return std::find(layout_.withoutPavement.begin(), layout_.withoutPavement.end(), std::make_pair(i, j)) ==
           layout_.withoutPavement.end();
  };
  // Four corners per block, in ring order: (-,-), (+,-), (+,+), (-,+).
  const int sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
  std::vector<int> first(bx * bz, -1);
  for (int j = 0; j < bz; ++j)
    for (int i = 0; i < bx; ++i) {
      if (!hasPavement(i, j)) continue;
      Vector3 c{(i - (bx - 1) / 2.0f) * p, layout_.pavementHeight, (j - (bz - 1) / 2.0f) * p};
      int base = static_cast<int>(pavement_.size());
      first[i + bx * j] = base;
      for (int k = 0; k < 4; ++k) {
        PavementNode n;
        n.position = c + Vector3{sx[k] * h, 0, sz[k] * h};
        n.block = i + bx * j;
        n.junction = JunctionIndex(i + (sx[k] > 0), j + (sz[k] > 0));
        n.ringNext = base + (k + 1) % 4;
        n.ringPrev = base + (k + 3) % 4;
        pavement_.push_back(n);
      }
    }
  auto corner = [&](int i, int j, int wantX, int wantZ) {
    if (!hasPavement(i, j)) return -1;
    for (int k = 0; k < 4; ++k)
      if (sx[k] == wantX && sz[k] == wantZ) return first[i + bx * j] + k;
    return -1;
  };
  for (int j = 0; j < bz; ++j)
    for (int i = 0; i < bx; ++i) {
      if (!hasPavement(i, j)) continue;
      for (int k = 0; k < 4; ++k) {
        PavementNode& n = pavement_[first[i + bx * j] + k];
        n.crossX = corner(i + sx[k], j, -sx[k], sz[k]);
        n.crossZ = corner(i, j + sz[k], sx[k], -sz[k]);
      }
    }
}

float RoadGraph::GreenLeft(int junction, bool alongX, double time) const {
  const Junction& j = junctions_.at(junction);
  if (j.control != JunctionControl::kSignals) return kGreen;
  float t = static_cast<float>(std::fmod(time + j.signalOffset, static_cast<double>(kCycle)));
  float start = alongX ? 0 : kGreen + kAllRed;
  if (t >= start && t < start + kGreen) return start + kGreen - t;
  return 0;
}

bool RoadGraph::SignalGreen(int junction, bool alongX, double time) const {
  return GreenLeft(junction, alongX, time) > 0;
}

void RoadGraph::TurnCurve(int from, int to, Vector3& p0, Vector3& p1, Vector3& p2) const {
  const Lane& a = lanes_.at(from);
  const Lane& b = lanes_.at(to);
  p0 = a.end;
  p2 = b.start;
  if (Vector3::Dot(a.direction, b.direction) > 0.9f) {
    p1 = (p0 + p2) * 0.5f;
  } else {
    // Where the two lane lines meet: the corner the curve rounds.
    p1 = p0 + a.direction * Vector3::Dot(Flat(p2 - p0), a.direction);
  }
}

float RoadGraph::Project(int lane, Vector3 point, float* along) const {
  const Lane& l = lanes_.at(lane);
  float t = std::clamp(Vector3::Dot(Flat(point - l.start), l.direction), 0.0f, l.length);
  if (along) *along = t;
  return Vector3::Distance(Flat(point), Flat(l.start + l.direction * t));
}

int RoadGraph::NearestLane(Vector3 point, Vector3 heading) const {
  int best = -1;
  float bestDistance = 1e30f;
  Vector3 h = Flat(heading);
  bool useHeading = h.SqrMagnitude() > 1e-6f;
  if (useHeading) h = h.Normalized();
  for (int i = 0; i < static_cast<int>(lanes_.size()); ++i) {
    if (useHeading && Vector3::Dot(lanes_[i].direction, h) < 0.5f) continue;
    float d = Project(i, point);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

bool RoadGraph::InJunction(Vector3 point, int* junction) const {
  const float p = pitch();
  const float half = layout_.roadWidth / 2 + 1;
  int a = static_cast<int>(std::lround(point.x / p + layout_.blocksX / 2.0f));
  int b = static_cast<int>(std::lround(point.z / p + layout_.blocksZ / 2.0f));
  if (a < 0 || b < 0 || a > layout_.blocksX || b > layout_.blocksZ) return false;
  int index = JunctionIndex(a, b);
  Vector3 c = junctions_[index].position;
  if (std::fabs(point.x - c.x) > half || std::fabs(point.z - c.z) > half) return false;
  if (junction) *junction = index;
  return true;
}

void RoadGraph::AddBrakeZone(Vector3 centre, Vector3 size, float torque) {
  const float minX = centre.x - std::fabs(size.x) / 2, maxX = centre.x + std::fabs(size.x) / 2;
  const float minZ = centre.z - std::fabs(size.z) / 2, maxZ = centre.z + std::fabs(size.z) / 2;
  for (Lane& lane : lanes_) {
    // Where the lane's line is inside the rectangle: the overlap of its spans across x and z.
    float from = 0, to = lane.length;
    auto clip = [&](float start, float direction, float lo, float hi) {
      if (std::fabs(direction) < 1e-6f) {
        if (start < lo || start > hi) to = -1;
        return;
      }
      float a = (lo - start) / direction, b = (hi - start) / direction;
      from = std::max(from, std::min(a, b));
      to = std::min(to, std::max(a, b));
    };
    clip(lane.start.x, lane.direction.x, minX, maxX);
    clip(lane.start.z, lane.direction.z, minZ, maxZ);
    if (to <= from) continue;
    lane.brakes.push_back({from, to, torque});
  }
}

float RoadGraph::TorqueLimit(int lane, float along) const {
  float limit = kNoTorqueLimit;
  for (const BrakeStretch& b : lanes_.at(lane).brakes)
    if (along >= b.from && along <= b.to) limit = std::min(limit, b.torque);
  return limit;
}

}  // namespace velorand::traffic
