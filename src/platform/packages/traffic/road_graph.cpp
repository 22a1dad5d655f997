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

RoadNetwork GridRoads(const GridRoadLayout& given) {
  GridRoadLayout layout = given;
  layout.blocksX = std::max(1, layout.blocksX);
  layout.blocksZ = std::max(1, layout.blocksZ);
  layout.lanesPerDirection = std::max(1, layout.lanesPerDirection);
  const float p = layout.blockSize + 2 * layout.sidewalk + layout.roadWidth;
  const int bx = layout.blocksX, bz = layout.blocksZ;
  auto junctionIndex = [&](int a, int b) { return a + (bx + 1) * b; };
  RoadNetwork net;
  net.roadHeight = layout.roadHeight;
  net.pavementHeight = layout.pavementHeight;
  net.sidewalk = layout.sidewalk;
  for (int b = 0; b <= bz; ++b)
    for (int a = 0; a <= bx; ++a) {
      RoadNetwork::Junction j;
      j.position = {(a - bx / 2.0f) * p, layout.roadHeight, (b - bz / 2.0f) * p};
      // Where three roads meet the side road gives way; only crossings have signals.
      int roads = (a > 0) + (a < bx) + (b > 0) + (b < bz);
      j.control = roads >= 4   ? JunctionControl::kSignals
                  : roads == 3 ? JunctionControl::kGiveWay
                               : JunctionControl::kFree;
      j.signalOffset = std::fmod(static_cast<float>(a * 7 + b * 11), RoadGraph::kCycle);
      net.junctions.push_back(j);
    }
  for (int b = 0; b <= bz; ++b)
    for (int a = 0; a <= bx; ++a)
      for (bool alongX : {true, false}) {
        if (alongX ? a >= bx : b >= bz) continue;
        RoadNetwork::Road r;
        r.from = junctionIndex(a, b);
        r.to = alongX ? junctionIndex(a + 1, b) : junctionIndex(a, b + 1);
        r.width = layout.roadWidth;
        r.lanesPerDirection = layout.lanesPerDirection;
        net.roads.push_back(r);
      }

  // Four pavement corners per block, in ring order: (-,-), (+,-), (+,+), (-,+).
  const float h = layout.blockSize / 2 + std::min(0.7f, layout.sidewalk * 0.25f);
  auto hasPavement = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= bx || j >= bz) return false;
    return std::find(layout.withoutPavement.begin(), layout.withoutPavement.end(), std::make_pair(i, j)) ==
           layout.withoutPavement.end();
  };
  const int sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
  std::vector<int> first(bx * bz, -1);
  std::vector<PavementNode>& pavement = net.pavement;
  for (int j = 0; j < bz; ++j)
    for (int i = 0; i < bx; ++i) {
      if (!hasPavement(i, j)) continue;
      Vector3 c{(i - (bx - 1) / 2.0f) * p, layout.pavementHeight, (j - (bz - 1) / 2.0f) * p};
      int base = static_cast<int>(pavement.size());
      first[i + bx * j] = base;
      for (int k = 0; k < 4; ++k) {
        PavementNode n;
        n.position = c + Vector3{sx[k] * h, 0, sz[k] * h};
        n.block = i + bx * j;
        n.junction = junctionIndex(i + (sx[k] > 0), j + (sz[k] > 0));
        n.ringNext = base + (k + 1) % 4;
        n.ringPrev = base + (k + 3) % 4;
        pavement.push_back(n);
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
        PavementNode& n = pavement[first[i + bx * j] + k];
        n.crossX = corner(i + sx[k], j, -sx[k], sz[k]);
        n.crossZ = corner(i, j + sz[k], sx[k], -sz[k]);
      }
    }
  net.pavements = !pavement.empty();
  return net;
}

RoadGraph::RoadGraph(const GridRoadLayout& layout) : layout_(layout) {
  layout_.blocksX = std::max(1, layout_.blocksX);
  layout_.blocksZ = std::max(1, layout_.blocksZ);
  layout_.lanesPerDirection = std::max(1, layout_.lanesPerDirection);
  Build(GridRoads(layout_));
}

RoadGraph::RoadGraph(const RoadNetwork& network) {
  Build(network);
}

