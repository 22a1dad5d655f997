// The customization shop's category panels: one hidden panel per shop item, each with its item
// component, its controls and Persian labels, ready to be shown by the tuning panel. Also the
// controller the items reach the car through, and the confirmation dialog's links to the items.
#pragma once

#include <string>
#include <vector>

#include "game/customization/tuning_handler.h"
#include "game/garage/confirm_purchase_item.h"

namespace velorand::content {

struct CategoryPanel {
  std::string name;  // the panel object's name ("RingPanel", ...)
  Ref<GameObject> panel;
  Ref<Component> item;
};

struct CustomizationPanels {
  Ref<game::TuningHandler> tuning;
  std::vector<CategoryPanel> categories;  // in the order of the confirmation dialog's items

  // The category of a panel name, or null.
  const CategoryPanel* Find(std::string_view panelName) const;
};

// Builds the panels under `canvas` (hidden) and links `confirm` to their items.
CustomizationPanels BuildCustomizationPanels(GameObject& canvas, game::ConfirmPurchaseItem& confirm);

}  // namespace velorand::content
