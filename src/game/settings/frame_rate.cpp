#include "game/settings/frame_rate.h"

#include <cmath>

#include "game/settings/setting_values.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"

namespace velorand::game {

// ----------------------------------------------------------------------------------------- FPS_GUI

std::string FPS_GUI::FrameRateText(float framesPerSecond) {
  // nearbyint rounds in the default mode: to nearest, halves to even (59.5 -> 60, 58.5 -> 58).
  const double rounded =
      std::isfinite(framesPerSecond) ? std::nearbyint(static_cast<double>(framesPerSecond)) : 0;
  return "FPS : " + std::to_string(static_cast<long long>(rounded));
}

void FPS_GUI::Start() {
  guiDepth = 2;
  StartRoutine(Measure());
}

Routine FPS_GUI::Measure() {
  while (true) {
    // Waits of real time: at time scale 0 a wait of game time would never end, and the counter would
    // hold its last rate through the whole pause.
    if (Time::timeScale() != 1) {
      label = kPaused;
      co_await SecondsRealtime(0.5f);
      continue;
    }
    co_await SecondsRealtime(0.1f);
    const float delta = Time::unscaledDeltaTime();
    count = delta > 0 ? 1.0f / delta : 0.0f;
    label = FrameRateText(count);
    co_await SecondsRealtime(0.5f);
  }
}

void FPS_GUI::OnGUI() {
  const float w = static_cast<float>(render::Screen::width()),
              h = static_cast<float>(render::Screen::height());
  ui::gui::Style style;
  style.fontSize = 25;
  style.color = {0, 0, 0, 1};
  ui::gui::Label(Rect{w - 120, h - 50, w, h}, label, style);
}

// ------------------------------------------------------------------------------- PixelQualityScale

void PixelQualityScale::Start() {
  using prefs::PlayerPrefs;
  if (PlayerPrefs::HasKey("screenresolutionWid") && PlayerPrefs::HasKey("screenresolutionHi")) return;
  PlayerPrefs::SetInt("screenresolutionWid", render::Screen::width());
  PlayerPrefs::SetInt("screenresolutionHi", render::Screen::height());
}

// ---------------------------------------------------------------------------- TpsCameraViewSetting

void TpsCameraViewSetting::Start() {
  if (auto* camera = gameObject().GetComponent<render::Camera>()) camera->farClipPlane = StoredViewDistance();
}

}  // namespace velorand::game
