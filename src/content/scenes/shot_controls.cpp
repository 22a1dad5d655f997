/*
 * Builds a rounded plate with the brand name in two scripts and returns it inactive, so whoever
 * takes the picture has to show it first.
 */
#include "content/scenes/shot_controls.h"

#include "content/scenes/scene_kit.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_factory.h"

namespace velorand::content {

GameObject& BuildBrandOverlay(GameObject& canvas) {
  ui::Image& plate = ui::CreateImage(canvas, "TopSpeedBrandShot", {0.05f, 0.05f, 0.08f, 0.7f});
  plate.shape = ui::ImageShape::kRounded;
  // Lets clicks pass through the plate to the controls under it.
  plate.raycastTarget = false;
  ui::UiRect(plate.gameObject()).Place({1, 0}, {-200, 80}, {360, 120});
  ui::Label& name =
      PlacedLabel(plate.gameObject(), "BrandName", "ولوراند", 52, {0.5f, 0.5f}, {0, 12}, {340, 70});
  name.bold = true;
  name.color = {1, 0.78f, 0.2f, 1};
  ui::Label& latin =
      PlacedLabel(plate.gameObject(), "BrandLatin", "VELORAND", 24, {0.5f, 0.5f}, {0, -36}, {340, 34});
  // Undoes the right-to-left layout that PlacedLabel gives its labels, as this line is Latin.
  latin.direction = ui::TextDirection::kAsStored;
  plate.gameObject().SetActive(false);
  return plate.gameObject();
}

}  // namespace velorand::content
