#include "platform/ads/ad_video_panel.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/modal.h"
#include "platform/ui/ui_factory.h"

namespace velorand::ads {

namespace {

// Open looks the panel up by this same name, so building and finding must share it.
constexpr const char* kPanelName = "RewardedVideo";

AdVideoPanel& Build(World& world) {
  // Its own canvas above every scene's, so nothing of the scene draws over the video.
  GameObject& canvas = ui::CreateCanvas(world, "RewardedVideoCanvas", 1000);
  // Keeps the canvas across scene changes, so a later Open need not depend on the scene that built
  // it.
  world.DontDestroyOnLoad(canvas);
  GameObject& o = ui::CreateUiObject(canvas, kPanelName);
  ui::UiRect(o).Stretch();
  o.AddComponent<ui::ModalBackdrop>(Color{0.02f, 0.02f, 0.05f, 1});
  o.AddComponent<ui::Modal>();
  auto& panel = o.AddComponent<AdVideoPanel>();

  ui::Image& card = ui::CreatePanel(o, "Card");
  card.color = {0.95f, 0.45f, 0.15f, 1};
  card.raycastTarget = false;
  ui::UiRect(card.gameObject()).Place({0.5f, 0.5f}, {0, 40}, {900, 520});
  panel.Card = &card;
  ui::Label& title = ui::CreateLabel(card.gameObject(), "Title", "ولوراند: شهر مال توست!", 64,
                                     ui::TextDirection::kRightToLeft, ui::TextAnchor::kMiddleCenter);
  ui::UiRect(title.gameObject()).Place({0.5f, 0.5f}, {0, 90}, {860, 120});
  ui::Label& line = ui::CreateLabel(card.gameObject(), "Line", "ویدیوی تبلیغاتی", 40,
                                    ui::TextDirection::kRightToLeft, ui::TextAnchor::kMiddleCenter);
  ui::UiRect(line.gameObject()).Place({0.5f, 0.5f}, {0, -40}, {860, 80});

  // A progress bar under the card, as a video player shows one; it fills from the right.
  ui::Image& track = ui::CreateImage(o, "ProgressTrack", ui::DefaultTheme().track);
  track.raycastTarget = false;
  ui::UiRect(track.gameObject()).Place({0.5f, 0.5f}, {0, -265}, {900, 16});
  ui::Image& progress = ui::CreateImage(track.gameObject(), "Progress", ui::DefaultTheme().accent);
  progress.raycastTarget = false;
  progress.type = ui::ImageType::kFilled;
  progress.fillMethod = ui::FillMethod::kHorizontal;
  progress.fillOrigin = 1;
  progress.fillAmount = 0;
  ui::UiRect(progress.gameObject()).Stretch();
  panel.Progress = &progress;

  ui::Label& countdown =
      ui::CreateLabel(o, "Countdown", "", 44, ui::TextDirection::kRightToLeft, ui::TextAnchor::kMiddleCenter);
  ui::UiRect(countdown.gameObject()).Place({0.5f, 0}, {0, 120}, {1000, 80});
  panel.Countdown = &countdown;

  ui::Button& close = ui::CreateButton(o, "CloseAdButton", "بستن");
  ui::UiRect(close.gameObject()).Place({0, 1}, {150, -80}, {220, 90});
  // Holds a Ref and tests it at the click, rather than trusting a bare reference to the panel.
  close.onClick.AddListener(panel, [p = Ref(panel)] {
    if (p) p->Close();
  });
  panel.CloseButton = &close;

  auto& jingle = o.AddComponent<audio::AudioSource>();
  // Open starts the jingle itself on each showing.
  jingle.playOnAwake = false;
  jingle.SetClip(
      audio::synth::HornTune({{523, 0.15f}, {659, 0.15f}, {784, 0.15f}, {0, 0.05f}, {1047, 0.35f}}, 0.35f));
  // Built hidden; Open switches it on after setting the times and the callback.
  o.SetActive(false);
  return panel;
}

}  // namespace

std::string PersianDigits(int value) {
  const std::string ascii = std::to_string(value);
  std::string out;
  for (char c : ascii) {
    // Anything but a digit, such as a minus sign, passes through unchanged.
    if (c < '0' || c > '9') {
      out += c;
      continue;
    }
    // U+06F0 + digit, in UTF-8.
    const int cp = 0x06F0 + (c - '0');
    // These code points take two bytes: the top bits go in the first and the low six in the
    // second. For 5, U+06F5 becomes DB B5.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Opening again while a video still runs restarts it and replaces the earlier callback, which is
// then not called.
AdVideoPanel& AdVideoPanel::Open(World& world, float seconds, std::function<void()> closed) {
  GameObject* existing = world.Find(kPanelName);
  AdVideoPanel* panel = existing ? existing->GetComponent<AdVideoPanel>() : nullptr;
  if (!panel) panel = &Build(world);
  panel->remaining = seconds;
  panel->length = seconds;
  panel->shownFor_ = 0;
  panel->closed = std::move(closed);
  // The button may still be showing from the last run.
  if (panel->CloseButton) panel->CloseButton->gameObject().SetActive(false);
  panel->gameObject().SetActive(true);
  panel->transform().SetAsLastSibling();
  if (auto* jingle = panel->gameObject().GetComponent<audio::AudioSource>()) jingle->Play();
  // Fills the bar and countdown at once, so the last run's values are not shown. With a length of
  // 0 or less, this already reveals the close button.
  panel->Update();
  return *panel;
}

void AdVideoPanel::Update() {
  // Unscaled time keeps the video running while the game's time scale is 0.
  const float dt = Time::unscaledDeltaTime();
  shownFor_ += dt;
  remaining = std::max(0.0f, remaining - dt);
  if (Card) {
    // The card breathes and its colour drifts round the wheel: a video that plays.
    const float pulse = 1 + 0.06f * std::sin(shownFor_ * 4);
    Card->transform().SetLocalScale({pulse, pulse, 1});
    const float h = shownFor_ * 0.7f;
    // The three waves are about a third of a turn apart, so the channels peak one after another.
    Card->color = {0.6f + 0.35f * std::sin(h), 0.45f + 0.3f * std::sin(h + 2.1f),
                   0.5f + 0.35f * std::sin(h + 4.2f), 1};
  }
  // With 10 s in all and 2.5 s left the bar stands at 0.75. A zero length shows it full and avoids
  // dividing by zero.
  if (Progress) Progress->fillAmount = length > 0 ? 1 - remaining / length : 1;
  const bool done = remaining <= 0;
  // Rounding up means 4.2 s left reads as 5, and the count does not show 0 before the closing
  // message replaces it.
  if (Countdown)
    Countdown->text = done ? std::string("جایزه‌ات آماده است. می‌توانی ببندی.")
                           : PersianDigits(static_cast<int>(std::ceil(remaining))) + " ثانیه تا پایان ویدیو";
  if (CloseButton && done && !CloseButton->gameObject().activeSelf())
    CloseButton->gameObject().SetActive(true);
}

void AdVideoPanel::Close() {
  if (remaining > 0) return;  // the button is hidden until then; a script's press waits too
  gameObject().SetActive(false);
  // The callback is moved out and the member cleared before the call, because the callback may
  // Open the panel again and set a new one; clearing afterwards would wipe that. It also means
  // each callback runs at most once.
  if (auto fn = std::move(closed)) {
    closed = nullptr;
    fn();
  }
}

}  // namespace velorand::ads
