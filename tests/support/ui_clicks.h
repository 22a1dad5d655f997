// Pressing on-screen buttons the way a player does: a click at the centre of a shown interface object,
// through the interface's event system.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace velorand::testing {

// False (and a test failure) when no shown interface object has that name.
inline bool ClickObject(World& world, const std::string& name) {
  GameObject* object = world.Find(name);
  auto* rect = object ? object->GetComponent<ui::RectTransform>() : nullptr;
  if (!rect) {
    ADD_FAILURE() << "no shown interface object named " << name;
    return false;
  }
  world.System<ui::UiSystem>().LayoutAll();
  world.System<ui::EventSystem>().Click(rect->screenRect().center());
  return true;
}

}  // namespace velorand::testing
