#include "content/prefabs/drag_racer_prefab.h"

#include "content/prefabs/car_prefab.h"
#include "content/prefabs/police_car_prefab.h"
#include "game/city/drag_race.h"
#include "platform/packages/car/car_ai_controller.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_player_input.h"

namespace velorand::content {

namespace {

// Lays the opponent's path straight ahead of where it was put: the strip's lane.
class StraightRun : public Component {
 public:
  float metres = 700;

  void Start() override {
    auto* ai = gameObject().GetComponent<car::CarAIController>();
    if (!ai) return;
    const Vector3 at = transform().position();
    ai->waypoints = {at, at + transform().forward() * metres};
    ai->RefreshPath();
  }
};

}  // namespace

TemplateRef MakeDragRacerPrefab(const CarModel& model, std::string name, float runOut) {
  TemplateRef body = MakeCarPrefab(model, name + "Body", CarRole::kShowroom);
  return MakeTemplate(std::move(name), [body, runOut](GameObject& root) {
    body->build(root);
    root.tag = "DragCar";
    if (GameObject* collider =
            root.transform().Find("Body") ? &root.transform().Find("Body")->gameObject() : nullptr)
      collider->tag = "DragCarCollider";
    if (auto* keys = root.GetComponent<car::CarPlayerInput>()) keys->SetEnabled(false);
    DropLookApplier(root);  // an opponent keeps its own paint
    // Standing on its wheels with the engine off and the controls let go until the start delay.
    if (auto* car = root.GetComponent<car::CarController>()) {
      car->canControl = false;
      car->runEngineAtAwake = false;
    }
    auto& ai = root.AddComponent<car::CarAIController>();
    ai.mode = car::CarAIController::Mode::kFollowWaypoints;
    ai.loop = false;
    ai.targetSpeed = 240;
    ai.SetEnabled(false);
    root.AddComponent<StraightRun>().metres = runOut;
    root.AddComponent<game::GhanGhan>();
  });
}

}  // namespace velorand::content
