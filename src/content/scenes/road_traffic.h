// Traffic, people and signals on a road graph: the traffic lights at its signal junctions, and for a
// scene other than the city (a downloaded map) the spawners round the player with the traffic
// controller that reads the traffic settings.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace velorand {
class Transform;
class World;
}  // namespace velorand
namespace velorand::traffic {
class RoadGraph;
struct Lane;
}  // namespace velorand::traffic

namespace velorand::content {

struct MapRoad;

// On the pavement at the kerb, beside the end of a lane, clear of the kerb.
Vector3 KerbSide(const traffic::RoadGraph& graph, const traffic::Lane& lane);

// A traffic light beside the stop line of every approach to a signal junction, facing the traffic.
void BuildTrafficLights(World& world, const traffic::RoadGraph& graph);

// The traffic cars (with the controller that reads the traffic settings) and the pedestrians that
// live round `focus`, on the world's road network.
void BuildTrafficAndPeople(World& world, Transform& focus);

// Makes `graph` the world's road network and fills it with traffic and pedestrians round the player
// (their car, or the camera while there is none), and its signal junctions with lights.
void BuildRoadTraffic(World& world, std::shared_ptr<const traffic::RoadGraph> graph);

// A map's streets as a road network (junctions where they meet and cross), with its traffic.
void BuildMapTraffic(World& world, const std::vector<MapRoad>& roads);

}  // namespace velorand::content
