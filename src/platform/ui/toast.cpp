#include "platform/ui/toast.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_factory.h"

namespace velorand::ui {

namespace {

constexpr float kFadeSeconds = 0.2f;

// Every presenter that exists, in the order they were made: a toast can come in the middle of play,
// and looking the presenter up among the city's many thousand objects would hold up that frame.
std::vector<ToastPresenter*>& Presenters() {
  static std::vector<ToastPresenter*> presenters;
  return presenters;
}

// The first presenter of `world` on an active object, or null.
ToastPresenter* Find(const World& world) {
  for (ToastPresenter* p : Presenters())
    if (&p->world() == &world && !p->gameObject().destroyed() && p->gameObject().activeInHierarchy())
      return p;
  return nullptr;
}

ToastPresenter& Presenter(World& world) {
  if (ToastPresenter* p = Find(world)) return *p;
  // Above every other canvas; clicks pass through it.
  GameObject& canvas = CreateCanvas(world, "Toasts", 32000);
  world.DontDestroyOnLoad(canvas);
  return canvas.AddComponent<ToastPresenter>();
}

}  // namespace

void Toast::Show(std::string text, ToastLength length) {
  log::Info("toast: " + text);
  Presenter(World::Current())
      .Enqueue(std::move(text), length == ToastLength::kLong ? kLongSeconds : kShortSeconds);
}

std::string Toast::Showing() {
  if (!World::HasCurrent()) return {};
  auto* p = Find(World::Current());
  return p ? p->showing() : std::string();
}

ToastPresenter::ToastPresenter() {
  Presenters().push_back(this);
}

ToastPresenter::~ToastPresenter() {
  std::erase(Presenters(), this);
}

void ToastPresenter::Enqueue(std::string text, float seconds) {
  queue_.push_back({std::move(text), seconds});
  if (showing_.empty()) Step(0);
}

void ToastPresenter::Update() {
  Step(world().clock().unscaledDeltaTime);
}

void ToastPresenter::Step(float dt) {
  if (!bubble_) {
    Image& bubble = CreateImage(gameObject(), "Toast", {0.10f, 0.10f, 0.12f, 0.92f});
    bubble.shape = ImageShape::kRounded;
    bubble.cornerRadius = 36;
    bubble.raycastTarget = false;
    UiRect(bubble.gameObject()).Place({0.5f, 0}, {0, 120}, {900, 96});
    Label& label = CreateLabel(bubble.gameObject(), "Text", "", 38, TextDirection::kRightToLeft,
                               TextAnchor::kMiddleCenter);
    UiRect(label.gameObject()).Stretch(36, 8, 36, 8);
    bubble_ = &bubble.gameObject();
    label_ = &label;
  }
  if (!showing_.empty()) {
    shownFor_ += dt;
    if (shownFor_ >= showFor_) showing_.clear();
  }
  if (showing_.empty() && !queue_.empty()) {
    showing_ = std::move(queue_.front().text);
    showFor_ = queue_.front().seconds;
    queue_.pop_front();
    shownFor_ = 0;
    if (Label* l = label_.get()) {
      l->text = showing_;
      // The bubble grows with the text, up to most of the screen's width.
      Vector2 need = l->preferredSize();
      if (need.x > 0) UiRect(*bubble_).sizeDelta.x = std::clamp(need.x + 96, 320.0f, 1600.0f);
    }
  }
  if (GameObject* b = bubble_.get()) {
    b->SetActive(!showing_.empty());
    float fade = std::min({1.0f, shownFor_ / kFadeSeconds, (showFor_ - shownFor_) / kFadeSeconds});
    if (auto* img = b->GetComponent<Image>()) img->color.a = 0.92f * std::max(fade, 0.0f);
    if (Label* l = label_.get()) l->color.a = std::max(fade, 0.0f);
  }
}

}  // namespace velorand::ui
