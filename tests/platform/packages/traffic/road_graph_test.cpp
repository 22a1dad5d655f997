#include "platform/packages/traffic/road_graph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velorand::traffic {
namespace {

Vector3 RightOf(Vector3 d) {
  return {d.z, 0, -d.x};
}

TEST(RoadGraphTest, LanesRunBothWaysOnTheRightAndEveryLaneLeadsOnWithoutUTurns) {
  RoadGraph graph;  // 6 x 6 blocks, two lanes each way
  // 7 rows of 6 roads, each way, and the same across: 84 roads, four lanes each.
  EXPECT_EQ(graph.lanes().size(), 84u * 4);
  for (const Lane& lane : graph.lanes()) {
    Vector3 a = graph.junctions()[lane.from].position, b = graph.junctions()[lane.to].position;
    // A lane lies right of the road's centre line, as seen driving along it.
    float side = Vector3::Dot(lane.start - a, RightOf(lane.direction));
    EXPECT_GT(side, 0);
    EXPECT_LT(side, graph.layout().roadWidth / 2);
    EXPECT_NEAR(Vector3::Dot(b - a, lane.direction), Vector3::Distance(a, b), 1e-3f);
    ASSERT_FALSE(lane.next.empty());
    for (int n : lane.next) {
      const Lane& o = graph.lanes()[n];
      EXPECT_EQ(o.from, lane.to);
      EXPECT_NE(o.to, lane.from);
    }
  }
}

TEST(RoadGraphTest, JunctionsAreControlledByHowManyRoadsMeet) {
  RoadGraph graph;
  int signals = 0, giveWay = 0, free = 0;
  for (const Junction& j : graph.junctions()) {
    signals += j.control == JunctionControl::kSignals;
    giveWay += j.control == JunctionControl::kGiveWay;
    free += j.control == JunctionControl::kFree;
  }
  EXPECT_EQ(signals, 25);  // the 5 x 5 inner crossings
  EXPECT_EQ(giveWay, 20);  // along the edges
  EXPECT_EQ(free, 4);      // the corners
}

TEST(RoadGraphTest, SignalsNeverGiveBothWaysGreenAndGiveEachWayItsTurn) {
  RoadGraph graph;
  for (int j = 0; j < static_cast<int>(graph.junctions().size()); ++j) {
    if (graph.junctions()[j].control != JunctionControl::kSignals) continue;
    float greenX = 0, greenZ = 0;
    for (double t = 0; t < RoadGraph::kCycle; t += 0.25) {
      bool x = graph.SignalGreen(j, true, t), z = graph.SignalGreen(j, false, t);
      EXPECT_FALSE(x && z) << "junction " << j << " at " << t;
      greenX += x * 0.25f;
      greenZ += z * 0.25f;
    }
    EXPECT_NEAR(greenX, RoadGraph::kGreen, 0.3f);
    EXPECT_NEAR(greenZ, RoadGraph::kGreen, 0.3f);
  }
}

TEST(RoadGraphTest, PavementsRingTheBlocksThatHaveThemAndCrossOnlyToThose) {
  GridRoadLayout layout;
  layout.blocksX = 3;
  layout.blocksZ = 2;
  layout.withoutPavement = {{1, 0}};
  RoadGraph graph(layout);
  ASSERT_EQ(graph.pavement().size(), 5u * 4);
  for (const PavementNode& n : graph.pavement()) {
    EXPECT_NE(n.block, 1);
    EXPECT_EQ(graph.pavement()[graph.pavement()[n.ringNext].ringPrev].position.x, n.position.x);
    for (int across : {n.crossX, n.crossZ}) {
      if (across < 0) continue;
      const PavementNode& o = graph.pavement()[across];
      EXPECT_NE(o.block, n.block);
      EXPECT_EQ(o.junction, n.junction);  // a crossing is at the corner both face
      // Straight over the road, no further than its width and the two pavements' inner parts.
      EXPECT_LT(Vector3::Distance(o.position, n.position), layout.roadWidth + 2 * layout.sidewalk);
    }
  }
  // The middle block of the front row has no pavement: nobody crosses to it. Four pairs of
  // neighbours are left, each joined at two corners, both ways.
  int crossings = 0;
  for (const PavementNode& n : graph.pavement())
    crossings += (n.crossX >= 0) + (n.crossZ >= 0);
  EXPECT_EQ(crossings, 4 * 2 * 2);
}

TEST(RoadGraphTest, ABrakeZoneSlowsTheStretchOfEveryLaneThroughItAndNoOther) {
  GridRoadLayout layout;
  layout.blocksX = layout.blocksZ = 1;
  RoadGraph graph(layout);
  // The road along x between junctions 0 and 1: a 20 m zone across the whole road, and inside it a
  // 10 m one, slower still, over the half that runs towards +x (on the -z side of the centre line).
  const Vector3 middle = (graph.junctions()[0].position + graph.junctions()[1].position) * 0.5f;
  graph.AddBrakeZone(middle, {20, 0, layout.roadWidth}, 100);
  graph.AddBrakeZone(middle - Vector3{0, 0, layout.roadWidth / 4}, {10, 0, layout.roadWidth / 2}, 50);
  int marked = 0;
  for (int i = 0; i < static_cast<int>(graph.lanes().size()); ++i) {
    const Lane& lane = graph.lanes()[i];
    bool onRoad = (lane.from == 0 && lane.to == 1) || (lane.from == 1 && lane.to == 0);
    if (!onRoad) {
      EXPECT_TRUE(lane.brakes.empty()) << "lane " << i;
      continue;
    }
    ++marked;
    float at = 0;
    graph.Project(i, middle, &at);
    const bool towardsX = lane.direction.x > 0;
    SCOPED_TRACE(towardsX ? "towards +x" : "towards -x");
    ASSERT_EQ(lane.brakes.size(), towardsX ? 2u : 1u);
    EXPECT_NEAR(lane.brakes[0].to - lane.brakes[0].from, 20, 1e-3f);
    const std::pair<float, float> cases[] = {{0, towardsX ? 50 : 100},
                                             {7, 100},
                                             {-7, 100},
                                             {10.5f, RoadGraph::kNoTorqueLimit},
                                             {-10.5f, RoadGraph::kNoTorqueLimit}};
    for (auto [offset, limit] : cases)
      EXPECT_EQ(graph.TorqueLimit(i, at + offset), limit) << offset << " m from the middle";
  }
  EXPECT_EQ(marked, 2 * layout.lanesPerDirection);
}

}  // namespace
}  // namespace velorand::traffic
