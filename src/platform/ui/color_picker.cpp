/*
 * Paints a hue strip and a saturation-value square as corner-coloured rectangles and turns pointer
 * positions on them into a colour. A pick goes from the part to the picker, which updates its HSV
 * and RGB values, moves the swatch and marks, and then tells listeners. SetColor takes the same
 * route but stays silent unless asked. HSV is stored beside RGB because a grey or black colour
 * could not give its hue back.
 */
#include "platform/ui/color_picker.h"

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/ui/ui_system.h"

namespace velorand::ui {

namespace {

// Clamped, so a drag that leaves the part holds at its edge. An empty rectangle gives 0 instead of
// a division by zero.
Vector2 Normalized(const Graphic& g, Vector2 screen) {
  RectTransform* rt = g.rectTransform();
  if (!rt) return {};
  const Rect& r = rt->screenRect();
  return {mathf::Clamp01(r.width > 0 ? (screen.x - r.x) / r.width : 0),
          mathf::Clamp01(r.height > 0 ? (screen.y - r.y) / r.height : 0)};
}

Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace

void HueStrip::Paint(UiPainter& p, const Rect& r, float alpha) {
  const float a = DrawColor(alpha).a;
  // Six bands suffice because within each sixth of the hue circle only one channel changes, and it
  // does so linearly, just as the corner blend does.
  for (int k = 0; k < 6; ++k) {
    Color lo = WithAlpha(Color::HSVToRGB(k / 6.0f, 1, 1), a),
          hi = WithAlpha(Color::HSVToRGB((k + 1) / 6.0f, 1, 1), a);
    if (vertical) {
      Rect band{r.x, r.y + r.height * k / 6, r.width, r.height / 6};
      const Color corners[4] = {lo, lo, hi, hi};
      p.Fill(band, corners);
    } else {
      Rect band{r.x + r.width * k / 6, r.y, r.width / 6, r.height};
      const Color corners[4] = {lo, hi, hi, lo};
      p.Fill(band, corners);
    }
  }
}

void HueStrip::Pick(Vector2 screen) {
  if (ColorPicker* cp = picker.get()) {
    Vector2 n = Normalized(*this, screen);
    // Hue 1 is the same red as hue 0, so the far end stops just short of it.
    cp->PickHue(std::min(vertical ? n.y : n.x, 0.9999f));
  }
}

void SaturationValueSquare::Paint(UiPainter& p, const Rect& r, float alpha) {
  const float hue = picker ? picker->hue() : 0;
  const float a = DrawColor(alpha).a;
  // A lattice fine enough that the triangles' linear blend stays close to the true colours.
  constexpr int kSteps = 8;
  for (int j = 0; j < kSteps; ++j)
    for (int i = 0; i < kSteps; ++i) {
      // Neighbouring cells compute a shared corner from the same numbers, so no seams show between
      // them.
      auto at = [&](int x, int y) {
        return WithAlpha(Color::HSVToRGB(hue, static_cast<float>(x) / kSteps, static_cast<float>(y) / kSteps),
                         a);
      };
      Rect cell{r.x + r.width * i / kSteps, r.y + r.height * j / kSteps, r.width / kSteps, r.height / kSteps};
      const Color corners[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      p.Fill(cell, corners);
    }
}

void SaturationValueSquare::Pick(Vector2 screen) {
  if (ColorPicker* cp = picker.get()) {
    Vector2 n = Normalized(*this, screen);
    cp->PickSaturationValue(n.x, n.y);
  }
}

// Keeps the given colour as it is rather than rebuilding it from HSV, so no rounding creeps in.
// After blue, setting white leaves the hue at blue, and raising the saturation brings blue back.
void ColorPicker::SetColor(Color c, bool notify) {
  float h = h_, s = 0, v = 0;
  Color::RGBToHSV(c, h, s, v);
  // Greys and black have no hue of their own: keep the strip where it was.
  if (s > 1e-4f && v > 1e-4f) h_ = h;
  s_ = s;
  v_ = v;
  color_ = c;
  Refresh();
  if (notify) onChange.Invoke(color_);
}

void ColorPicker::PickHue(float h) {
  h_ = mathf::Clamp01(h);
  // HSV carries no alpha, so the previous one is put back.
  color_ = WithAlpha(Color::HSVToRGB(h_, s_, v_), color_.a);
  Changed();
}

void ColorPicker::PickSaturationValue(float s, float v) {
  s_ = mathf::Clamp01(s);
  v_ = mathf::Clamp01(v);
  color_ = WithAlpha(Color::HSVToRGB(h_, s_, v_), color_.a);
  Changed();
}

void ColorPicker::Changed() {
  // Runs before the event, so listeners find the swatch and marks already up to date.
  Refresh();
  onChange.Invoke(color_);
}

void ColorPicker::Refresh() {
  if (Image* swatch = result.get()) swatch->color = color_;
  if (RectTransform* m = hueMark.get()) {
    bool vertical = !hueStrip || hueStrip->vertical;
    // Equal anchors pin the mark to a point given as a fraction of its parent: hue 0.25 on a
    // vertical strip gives (0.5, 0.25). Without a strip, vertical is assumed.
    m->anchorMin = m->anchorMax = vertical ? Vector2{0.5f, h_} : Vector2{h_, 0.5f};
  }
  if (RectTransform* m = squareMark.get()) m->anchorMin = m->anchorMax = {s_, v_};
}

}  // namespace velorand::ui