void RoadGraph::Build(const RoadNetwork& network) {
  roadHeight_ = network.roadHeight;
  pavementHeight_ = network.pavementHeight;
  const float inset = std::min(0.7f, network.sidewalk * 0.25f);
  kerbGap_ = network.sidewalk - inset;
  for (size_t i = 0; i < network.junctions.size(); ++i) {
    Junction j;
    j.position = network.junctions[i].position;
    j.signalOffset = network.junctions[i].signalOffset >= 0 ? network.junctions[i].signalOffset
                                                            : std::fmod(static_cast<float>(i * 7), kCycle);
    junctions_.push_back(j);
  }
  BuildLanes(network);
  for (size_t i = 0; i < network.junctions.size(); ++i) {
    Junction& j = junctions_[i];
    if (network.junctions[i].control) {
      j.control = *network.junctions[i].control;
    } else {
      // Roads meeting here: each road brings one lane group in (or two ends at a loop's start).
      std::vector<int> roads;
      for (int in : j.incoming)
        roads.push_back(lanes_[in].from);
      std::sort(roads.begin(), roads.end());
      int n = static_cast<int>(std::unique(roads.begin(), roads.end()) - roads.begin());
      j.control = n >= 3 ? JunctionControl::kSignals : JunctionControl::kFree;
    }
  }
  if (!network.pavement.empty()) {
    pavement_ = network.pavement;
    for (PavementNode& n : pavement_) {
      const int count = static_cast<int>(network.pavement.size());
      for (int* link : {&n.ringNext, &n.ringPrev, &n.crossX, &n.crossZ})
        if (*link >= count) *link = -1;
      if (n.junction >= static_cast<int>(junctions_.size())) n.junction = -1;
    }
  } else if (network.pavements) {
    BuildRoadsidePavement(network);
  }
}

void RoadGraph::BuildLanes(const RoadNetwork& network) {
  const int junctionCount = static_cast<int>(junctions_.size());
  auto valid = [&](int j) { return j >= 0 && j < junctionCount; };
  // A junction's square is as wide as the widest road into it; the stop lines are a metre outside.
  std::vector<float> half(junctions_.size(), 0);
  for (const auto& r : network.roads)
    if (valid(r.from) && valid(r.to) && std::isfinite(r.width))
      for (int j : {r.from, r.to})
        half[j] = std::max(half[j], std::clamp(r.width, 2.0f, 60.0f) / 2 + 1);
  // A road that bends runs through free junctions at its bends.
  struct Piece {
    int from, to;
    float width;
    int lanes;
  };
  std::vector<Piece> pieces;
  int roadCount = 0;
  for (const auto& r : network.roads) {
    if (!valid(r.from) || !valid(r.to) || r.from == r.to || !std::isfinite(r.width)) continue;
    if (++roadCount > kMaxNetworkRoads) break;
    const float width = std::clamp(r.width, 2.0f, 60.0f);
    const int lanes = std::clamp(r.lanesPerDirection, 1, 4);
    int at = r.from;
    for (Vector3 b : r.bends) {
      if (!std::isfinite(b.x) || !std::isfinite(b.z)) continue;
      Junction j;
      j.position = {b.x, network.roadHeight, b.z};
      j.halfSize = width / 2 + 1;
      j.signalOffset = std::fmod(static_cast<float>(junctions_.size() * 7), kCycle);
      junctions_.push_back(j);
      half.push_back(j.halfSize);
      int next = static_cast<int>(junctions_.size()) - 1;
      pieces.push_back({at, next, width, lanes});
      at = next;
    }
    pieces.push_back({at, r.to, width, lanes});
  }
  for (size_t j = 0; j < junctions_.size(); ++j)
    if (half[j] > 0) junctions_[j].halfSize = half[j];

  for (const Piece& piece : pieces) {
    if (static_cast<int>(lanes_.size()) + 2 * piece.lanes > kMaxNetworkLanes) break;
    const float laneWidth = piece.width / (2.0f * piece.lanes);
    const float roadLength =
        Vector3::Distance(Flat(junctions_[piece.from].position), Flat(junctions_[piece.to].position));
    if (roadLength < 1) continue;
    // The stop lines sit a metre before each junction's square, closer in where a road is too short.
    float backFrom = junctions_[piece.from].halfSize, backTo = junctions_[piece.to].halfSize;
    if (backFrom + backTo > roadLength - 2) {
      float scale = std::max(0.0f, roadLength - 2) / (backFrom + backTo);
      backFrom *= scale;
      backTo *= scale;
    }
    for (int dir = 0; dir < 2; ++dir) {
      int from = dir == 0 ? piece.from : piece.to, to = dir == 0 ? piece.to : piece.from;
      Vector3 a = junctions_[from].position, b = junctions_[to].position;
      Vector3 d = Flat(b - a).Normalized();
      const float stopA = dir == 0 ? backFrom : backTo, stopB = dir == 0 ? backTo : backFrom;
      for (int k = 0; k < piece.lanes; ++k) {
        Lane lane;
        lane.from = from;
        lane.to = to;
        lane.index = k;
        lane.lanesPerDirection = piece.lanes;
        lane.roadWidth = piece.width;
        lane.direction = d;
        Vector3 side = RightOf(d) * ((k + 0.5f) * laneWidth);
        lane.start = a + d * stopA + side;
        lane.end = b - d * stopB + side;
        lane.length = Vector3::Distance(lane.start, lane.end);
        junctions_[from].outgoing.push_back(static_cast<int>(lanes_.size()));
        junctions_[to].incoming.push_back(static_cast<int>(lanes_.size()));
        lanes_.push_back(lane);
      }
    }
  }
  // The signals' two phases at a junction: along the axis of the road into it that runs nearest to
  // x (across a grid, the roads along x) and across it.
  for (Lane& lane : lanes_) {
    const Junction& j = junctions_[lane.to];
    Vector3 axis{1, 0, 0};
    float best = -1;
    for (int in : j.incoming)
      if (std::fabs(lanes_[in].direction.x) > best + 1e-4f) {
        best = std::fabs(lanes_[in].direction.x);
        axis = lanes_[in].direction;
      }
    lane.alongX = std::fabs(Vector3::Dot(lane.direction, axis)) >= 0.7071f;
  }
  // Turning choices: straight on in the same lane; right turns from the kerb lane, left turns from
  // the lane by the centre line, so that turning cars do not cut across each other's lanes. Where
  // the road only bends, any lane follows the bend; where it ends, cars turn back.
  for (Lane& lane : lanes_) {
    const Junction& j = junctions_[lane.to];
    std::vector<int> any, back;
    for (int out : j.outgoing) {
      const Lane& o = lanes_[out];
      // The same lane of the road ahead, or its kerb lane when that road has fewer.
      const int same = std::min(lane.index, o.lanesPerDirection - 1);
      if (o.to == lane.from) {  // no U-turns, but at a dead end
        if (o.index == same) back.push_back(out);
        continue;
      }
      float turn = Vector3::Dot(RightOf(lane.direction), o.direction);  // > 0: a right turn
      bool straight = Vector3::Dot(lane.direction, o.direction) > 0.9f;
      if (o.index == same) any.push_back(out);
      if (o.index != same) continue;
      const bool kerb = lane.index == lane.lanesPerDirection - 1, centre = lane.index == 0;
      if (straight || (turn > 0.5f && kerb) || (turn < -0.5f && centre)) lane.next.push_back(out);
    }
    if (lane.next.empty()) lane.next = any;
    if (lane.next.empty()) lane.next = back;
  }
}

