/*
 * Wraps the interface factory calls in helpers that create a piece, place it at an anchor of its
 * parent and return it for further changes, and sets up a sun for small stages. Panels and notices
 * are finished first and switched on or off last, so a builder can fill a hidden window through
 * the returned reference.
 */
#include "content/scenes/scene_kit.h"

#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/ui/modal.h"

namespace velorand::content {

ui::Button& PlacedButton(GameObject& parent, std::string name, std::string text, Vector2 anchor,
                         Vector2 position, Vector2 size, std::function<void()> onClick) {
  ui::Button& b = ui::CreateButton(parent, std::move(name), std::move(text));
  ui::UiRect(b.gameObject()).Place(anchor, position, size);
  // An empty action adds no listener, as calling an empty std::function throws. The settings rows
  // rely on this to create buttons without an action.
  if (onClick) b.onClick.AddListener(std::move(onClick));
  return b;
}

ui::Label& PlacedLabel(GameObject& parent, std::string name, std::string text, float fontSize, Vector2 anchor,
                       Vector2 position, Vector2 size, ui::TextAnchor alignment) {
  // Text runs right to left here; callers that show Latin text or key names change the label's
  // direction afterwards.
  ui::Label& l = ui::CreateLabel(parent, std::move(name), std::move(text), fontSize,
                                 ui::TextDirection::kRightToLeft, alignment);
  ui::UiRect(l.gameObject()).Place(anchor, position, size);
  return l;
}

ui::Image& CentredPanel(GameObject& parent, std::string name, Vector2 size, bool shown) {
  // The backdrop first, so that it is drawn under the panel and takes the clicks that miss it.
  GameObject& o = ui::CreateUiObject(parent, std::move(name));
  o.AddComponent<ui::ModalBackdrop>(ui::DefaultTheme().backdrop);
  const ui::Theme& theme = ui::DefaultTheme();
  // Takes the theme's colour but replaces its alpha with 0.97. The image shares its object with
  // the backdrop, so hiding that object hides both.
  ui::Image& p = o.AddComponent<ui::Image>(Color{theme.panel.r, theme.panel.g, theme.panel.b, 0.97f});
  p.shape = ui::ImageShape::kRounded;
  p.cornerRadius = theme.corner * 1.5f;
  ui::UiRect(o).Place({0.5f, 0.5f}, {0, 0}, size);
  o.AddComponent<ui::Modal>();
  p.gameObject().SetActive(shown);
  return p;
}

ui::Image& NoticePanel(GameObject& parent, std::string name, Vector2 size, Color color) {
  ui::Image& p = ui::CreatePanel(parent, std::move(name));
  p.color = color;
  p.raycastTarget = false;  // a notice never stands in the way of a click
  ui::UiRect(p.gameObject()).Place({0.5f, 0.5f}, {0, 0}, size);
  p.gameObject().SetActive(false);
  return p;
}

std::function<void()> HideAction(GameObject& object) {
  return [target = Ref<GameObject>(object)] { SetActive(target, false); };
}

ui::Image& FullScreen(GameObject& parent, std::string name, Color color) {
  ui::Image& i = ui::CreateImage(parent, std::move(name), color);
  ui::UiRect(i.gameObject()).Stretch();
  return i;
}

render::Light& PlaceSun(World& world, const render::Environment& look) {
  render::Graphics::Current().ApplyEnvironment(look);
  GameObject& sun = world.CreateObject("Sun");
  // The light takes its angles from the same environment that was just applied, so the shadows
  // agree with the sun of that look.
  sun.transform().SetEulerAngles(look.sunEuler);
  auto& light = sun.AddComponent<render::Light>();
  light.type = render::LightType::kDirectional;
  light.shadows = true;
  return light;
}

}  // namespace velorand::content
