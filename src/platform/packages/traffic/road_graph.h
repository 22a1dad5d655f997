// The road network traffic drives on and the pavements people walk on. It is built from a list of
// roads between junctions (a road's centre line may bend; each road has lanes both ways and traffic
// keeps to the right); a junction is signal-controlled, give-way or free (a bend, a dead end).
// Pavements run along the roads' sides and round the corners, and people cross at the junctions.
// A grid of city blocks is one way to make such a list (GridRoads); loose road segments that meet
// and cross, as a map describes its streets, another (RoadsFromSegments).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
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

// A corner of the pavement, where the kerbs of two roads meet (on a grid, a block's corner), and the
// ways on from it.
struct PavementNode {
  Vector3 position;
  int block = -1;
  int junction = -1;                 // the junction this corner faces
  int ringNext = -1, ringPrev = -1;  // the neighbouring corners round the same block
  int crossX = -1, crossZ = -1;      // the corners across the roads, if they have a pavement
  // Which traffic a crossing walks with: the signals' x phase (true) or the other one.
  bool crossXAlongX = true, crossZAlongX = false;
};

// Roads and junctions, the description a road graph is built from.
struct RoadNetwork {
  struct Junction {
    Vector3 position;
    // Unset: signals where three or more roads meet, a free junction where fewer do.
    std::optional<JunctionControl> control;
    float signalOffset = -1;  // s; below 0: chosen from the junction's number
  };
  struct Road {
    int from = -1, to = -1;      // junctions
    std::vector<Vector3> bends;  // points of the centre line between the two junctions
    float width = 14;            // kerb to kerb
    int lanesPerDirection = 2;
  };
  std::vector<Junction> junctions;
  std::vector<Road> roads;
  float roadHeight = 0.05f;      // where car paths run
  float pavementHeight = 0.15f;  // where people walk
  float sidewalk = 3;            // width of the pavement beside a road
  // Given corners (the grid's blocks), or none: then, if `pavements`, a pavement runs along both
  // sides of every road.
  std::vector<PavementNode> pavement;
  bool pavements = true;
};

// Limits on what a network may make, whoever describes it (a downloaded map is anyone's).
inline constexpr int kMaxNetworkRoads = 2000;
inline constexpr int kMaxNetworkLanes = 16000;

// A loose piece of road: the network finds where pieces meet, join or cross.
struct RoadSegment {
  Vector3 from, to;  // on the ground
  float width = 14;
};
// Junctions where segments end together, where one ends on another and where two cross; roads between
// them, with two lanes each way on roads at least 12 m wide and one on narrower ones. At most
// kMaxNetworkRoads segments are taken, and pieces shorter than a few metres are dropped.
RoadNetwork RoadsFromSegments(const std::vector<RoadSegment>& segments, float roadHeight = 0.05f,
                              float pavementHeight = 0.05f);

struct Junction {
  Vector3 position;
  JunctionControl control = JunctionControl::kFree;
  std::vector<int> incoming;  // lanes that end here
  std::vector<int> outgoing;  // lanes that start here
  float signalOffset = 0;     // s; neighbouring signals do not all switch at once
  float halfSize = 8;         // half the side of its square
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
  int index = 0;  // 0 next to the centre line .. lanesPerDirection-1 at the kerb
  int lanesPerDirection = 1;
  float roadWidth = 14;   // of the road it belongs to, kerb to kerb
  bool alongX = true;     // which phase of its end junction's signals it goes on
  std::vector<int> next;  // lanes a car may turn into at `to`
  std::vector<BrakeStretch> brakes;
};

// The grid's roads and the pavements round its blocks, as a network.
RoadNetwork GridRoads(const GridRoadLayout& layout);

class RoadGraph {
 public:
  // Signal timing: each axis has green for kGreen seconds, then every way is red for kAllRed.
  static constexpr float kGreen = 14, kAllRed = 3, kCycle = 2 * (kGreen + kAllRed);

  // A grid of blocks (GridRoads), with its layout kept for those that place things by block.
  explicit RoadGraph(const GridRoadLayout& layout = {});
  explicit RoadGraph(const RoadNetwork& network);

  // The grid it was built from; a default layout for a graph built from a network.
  const GridRoadLayout& layout() const { return layout_; }
  float roadHeight() const { return roadHeight_; }
  float pavementHeight() const { return pavementHeight_; }
  // How far a person crossing walks from the corner before the feet are on the carriageway.
  float kerbGap() const { return kerbGap_; }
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
  // Half the side of a junction's square, centred on it (the stop lines are a metre outside it).
  float JunctionHalfSize(int junction) const { return junctions_.at(junction).halfSize; }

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
  void Build(const RoadNetwork& network);
  void BuildLanes(const RoadNetwork& network);
  void BuildRoadsidePavement(const RoadNetwork& network);

  GridRoadLayout layout_;
  float roadHeight_ = 0.05f, pavementHeight_ = 0.15f, kerbGap_ = 2.25f;
  std::vector<Junction> junctions_;
  std::vector<Lane> lanes_;
  std::vector<PavementNode> pavement_;
};

}  // namespace velorand::traffic