void RoadGraph::BuildRoadsidePavement(const RoadNetwork& network) {
  // Each road end at a junction, leaving it; sorted round the junction, two neighbouring ends share
  // the corner between them. A corner is a pavement node; its ring runs along the kerb of the road
  // on its one side to the corner at that road's far end, and back along the other.
  struct End {
    int junction, other;  // the junction it leaves and the one at the road's far end
    int road;             // the lane group leaving the junction: its first lane
    Vector3 dir;
    float offset;               // from the centre line to the pavement's walking line
    int left = -1, right = -1;  // the corners on its sides
  };
  const float inset = std::min(0.7f, network.sidewalk * 0.25f);
  std::vector<End> ends;
  std::vector<std::vector<int>> at(junctions_.size());
  for (int i = 0; i < static_cast<int>(lanes_.size()); ++i) {
    const Lane& l = lanes_[i];
    if (l.index != 0) continue;
    End e{l.from, l.to, i, l.direction, l.roadWidth / 2 + network.sidewalk - inset};
    at[l.from].push_back(static_cast<int>(ends.size()));
    ends.push_back(e);
  }
  // The end of the same road at its far junction: the lane coming back.
  std::vector<int> partner(ends.size(), -1);
  for (size_t e = 0; e < ends.size(); ++e)
    for (int f : at[ends[e].other])
      if (ends[f].other == ends[e].junction && Vector3::Dot(ends[f].dir, ends[e].dir) < -0.99f)
        partner[e] = f;
  auto leftOf = [](Vector3 d) { return Vector3{-d.z, 0, d.x}; };
  auto add = [&](Vector3 p, int junction) {
    PavementNode n;
    n.position = {p.x, network.pavementHeight, p.z};
    n.junction = junction;
    pavement_.push_back(n);
    return static_cast<int>(pavement_.size()) - 1;
  };
  for (size_t j = 0; j < at.size(); ++j) {
    std::vector<int>& list = at[j];
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
      return std::atan2(ends[a].dir.z, ends[a].dir.x) < std::atan2(ends[b].dir.z, ends[b].dir.x);
    });
    const Vector3 c = junctions_[j].position;
    const int k = static_cast<int>(list.size());
    if (k == 1) {
      End& e = ends[list[0]];
      e.left = add(c + leftOf(e.dir) * e.offset, static_cast<int>(j));
      e.right = add(c - leftOf(e.dir) * e.offset, static_cast<int>(j));
      pavement_[e.left].ringPrev = e.right;
      pavement_[e.right].ringNext = e.left;
      continue;
    }
    for (int i = 0; i < k; ++i) {
      End& e1 = ends[list[i]];
      End& e2 = ends[list[(i + 1) % k]];
      // Where the walking lines beside the two roads meet.
      Vector3 a = c + leftOf(e1.dir) * e1.offset, b = c - leftOf(e2.dir) * e2.offset;
      float cross = e1.dir.x * e2.dir.z - e1.dir.z * e2.dir.x;
      Vector3 p = (a + b) * 0.5f;
      if (std::fabs(cross) > 0.1f) {
        Vector3 ab = b - a;
        float t = (ab.x * e2.dir.z - ab.z * e2.dir.x) / cross;
        p = a + e1.dir * t;
      }
      // A sharp corner puts the meeting point far out: keep it near the junction.
      const float most = 3 * std::max(e1.offset, e2.offset);
      Vector3 off = Flat(p - c);
      if (off.Magnitude() > most) p = c + off.Normalized() * most;
      int node = add(p, static_cast<int>(j));
      e1.left = node;
      e2.right = node;
    }
  }
  for (size_t e = 0; e < ends.size(); ++e) {
    if (partner[e] < 0) continue;
    const End& far = ends[partner[e]];
    if (ends[e].left >= 0) pavement_[ends[e].left].ringNext = far.right;
    if (ends[e].right >= 0) pavement_[ends[e].right].ringPrev = far.left;
  }
  // Crossings where three or more roads meet: over each road beside a corner, to the corner across
  // it, with the traffic of the other phase (the road's own traffic waits then).
  for (size_t j = 0; j < at.size(); ++j) {
    const std::vector<int>& list = at[j];
    const int k = static_cast<int>(list.size());
    if (k < 3) continue;
    for (int i = 0; i < k; ++i) {
      const End& e1 = ends[list[i]];
      const End& e2 = ends[list[(i + 1) % k]];
      PavementNode& n = pavement_[e1.left];
      n.crossX = e1.right;  // across the road on its one side
      n.crossZ = e2.left;   // across the road on its other side
      // The lanes coming into the junction along the road crossed go on that road's phase.
      auto phaseIn = [&](const End& e) {
        for (int in : junctions_[j].incoming)
          if (lanes_[in].from == e.other && Vector3::Dot(lanes_[in].direction, e.dir) < -0.99f)
            return lanes_[in].alongX;
        return true;
      };
      n.crossXAlongX = !phaseIn(e1);
      n.crossZAlongX = !phaseIn(e2);
    }
  }
  // A corner left without a way on (a road whose far end has no pavement) turns back.
  for (PavementNode& n : pavement_) {
    if (n.ringNext < 0) n.ringNext = n.ringPrev;
    if (n.ringPrev < 0) n.ringPrev = n.ringNext;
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
  const float dot = Vector3::Dot(a.direction, b.direction);
  if (dot > 0.9f) {
    p1 = (p0 + p2) * 0.5f;
  } else if (dot < -0.9f) {
    // Turning back at a dead end: round through the end of the road.
    p1 = (p0 + p2) * 0.5f + a.direction * (Vector3::Distance(p0, p2) + 2);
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
  for (int i = 0; i < static_cast<int>(junctions_.size()); ++i) {
    const Junction& j = junctions_[i];
    if (std::fabs(point.x - j.position.x) > j.halfSize || std::fabs(point.z - j.position.z) > j.halfSize)
      continue;
    if (junction) *junction = i;
    return true;
  }
  return false;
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
