/*
 * Builds each widget as a small tree of interface objects and hands back a reference to its main
 * component. The builders stack: CreateUiObject gives an object its parent, layer and
 * RectTransform, CreateImage and CreateLabel put a graphic on it, and the larger widgets are put
 * together from those. Where a widget points at its children, they are made first, then linked,
 * and a starting value is set only after that. Colours, font size and most corner radii come from
 * one shared theme.
 */
#include "platform/ui/ui_factory.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace velorand::ui {

namespace {

// The layer interface objects live on, so cameras can leave them out.
constexpr int kUiLayer = 5;

}  // namespace

// The theme is built on the first call from the defaults in its struct and lives until the program
// ends, so callers may hold the reference.
const Theme& DefaultTheme() {
  static const Theme theme;
  return theme;
}

RectTransform& UiRect(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

GameObject& CreateCanvas(World& world, std::string name, int sortingOrder) {
  GameObject& o = world.CreateObject(std::move(name));
  o.layer = kUiLayer;
  o.AddComponent<RectTransform>();
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

GameObject& CreateUiObject(GameObject& parent, std::string name) {
  GameObject& o = parent.world().CreateObject(std::move(name), &parent.transform());
  o.layer = kUiLayer;
  o.AddComponent<RectTransform>();
  return o;
}

Image& CreateImage(GameObject& parent, std::string name, Color color) {
  GameObject& o = CreateUiObject(parent, std::move(name));
  return o.AddComponent<Image>(color);
}

Image& CreatePanel(GameObject& parent, std::string name) {
  Image& img = CreateImage(parent, std::move(name), DefaultTheme().panel);
  img.shape = ImageShape::kRounded;
  // 14 * 1.5 gives 21, rounder than a button. The 600 by 400 below is a starting size that
  // CreateModal, for one, replaces.
  img.cornerRadius = DefaultTheme().corner * 1.5f;
  UiRect(img.gameObject()).sizeDelta = {600, 400};
  return img;
}

Label& CreateLabel(GameObject& parent, std::string name, std::string text, float fontSize,
                   TextDirection direction, TextAnchor alignment) {
  GameObject& o = CreateUiObject(parent, std::move(name));
  // The box is 1.6 times as high as the font size, so 34 gives 54.4. Widgets that stretch their
  // label override this.
  UiRect(o).sizeDelta = {500, fontSize * 1.6f};
  Label& label = o.AddComponent<Label>(std::move(text), direction);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = DefaultTheme().text;
  return label;
}

Button& CreateButton(GameObject& parent, std::string name, std::string text, TextDirection direction) {
  const Theme& theme = DefaultTheme();
  Image& img = CreateImage(parent, std::move(name), theme.button);
  img.shape = ImageShape::kRounded;
  img.cornerRadius = theme.corner;
  GameObject& o = img.gameObject();
  UiRect(o).sizeDelta = {300, 90};
  Button& button = o.AddComponent<Button>();
  button.targetGraphic = &img;
  Label& label =
      CreateLabel(o, "Text", std::move(text), theme.fontSize, direction, TextAnchor::kMiddleCenter);
  UiRect(label.gameObject()).Stretch(12, 4, 12, 4);
  return button;
}

Toggle& CreateToggle(GameObject& parent, std::string name, std::string text, bool isOn) {
  const Theme& theme = DefaultTheme();
  GameObject& o = CreateUiObject(parent, std::move(name));
  UiRect(o).sizeDelta = {420, 70};
  // A clear hit area, so a click on the words toggles too.
  o.AddComponent<Image>(Color::Clear());
  Toggle& toggle = o.AddComponent<Toggle>();
  Image& box = CreateImage(o, "Background", theme.track);
  box.shape = ImageShape::kRounded;
  box.cornerRadius = 10;
  UiRect(box.gameObject()).Place({1, 0.5f}, {0, 0}, {56, 56});
  Image& check = CreateImage(box.gameObject(), "Checkmark", theme.accent);
  check.shape = ImageShape::kRounded;
  check.cornerRadius = 6;
  // The mark covers the middle of the box, so as a raycast target it would take the hit in place
  // of the box.
  check.raycastTarget = false;
  UiRect(check.gameObject()).Stretch(10, 10, 10, 10);
  Label& label = CreateLabel(o, "Label", std::move(text), theme.fontSize, TextDirection::kRightToLeft,
                             TextAnchor::kMiddleRight);
  // 76 keeps the words clear of the box: its 56 units plus a gap of 20.
  UiRect(label.gameObject()).Stretch(0, 0, 76, 0);
  toggle.targetGraphic = &box;
  toggle.graphic = &check;
  toggle.SetIsOn(isOn, false);
  return toggle;
}

Slider& CreateSlider(GameObject& parent, std::string name, float minValue, float maxValue, float value,
                     SliderDirection direction) {
  const Theme& theme = DefaultTheme();
  const bool vertical =
      direction == SliderDirection::kBottomToTop || direction == SliderDirection::kTopToBottom;
  GameObject& o = CreateUiObject(parent, std::move(name));
  UiRect(o).sizeDelta = vertical ? Vector2{44, 500} : Vector2{500, 44};
  Slider& slider = o.AddComponent<Slider>();
  // The track is thinner than the knob; the knob slides in an area inset by its radius, so it never
  // hangs over the ends.
  auto across = [&](RectTransform& rt, float inset) {
    // Insets only the short axis. Taking 13 from both sides of the 44 units leaves a bar 18 thick,
    // and the corner radius of 9 then makes its ends fully round.
    vertical ? rt.Stretch(inset, 0, inset, 0) : rt.Stretch(0, inset, 0, inset);
  };
  Image& track = CreateImage(o, "Background", theme.track);
  track.shape = ImageShape::kRounded;
  track.cornerRadius = 9;
  across(UiRect(track.gameObject()), 13);
  GameObject& fillArea = CreateUiObject(o, "Fill Area");
  across(UiRect(fillArea), 13);
  Image& fill = CreateImage(fillArea, "Fill", theme.accent);
  fill.shape = ImageShape::kRounded;
  fill.cornerRadius = 9;
  fill.raycastTarget = false;
  UiRect(fill.gameObject()).sizeDelta = {0, 0};
  GameObject& slideArea = CreateUiObject(o, "Handle Slide Area");
  // 22 is half of the 44 unit knob, which leaves its centre 456 of the 500 units to travel.
  vertical ? UiRect(slideArea).Stretch(0, 22, 0, 22) : UiRect(slideArea).Stretch(22, 0, 22, 0);
  Image& handle = CreateImage(slideArea, "Handle", Color::White());
  handle.shape = ImageShape::kCircle;
  UiRect(handle.gameObject()).sizeDelta = vertical ? Vector2{0, 44} : Vector2{44, 0};
  slider.fillRect = &UiRect(fill.gameObject());
  slider.handleRect = &UiRect(handle.gameObject());
  slider.targetGraphic = &handle;
  slider.direction = direction;
  slider.minValue = minValue;
  slider.maxValue = maxValue;
  // The value goes in after the range, direction and rects, so it is not applied against the
  // slider's default limits.
  slider.SetValueWithoutNotify(value);
  return slider;
}

ScrollRect& CreateScrollView(GameObject& parent, std::string name, bool vertical) {
  Image& frame = CreatePanel(parent, std::move(name));
  GameObject& o = frame.gameObject();
  ScrollRect& scroll = o.AddComponent<ScrollRect>();
  GameObject& viewport = CreateUiObject(o, "Viewport");
  UiRect(viewport).Stretch(10, 10, 10, 10);
  // UiSystem limits both painting and raycasts below the viewport to this mask, so items scrolled
  // out of it are neither seen nor hit.
  viewport.AddComponent<RectMask>();
  // A clear hit area: drags between the items still move the list.
  viewport.AddComponent<Image>(Color::Clear());
  GameObject& content = CreateUiObject(viewport, "Content");
  RectTransform& c = UiRect(content);
  if (vertical) {
    // Anchors and pivot sit on the top edge, so a change in height moves only the bottom edge and
    // the list grows downwards. 600 is just a starting height.
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 1};
    c.sizeDelta = {0, 600};
  } else {
    // The same turned sideways: the right edge stays put and the content grows to the left, in
    // reading order.
    c.anchorMin = {1, 0};
    c.anchorMax = {1, 1};
    c.pivot = {1, 0.5f};
    c.sizeDelta = {600, 0};
  }
  scroll.content = &c;
  scroll.viewport = &UiRect(viewport);
  scroll.vertical = vertical;
  scroll.horizontal = !vertical;
  return scroll;
}

ColorPicker& CreateColorPicker(GameObject& parent, std::string name) {
  const Theme& theme = DefaultTheme();
  GameObject& o = CreateUiObject(parent, std::move(name));
  UiRect(o).sizeDelta = {560, 320};
  ColorPicker& picker = o.AddComponent<ColorPicker>();

  GameObject& squareObject = CreateUiObject(o, "Saturation Value");
  // Across the 560 units the square takes 0 to 320, the hue strip 350 to 406 and the result frame
  // 448 to 560. Widening one means moving the others.
  UiRect(squareObject).Place({0, 0.5f}, {0, 0}, {320, 320});
  auto& square = squareObject.AddComponent<SaturationValueSquare>();
  square.picker = &picker;
  Image& ring = CreateImage(squareObject, "Mark", Color::White());
  ring.shape = ImageShape::kCircle;
  // The mark lies over the square, so a press on it has to fall through for the square to get the
  // hit.
  ring.raycastTarget = false;
  UiRect(ring.gameObject()).sizeDelta = {30, 30};
  // An inset of 8 leaves a dark centre 14 wide in the white disc of 30, so the mark shows on light
  // and dark colours alike.
  Image& dot = CreateImage(ring.gameObject(), "Dot", {0.1f, 0.1f, 0.1f, 1});
  dot.shape = ImageShape::kCircle;
  dot.raycastTarget = false;
  UiRect(dot.gameObject()).Stretch(8, 8, 8, 8);

  GameObject& hueObject = CreateUiObject(o, "Hue");
  UiRect(hueObject).Place({0, 0.5f}, {350, 0}, {56, 320});
  auto& hue = hueObject.AddComponent<HueStrip>();
  hue.picker = &picker;
  Image& bar = CreateImage(hueObject, "Mark", Color::White());
  bar.shape = ImageShape::kRounded;
  bar.cornerRadius = 4;
  bar.raycastTarget = false;
  UiRect(bar.gameObject()).sizeDelta = {72, 10};

  Image& frame = CreateImage(o, "Result Frame", theme.track);
  frame.shape = ImageShape::kRounded;
  frame.cornerRadius = theme.corner;
  frame.raycastTarget = false;
  UiRect(frame.gameObject()).Place({1, 0.5f}, {0, 0}, {112, 112});
  Image& swatch = CreateImage(frame.gameObject(), "Result", Color::White());
  swatch.shape = ImageShape::kRounded;
  swatch.cornerRadius = theme.corner - 4;
  swatch.raycastTarget = false;
  UiRect(swatch.gameObject()).Stretch(8, 8, 8, 8);

  picker.result = &swatch;
  picker.hueStrip = &hue;
  picker.square = &square;
  picker.hueMark = &UiRect(bar.gameObject());
  picker.squareMark = &UiRect(ring.gameObject());
  // Comes after all five links above, so the picker already has its swatch and marks when it takes
  // its first colour.
  picker.SetColor(Color::White());
  return picker;
}

ModalPanel& CreateModal(GameObject& canvas, std::string name, Vector2 panelSize) {
  Image& backdrop = CreateImage(canvas, std::move(name), DefaultTheme().backdrop);
  GameObject& o = backdrop.gameObject();
  UiRect(o).Stretch();
  ModalPanel& modal = o.AddComponent<ModalPanel>();
  Image& panel = CreatePanel(o, "Panel");
  panel.color.a = 0.97f;
  UiRect(panel.gameObject()).sizeDelta = panelSize;
  // Turned off only once the tree is complete. Layout, painting and raycasts stop at an inactive
  // object, so the panel gets its screen rect in the first layout after it is shown.
  o.SetActive(false);
  return modal;
}

}  // namespace velorand::ui
