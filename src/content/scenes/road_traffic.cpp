/*
 * Fills a world with cars, pedestrians and signal lights laid out from a road graph. Map roads
 * become segments, then a network, then a graph, which goes into the world's registry before the
 * spawners and lights are created. Cars and people share one focus object, and a small component
 * retargets its follower as the player changes cars, so the spawners need not know who is driving.
 */
#include "content/scenes/road_traffic.h"

#include "content/maps/map_description.h"
#include "content/prefabs/traffic_prefabs.h"
#include "game/city/traffic_control.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/traffic/road_graph.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/packages/traffic/traffic_signal.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using meshes::MergeItem;
using render::Material;
using render::MeshPtr;
using render::MeshRenderer;

Matrix4x4 At(Vector3 p, Quaternion r = {}) {
  return Matrix4x4::TRS(p, r, Vector3::One());
}

// One white material shared by the light bodies, created on the first call; white leaves the
// merged vertex colours as they are.
render::MaterialPtr VertexColoured() {
  static render::MaterialPtr m = Material::Colored(Color::White());
  return m;
}

// Points the traffic's focus at the player's car, or at the camera while there is none.
class TrafficFocusLink : public Component {
 public:
  Ref<game::TrafficFocusFollower> focus;
  Ref<Transform> fallback;

  void Update() override {
    // Asked again on each update because the active car can change between frames. With neither a
    // car nor a fallback the target becomes null.
    car::CarController* car = car::CarSceneManager::Instance().activePlayerVehicle();
    Transform* t = car ? &car->transform() : fallback.get();
    if (focus && focus->Player.get() != t) focus->Player = t;
  }
};

}  // namespace

Vector3 KerbSide(const traffic::RoadGraph& graph, const traffic::Lane& lane) {
  // Turns the travel direction a quarter to its right: heading (0, 0, 1) gives (1, 0, 0). The
  // direction must have unit length, or the distances below scale with it.
  Vector3 right{lane.direction.z, 0, -lane.direction.x};
  Vector3 from = graph.junctions()[lane.from].position;
  float offset = Vector3::Dot(lane.end - from, right);  // the lane's distance from the centre line
  // Cancels the lane's own offset and stops 0.6 past the road edge. With a road 10 wide and a lane
  // 2.5 from the centre, the step is 5 + 0.6 - 2.5 = 3.1, which lands 5.6 from the centre.
  return lane.end + right * (lane.roadWidth / 2 + 0.6f - offset);
}

void BuildTrafficLights(World& world, const traffic::RoadGraph& graph) {
  GameObject& root = world.CreateObject("TrafficLights");
  auto pole = meshes::Cylinder(0.08f, 3.3f, 8);
  auto housing = meshes::RoundedBox({0.38f, 1.05f, 0.3f}, 0.05f, 1);
  auto lens = meshes::Cylinder(0.12f, 0.04f, 12);
  // Red, amber, green from the top down; the colours and lamp slots below follow the same order,
  // so the three arrays change together.
  const float heights[3] = {3.35f, 3.0f, 2.65f};
  std::vector<MergeItem> items{{pole.get(), At({0, 1.65f, 0}), Color::Rgb(60, 62, 66)},
                               {housing.get(), At({0, 3.0f, 0}), Color::Rgb(30, 32, 34)}};
  for (float h : heights)
    items.push_back({lens.get(), At({0, h, 0.15f}, Quaternion::Euler(90, 0, 0)), Color::Rgb(50, 50, 50)});
  MeshPtr body = meshes::Merge(items);
  MeshPtr lit = meshes::Merge({{lens.get(), At({0, 0, 0}, Quaternion::Euler(90, 0, 0))}});
  const Color colours[3] = {Color::Rgb(255, 40, 30), Color::Rgb(255, 170, 20), Color::Rgb(40, 255, 90)};
  std::vector<render::MaterialPtr> glow;
  for (Color c : colours)
    glow.push_back(Material::Colored(c, "Unlit"));
  for (const auto& lane : graph.lanes()) {
    // Gives an approach one light instead of one per lane: with two lanes per direction, index 0
    // is skipped and index 1 kept.
    if (lane.index != lane.lanesPerDirection - 1) continue;
    if (graph.junctions()[lane.to].control != traffic::JunctionControl::kSignals) continue;
    GameObject& light = world.CreateObject("TrafficLight", &root.transform());
    Vector3 at = KerbSide(graph, lane) + lane.direction * 0.5f;
    at.y = graph.pavementHeight();
    light.transform().SetPositionAndRotation(at, Quaternion::LookRotation(-lane.direction));
    auto& r = light.AddComponent<MeshRenderer>(body, VertexColoured());
    r.cullDistance = 140;
    r.castShadows = false;
    auto& signal = light.AddComponent<traffic::TrafficSignal>();
    signal.junction = lane.to;
    signal.alongX = lane.alongX;
    Ref<GameObject>* lamps[3] = {&signal.Red, &signal.Amber, &signal.Green};
    for (int k = 0; k < 3; ++k) {
      GameObject& lamp = world.CreateObject("Lamp", &light.transform());
      // The lit disc sits 0.02 in front of the dark lens merged into the body at 0.15, so it
      // covers that lens while shown.
      lamp.transform().SetLocalPosition({0, heights[k], 0.17f});
      auto& lr = lamp.AddComponent<MeshRenderer>(lit, glow[k]);
      lr.cullDistance = 140;
      lr.castShadows = false;
      *lamps[k] = &lamp;
    }
  }
}

