// Builders for scene code: each makes a widget as a small object tree with the game's look and
// returns its main component. Place the result with UiRect(object).Place(...) or Stretch(...).
//
//   GameObject& canvas = ui::CreateCanvas(world, "HUD");
//   ui::Button& ok = ui::CreateButton(canvas, "OkButton", "تایید");
//   ui::UiRect(ok.gameObject()).Place({1, 0}, {-40, 40}, {260, 90});  // bottom right corner
//   ok.onClick.AddListener([] { ... });
#pragma once

#include <string>

#include "platform/ui/color_picker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace velorand::ui {

struct Theme {
  Color panel{0.08f, 0.10f, 0.14f, 0.86f};
  Color button{0.15f, 0.42f, 0.74f, 1};
  Color text{1, 1, 1, 1};
  Color darkText{0.08f, 0.08f, 0.10f, 1};
  Color accent{1.0f, 0.62f, 0.12f, 1};
  Color track{0.24f, 0.27f, 0.33f, 1};
  Color backdrop{0, 0, 0, 0.95f};  // dark enough that nothing behind a modal reads through
  float corner = 14;
  float fontSize = 34;
};
const Theme& DefaultTheme();

// The object's rect transform (added when missing).
RectTransform& UiRect(GameObject& object);

// A canvas that fills the screen, scaling from 1920x1080.
GameObject& CreateCanvas(World& world, std::string name, int sortingOrder = 0);
// An empty interface object (with a rect transform) under `parent`.
GameObject& CreateUiObject(GameObject& parent, std::string name);
Image& CreateImage(GameObject& parent, std::string name, Color color);
// A rounded panel in the theme's panel colour.
Image& CreatePanel(GameObject& parent, std::string name);
Label& CreateLabel(GameObject& parent, std::string name, std::string text, float fontSize = 34,
                   TextDirection direction = TextDirection::kRightToLeft,
                   TextAnchor alignment = TextAnchor::kMiddleRight);
// A rounded button with a label child named "Text" filling it.
Button& CreateButton(GameObject& parent, std::string name, std::string text,
                     TextDirection direction = TextDirection::kRightToLeft);
// A check box on the right with its label to the left of it (right-to-left reading).
Toggle& CreateToggle(GameObject& parent, std::string name, std::string text, bool isOn);
// Fills from the right unless told otherwise: the interface reads right to left.
Slider& CreateSlider(GameObject& parent, std::string name, float minValue, float maxValue, float value,
                     SliderDirection direction = SliderDirection::kRightToLeft);
// A clipped viewport with a content child whose height follows its layout (add a layout group to it).
ScrollRect& CreateScrollView(GameObject& parent, std::string name, bool vertical = true);
// Hue strip, saturation-value square and a result swatch, side by side.
ColorPicker& CreateColorPicker(GameObject& parent, std::string name);
// Hidden at first: a full-screen backdrop under `canvas` holding a centred panel named "Panel".
ModalPanel& CreateModal(GameObject& canvas, std::string name, Vector2 panelSize);

}  // namespace velorand::ui
