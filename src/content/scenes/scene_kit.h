// Small helpers the scene builders share: placing interface pieces and wiring buttons.
#pragma once

#include <functional>
#include <string>

#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

namespace velorand::content {

// A button at an anchor of its parent, calling `onClick`.
ui::Button& PlacedButton(GameObject& parent, std::string name, std::string text, Vector2 anchor,
                         Vector2 position, Vector2 size, std::function<void()> onClick = {});
// A right-to-left label filling a rectangle at an anchor.
ui::Label& PlacedLabel(GameObject& parent, std::string name, std::string text, float fontSize, Vector2 anchor,
                       Vector2 position, Vector2 size,
                       ui::TextAnchor alignment = ui::TextAnchor::kMiddleCenter);
// A centred panel of a size, hidden or shown: a modal, one on screen at a time over a dim backdrop
// that takes the clicks around it.
ui::Image& CentredPanel(GameObject& parent, std::string name, Vector2 size, bool shown);
// A short notice over whatever is on screen (not a modal: it neither waits nor takes input), hidden.
ui::Image& NoticePanel(GameObject& parent, std::string name, Vector2 size, Color color);
// A button action that hides `object` (a panel's close button).
std::function<void()> HideAction(GameObject& object);
// A full-screen image of one colour.
ui::Image& FullScreen(GameObject& parent, std::string name, Color color);

// Lights a small stage: `look` becomes the world's environment, and an object "Sun" carries a
// shadow-casting directional light turned the way the environment's sun shines.
render::Light& PlaceSun(World& world, const render::Environment& look);

}  // namespace velorand::content