void BuildTrafficAndPeople(World& world, Transform& focus) {
  GameObject& trafficObject = world.CreateObject("Traffic");
  auto& cars = trafficObject.AddComponent<traffic::TrafficSpawner>();
  cars.focus = &focus;
  cars.carTemplates = TrafficCarTemplates();
  cars.onCarCreated = RandomTrafficLook;  // each new car's random look
  trafficObject.AddComponent<game::TrafficController>().TrafficSpawner = &cars;
  auto& people = world.CreateObject("Pedestrians").AddComponent<traffic::PedestrianSpawner>();
  people.focus = &focus;
  people.numberOfPedestrians = 20;
  people.maxDistance = 90;  // close enough to meet them
  people.minSpawnDistance = 25;
  people.pedestrianTemplate = PedestrianPrefab();
  people.onPedestrianCreated = DressPedestrian;
}

void BuildRoadTraffic(World& world, std::shared_ptr<const traffic::RoadGraph> graph) {
  if (!graph) return;
  world.System<traffic::TrafficRegistry>().graph = graph;
  GameObject& focus = world.CreateObject("TrafficFocus");
  auto& follower = focus.AddComponent<game::TrafficFocusFollower>();
  auto& link = world.CreateObject("TrafficFocusLink").AddComponent<TrafficFocusLink>();
  link.focus = &follower;
  // The camera is looked up once, so it must exist before this call; otherwise there is no
  // fallback while the player has no car.
  if (GameObject* camera = world.Find("Main Camera")) link.fallback = &camera->transform();

  BuildTrafficAndPeople(world, focus.transform());
  BuildTrafficLights(world, *graph);
}

void BuildMapTraffic(World& world, const std::vector<MapRoad>& roads) {
  std::vector<traffic::RoadSegment> segments;
  segments.reserve(std::min<size_t>(roads.size(), traffic::kMaxNetworkRoads));
  for (const MapRoad& r : roads) {
    // Roads past the network's limit are dropped in list order.
    if (segments.size() >= static_cast<size_t>(traffic::kMaxNetworkRoads)) break;
    // A map's y becomes the world's z: the point (12, 30) turns into (12, 0, 30).
    segments.push_back({{r.from.x, 0, r.from.y}, {r.to.x, 0, r.to.y}, r.width});
  }
  // The map's roads lie on the ground with no kerb: people walk beside them at the same height.
  traffic::RoadNetwork network = traffic::RoadsFromSegments(segments, 0.05f, 0.05f);
  // Without a usable road the world is left as it was, with no focus object or spawners.
  if (network.roads.empty()) return;
  BuildRoadTraffic(world, std::make_shared<const traffic::RoadGraph>(network));
}

}  // namespace velorand::content
