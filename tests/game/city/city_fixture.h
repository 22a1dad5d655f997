// A flat world with an in-memory save, a canvas, the not-enough-money notice and a player's car that
// the city's components find with their 2 s lookup.
#pragma once

#include "game/shell/wallet_dialogs.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/deformable_mesh.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "support/world_fixture.h"

namespace velorand::game {

class CityTest : public testing::WorldTest {
 protected:
  CityTest() {
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
    canvas = &ui::CreateCanvas(world, "HUD");
    GameObject& notice = ui::CreateUiObject(*canvas, "NotEnoughMoney");
    notice.SetActive(false);
    noMoney = &notice;
    world.CreateObject("Wallet").AddComponent<NotEnoughMoneyDialog>().Dialog = &notice;
  }

  // The player's car, registered, in control and with its engine running; its body can be dented.
  car::CarController& PlayerCar(Vector3 at = {0, 0.4f, 0}) {
    static TemplateRef sedan =
        car::MakeCarTemplate("Sedan", car::CarDefinition{}, [](GameObject& root, car::CarController&) {
          root.AddComponent<car::DeformableMesh>().SetVertices(
              {{-1, 0.5f, 2}, {0, 0.5f, 2}, {1, 0.5f, 2}, {0, 1, -2}});
        });
    car = car::SpawnCar(*sedan, at, Quaternion::Identity(), true, true, true);
    return *car;
  }

  void Dent() {
    car->gameObject().GetComponent<car::DeformableMesh>()->Dent({0, 0.5f, 2}, {0, 0, -1}, 0.2f, 1, 0.5f,
                                                                0.3f);
  }
  bool Dented() const { return car->gameObject().GetComponent<car::DeformableMesh>()->deformed(); }

  GameObject& Hidden(const char* name, GameObject* parent = nullptr) {
    GameObject& o = ui::CreateUiObject(parent ? *parent : *canvas, name);
    o.SetActive(false);
    return o;
  }

  prefs::PreferenceStore store;
  GameObject* canvas = nullptr;
  Ref<GameObject> noMoney;
  Ref<car::CarController> car;
};

}  // namespace velorand::game
