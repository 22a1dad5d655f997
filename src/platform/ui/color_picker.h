// A colour picker: a hue strip, a saturation-value square for that hue and a result swatch showing the
// colour. It can be set to a colour (the swatch and the marks follow) and tells listeners of every
// change the player makes. The alpha of a colour it is set to is kept.
#pragma once

#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace velorand::ui {

class ColorPicker;

// The strip of hues, red at the bottom through the rainbow back to red at the top (or left to right).
class HueStrip : public Graphic, public IPointerDownHandler, public IDragHandler {
 public:
  Ref<ColorPicker> picker;
  bool vertical = true;
  void Paint(UiPainter& painter, const Rect& screenRect, float alpha) override;
  void OnPointerDown(PointerEventData& e) override { Pick(e.position); }
  void OnDrag(PointerEventData& e) override { Pick(e.position); }

 private:
  void Pick(Vector2 screen);
};

// Saturation grows to the right, value upwards, for the picker's hue.
class SaturationValueSquare : public Graphic, public IPointerDownHandler, public IDragHandler {
 public:
  Ref<ColorPicker> picker;
  void Paint(UiPainter& painter, const Rect& screenRect, float alpha) override;
  void OnPointerDown(PointerEventData& e) override { Pick(e.position); }
  void OnDrag(PointerEventData& e) override { Pick(e.position); }

 private:
  void Pick(Vector2 screen);
};

class ColorPicker : public Component {
 public:
  Ref<Image> result;  // the swatch, painted with the colour being chosen
  Ref<HueStrip> hueStrip;
  Ref<SaturationValueSquare> square;
  Ref<RectTransform> hueMark, squareMark;  // markers laid out at the current hue and point
  Event<Color> onChange;

  Color color() const { return color_; }
  // Moves the picker to a colour; listeners hear only of changes the player makes, unless `notify`.
  void SetColor(Color c, bool notify = false);
  float hue() const { return h_; }
  float saturation() const { return s_; }
  float value() const { return v_; }
  // What the parts report as the player picks.
  void PickHue(float h);
  void PickSaturationValue(float s, float v);

  void Awake() override { Refresh(); }

 private:
  void Refresh();
  void Changed();
  float h_ = 0, s_ = 0, v_ = 1;
  Color color_ = Color::White();
};

}  // namespace velorand::ui
