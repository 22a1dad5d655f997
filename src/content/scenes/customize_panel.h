// The customization panel: a column on the right of the screen (the car stays in view on the left)
// with the list of 28 categories and one panel per category, each driven by its shop item, and the
// controller that switches them.
#pragma once

#include <functional>

#include "game/customization/tuning_handler.h"
#include "platform/engine/world.h"

namespace velorand::game {
class CameraSwitch;
class Horn;
}  // namespace velorand::game

namespace velorand::content {

struct CustomizePanelSetup {
  Ref<ui::Button> openButton;       // the button that opens the panel
  Ref<GameObject> drivingControls;  // hidden while the panel is open
  std::function<void()> backToGarage;
};

// Builds the panel under `canvas` (hidden) and the controller on an object named "TuningHandler".
game::TuningHandler& BuildCustomizePanel(World& world, GameObject& canvas, const CustomizePanelSetup& setup);

// The city's part: the customise button on the driving screen and the gadgets the panel tells to
// re-read their options when it closes (the second horn button, when the driving screen has one).
void BuildCityCustomizePanel(World& world, GameObject& hud, game::Horn* secondHorn);

// The garage's part: its customise button opens the panel beside the orbit view of the car on show.
game::TuningHandler& BuildGarageCustomizePanel(World& world, GameObject& canvas, GameObject& customizeButton,
                                               game::CameraSwitch& cameras);

// The parts of a category's list button that show what it is: the swatch and the name.
struct CategoryLookParts {
  Ref<ui::Image> icon;
  Ref<ui::Label> name;
};
CategoryLookParts CategoryButtonParts(const Ref<ui::Button>& button);

}  // namespace velorand::content
