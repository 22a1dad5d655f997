// Immediate-mode drawing over everything else, redone every frame (a frame counter, debug text). A
// component derives from GuiBehaviour and draws in OnGUI with the gui functions; rectangles are screen
// pixels from the top left corner. Behaviours with a lower guiDepth draw later, on top.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/render/rect.h"
#include "platform/ui/graphic.h"

namespace velorand::ui {

class GuiBehaviour : public Component {
 public:
  int guiDepth = 0;
  virtual void OnGUI() {}
  // Subclasses that override these must call them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  int slot_ = -1;
};

namespace gui {

struct Style {
  float fontSize = 25;  // pixels
  Color color = Color::Black();
  TextAnchor alignment = TextAnchor::kUpperLeft;
  TextDirection direction = TextDirection::kAsStored;
  bool bold = false;
};

// Valid inside OnGUI.
void Label(const Rect& topLeftRect, std::string_view text, const Style& style = {});
void Box(const Rect& topLeftRect, Color color);

}  // namespace gui

}  // namespace velorand::ui
