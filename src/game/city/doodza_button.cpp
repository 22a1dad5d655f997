/*
 * Turns the press and release of a button into Play and Stop on the Doodza effect of the active
 * player vehicle. That car is looked up anew at each event, so no reference to it is kept between
 * presses.
 */
#include "game/city/doodza_button.h"

#include "game/customization/customizeation_v3.h"
#include "game/shell/data.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

void DoodzaButtonPressHandler::Start() {
  if (auto* button = gameObject().GetComponent<ui::Button>()) {
    button->onPointerDown.AddListener(*this, [this] { PointerDown(); });
    button->onPointerUp.AddListener(*this, [this] { PointerUp(); });
  }
  // The listeners are added first, so they are in place even if this call hides the button.
  Call_From_TuningHandler();
}

void DoodzaButtonPressHandler::Call_From_TuningHandler() {
  gameObject().SetActive(DATA::GetBool(DATA::CAR + DATA::Car_Selected() + DATA::Option_InstallDoodza + "0"));
}

void DoodzaButtonPressHandler::Smoke(bool on) {
  car::CarController* car = world().System<car::CarSceneManager>().activePlayerVehicle();
  auto* look = car ? car->gameObject().GetComponent<Customizeation_V3>() : nullptr;
  if (!look || !look->Doodza) return;
  on ? look->Doodza->Play() : look->Doodza->Stop();
}

}  // namespace velorand::game
