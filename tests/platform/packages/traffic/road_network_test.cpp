// Road graphs built from loose road segments, as a map describes its streets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/packages/traffic/road_graph.h"

namespace velorand::traffic {
namespace {

RoadGraph FromSegments(std::vector<RoadSegment> segments) {
  return RoadGraph(RoadsFromSegments(segments));
}

int Roads(const RoadGraph& graph, int junction) {
  std::vector<int> from;
  for (int in : graph.junctions()[junction].incoming)
    from.push_back(graph.lanes()[in].from);
  std::sort(from.begin(), from.end());
  return static_cast<int>(std::unique(from.begin(), from.end()) - from.begin());
}

// A street plan with a crossing (+), a T, a bend and a dead end:
//
//   (0,100)-------(100,100)
//      |              |
//   (0,0)----------(100,0)----(160,0) dead end
//      |
//   (0,-80)  dead end
std::vector<RoadSegment> Plan() {
  return {{{-60, 0, 0}, {160, 0, 0}, 14},        // crosses the next one at (0, 0)
          {{0, 0, -80}, {0, 0, 100}, 10},        // one lane each way: narrower than 12 m
          {{0, 0, 100}, {100, 0, 100}, 10},      // a bend at (0, 100)
          {{100, 0, 100.8f}, {100, 0, 1}, 10}};  // ends on the first road: a T at (100, 0)
}

TEST(RoadNetworkTest, SegmentsMeetAtJunctionsWithSignalsWhereThreeOrMoreRoadsMeet) {
  RoadGraph graph = FromSegments(Plan());
  struct Case {
    Vector3 at;
    int roads;
    JunctionControl control;
  };
  const Case cases[] = {
      {{0, 0, 0}, 4, JunctionControl::kSignals}, {{100, 0, 0}, 3, JunctionControl::kSignals},
      {{0, 0, 100}, 2, JunctionControl::kFree},  {{100, 0, 100}, 2, JunctionControl::kFree},
      {{160, 0, 0}, 1, JunctionControl::kFree},  {{0, 0, -80}, 1, JunctionControl::kFree},
      {{-60, 0, 0}, 1, JunctionControl::kFree}};
  ASSERT_EQ(graph.junctions().size(), std::size(cases));
  for (const Case& c : cases) {
    int found = -1;
    ASSERT_TRUE(graph.InJunction(c.at, &found)) << c.at.x << "," << c.at.z;
    EXPECT_EQ(Roads(graph, found), c.roads) << c.at.x << "," << c.at.z;
    EXPECT_EQ(graph.junctions()[found].control, c.control) << c.at.x << "," << c.at.z;
  }
  for (const Lane& lane : graph.lanes()) {
    EXPECT_EQ(lane.lanesPerDirection, lane.roadWidth >= 12 ? 2 : 1);
    EXPECT_GT(lane.length, 1);
    // Every lane leads on; only at a dead end back the way it came.
    ASSERT_FALSE(lane.next.empty());
    for (int n : lane.next) {
      const Lane& o = graph.lanes()[n];
      EXPECT_EQ(o.from, lane.to);
      if (o.to == lane.from) {
        EXPECT_EQ(Roads(graph, lane.to), 1);
      }
    }
  }
  // The crossing's signals never let both ways go at once.
  int crossing = -1;
  graph.InJunction({0, 0, 0}, &crossing);
  for (double t = 0; t < RoadGraph::kCycle; t += 0.5) {
    bool x = false, z = false;
    for (int in : graph.junctions()[crossing].incoming) {
      const Lane& l = graph.lanes()[in];
      if (!graph.SignalGreen(crossing, l.alongX, t)) continue;
      (std::fabs(l.direction.x) > 0.9f ? x : z) = true;
    }
    EXPECT_FALSE(x && z) << t;
  }
}

TEST(RoadNetworkTest, PavementsRingTheBlocksBesideTheRoadsAndCrossOnlyWhereRoadsMeet) {
  RoadGraph graph = FromSegments(Plan());
  const auto& pavement = graph.pavement();
  ASSERT_FALSE(pavement.empty());
  for (int i = 0; i < static_cast<int>(pavement.size()); ++i) {
    const PavementNode& n = pavement[i];
    ASSERT_GE(n.ringNext, 0);
    ASSERT_GE(n.ringPrev, 0);
    EXPECT_EQ(pavement[n.ringNext].ringPrev, i) << "the ring runs both ways";
    EXPECT_EQ(pavement[n.ringPrev].ringNext, i);
    // Beside the carriageway, never on it.
    int lane = graph.NearestLane(n.position);
    const Lane& l = graph.lanes()[lane];
    EXPECT_GT(graph.Project(lane, n.position) + (l.index + 0.5f) * l.roadWidth / (2 * l.lanesPerDirection),
              l.roadWidth / 2);
    for (int across : {n.crossX, n.crossZ}) {
      if (across < 0) continue;
      EXPECT_EQ(pavement[across].junction, n.junction);
      EXPECT_GE(Roads(graph, n.junction), 3) << "people cross where roads meet";
    }
  }
  // The block inside the loop of roads is walked round in one ring of four corners.
  int corner = -1;
  for (int i = 0; i < static_cast<int>(pavement.size()); ++i)
    if (pavement[i].position.x > 0 && pavement[i].position.x < 20 && pavement[i].position.z > 0 &&
        pavement[i].position.z < 20)
      corner = i;
  ASSERT_GE(corner, 0);
  int steps = 0;
  for (int at = pavement[corner].ringNext; at != corner && steps < 10; at = pavement[at].ringNext)
    ++steps;
  EXPECT_EQ(steps, 3);
}

TEST(RoadNetworkTest, ARoadThatBendsRunsThroughFreeJunctionsAtItsBends) {
  RoadNetwork network;
  network.junctions = {{{0, 0.05f, 0}, {}}, {{200, 0.05f, 100}, {}}};
  RoadNetwork::Road road;
  road.from = 0;
  road.to = 1;
  road.bends = {{100, 0, 0}, {100, 0, 100}};
  network.roads = {road};
  RoadGraph graph(network);
  ASSERT_EQ(graph.junctions().size(), 4u);
  EXPECT_EQ(graph.lanes().size(), 3u * 2 * 2) << "three pieces, two lanes each way";
  for (int j : {2, 3}) {
    EXPECT_EQ(graph.junctions()[j].control, JunctionControl::kFree);
    EXPECT_EQ(Roads(graph, j), 2);
  }
  // A car goes round both bends, from one end to the other and back, turning only at the ends.
  for (const Lane& lane : graph.lanes()) {
    ASSERT_FALSE(lane.next.empty());
    for (int n : lane.next)
      EXPECT_EQ(graph.lanes()[n].to == lane.from, Roads(graph, lane.to) == 1);
  }
}

TEST(RoadNetworkTest, WhatAMapCannotMakeTheGraphBuild) {
  struct Case {
    const char* what;
    std::vector<RoadSegment> segments;
    long roads;  // -1: however many
  };
  const float nan = std::nanf("");
  std::vector<RoadSegment> many;
  for (int i = 0; i < 3000; ++i)
    many.push_back({{i * 10.0f, 0, -5}, {i * 10.0f, 0, 5}, 8});
  // Long lines crossing each other everywhere: a million crossings asked for.
  std::vector<RoadSegment> mesh;
  for (int i = 0; i < 1000; ++i) {
    mesh.push_back({{i * 2.0f - 1000, 0, -1000}, {i * 2.0f - 1000, 0, 1000}, 4});
    mesh.push_back({{-1000, 0, i * 2.0f - 1000}, {1000, 0, i * 2.0f - 1000}, 4});
  }
  const Case cases[] = {
      {"not a number", {{{nan, 0, 0}, {10, 0, 0}, 14}, {{0, 0, 0}, {10, 0, nan}, 14}}, 0},
      {"infinite width", {{{0, 0, 0}, {50, 0, 0}, std::numeric_limits<float>::infinity()}}, 0},
      {"a point", {{{5, 0, 5}, {5, 0, 5}, 14}}, 0},
      {"the same road twice", {{{0, 0, 0}, {50, 0, 0}, 14}, {{50, 0, 0}, {0, 0, 0}, 14}}, 1},
      {"too many", many, kMaxNetworkRoads},
      {"a mesh of crossings", mesh, -1},
  };
  for (const Case& c : cases) {
    RoadNetwork network = RoadsFromSegments(c.segments);
    if (c.roads >= 0) {
      EXPECT_EQ(static_cast<long>(network.roads.size()), c.roads) << c.what;
    }
    EXPECT_LE(network.junctions.size(), 12000u) << c.what;
    RoadGraph graph(network);
    EXPECT_LE(graph.lanes().size(), static_cast<size_t>(kMaxNetworkLanes)) << c.what;
    for (const Lane& lane : graph.lanes())
      EXPECT_TRUE(std::isfinite(lane.length) && std::isfinite(lane.start.x)) << c.what;
  }
}

}  // namespace
}  // namespace velorand::traffic
