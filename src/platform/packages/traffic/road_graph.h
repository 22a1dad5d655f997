// The road network traffic drives on and the pavements people walk on, built from a grid of city
// blocks. Roads run between junctions with lanes both ways (traffic keeps to the right); each junction
// is signal-controlled (four roads meet), give-way (three) or free (a bend). Pavements ring every block
// that has one, and people cross the roads at the blocks' corners.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace velorand::traffic {

struct GridRoadLayout {
  int blocksX = 6, blocksZ = 6;
  float blockSize = 70;  // kerb to kerb of a block, m
  float roadWidth = 14;  // kerb to kerb of a road
  float sidewalk = 3;    // width of the pavement round a block
  int lanesPerDirection = 2;
  float roadHeight = 0.05f;      // where car paths run
  float pavementHeight = 0.15f;  // the top of the pavement
  // Blocks (i, j) that have no pavement: nobody walks round them or crosses to them.
  std::vector<std::pair<int, int>> withoutPavement;
};

enum class JunctionControl { kFree, kGiveWay, kSignals };

struct Junction {
  Vector3 position;
  JunctionControl control = JunctionControl::kFree;
  std::vector<int> incoming;  // lanes that end here
  std::vector<int> outgoing;  // lanes that start here
  float signalOffset = 0;     // s; neighbouring signals do not all switch at once
};

// A stretch of a lane where traffic must crawl (in front of the fuel station, the repair shop): a
// car on it pulls with at most `torque`, whatever it carries.
struct BrakeStretch {
  float from = 0, to = 0;  // m along the lane
  float torque = 0;
};

// One lane of one road, from the stop line at `from` to the stop line at `to`.
struct Lane {
  int from = -1, to = -1;  // junctions
  Vector3 start, end;
  Vector3 direction;  // unit, from start to end
  float length = 0;
  int index = 0;          // 0 next to the centre line .. lanesPerDirection-1 at the kerb
  bool alongX = true;     // the road's axis, for the signals
  std::vector<int> next;  // lanes a car may turn into at `to`
  std::vector<BrakeStretch> brakes;
};

// A corner of a block's pavement and the ways on from it.
struct PavementNode {
  Vector3 position;
  int block = -1;
  int junction = -1;                 // the junction this corner faces
  int ringNext = -1, ringPrev = -1;  // the neighbouring corners of the same block
  int crossX = -1, crossZ = -1;      // the corner across the road along x / along z, if it has a pavement
};

class RoadGraph {
 public:
  // Signal timing: each axis has green for kGreen seconds, then every way is red for kAllRed.
  static constexpr float kGreen = 14, kAllRed = 3, kCycle = 2 * (kGreen + kAllRed);

  explicit RoadGraph(const GridRoadLayout& layout = {});

  const GridRoadLayout& layout() const { return layout_; }
  float pitch() const { return layout_.blockSize + 2 * layout_.sidewalk + layout_.roadWidth; }
  const std::vector<Junction>& junctions() const { return junctions_; }
  const std::vector<Lane>& lanes() const { return lanes_; }
  const std::vector<PavementNode>& pavement() const { return pavement_; }

  // Whether traffic along the given axis may enter a signal junction at `time`.
  bool SignalGreen(int junction, bool alongX, double time) const;
  // Seconds of green left for that axis (0 when red).
  float GreenLeft(int junction, bool alongX, double time) const;

  // The curve a car follows across the junction from lane `from` to lane `to` (quadratic: start,
  // control, end).
  void TurnCurve(int from, int to, Vector3& p0, Vector3& p1, Vector3& p2) const;
  // The nearest point on a lane's centre line, the distance along it and the lane's distance from it.
  float Project(int lane, Vector3 point, float* along = nullptr) const;
  // The lane whose centre line passes nearest to `point` (going roughly along `heading`, when given).
  int NearestLane(Vector3 point, Vector3 heading = {}) const;
  // True when the point is inside a junction's square.
  bool InJunction(Vector3 point, int* junction = nullptr) const;

  static constexpr float kNoTorqueLimit = std::numeric_limits<float>::infinity();
  // Makes the road inside a rectangle on the ground (centre, size along x and z) a brake zone: every
  // lane whose line runs through it gets a brake stretch over the part inside. Where a car must brake
  // is then a property of the road it drives on, so it holds however the car got there (placed inside
  // the zone, towed in) and ends whenever it leaves, taken back into a pool included.
  void AddBrakeZone(Vector3 centre, Vector3 size, float torque);
  // The most torque a car `along` metres down a lane may pull with: the lowest of the brake stretches
  // there, kNoTorqueLimit outside them.
  float TorqueLimit(int lane, float along) const;

 private:
  int JunctionIndex(int a, int b) const { return a + (layout_.blocksX + 1) * b; }
  void BuildLanes();
  void BuildPavement();

  GridRoadLayout layout_;
  std::vector<Junction> junctions_;
  std::vector<Lane> lanes_;
  std::vector<PavementNode> pavement_;
};

}  // namespace velorand::traffic
