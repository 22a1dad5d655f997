/*
 * Keeps one banner in step with whether the preference store can save. Install returns the world's
 * existing notice or makes one on a lasting canvas; Build creates the banner, and Update then
 * polls the store and switches the banner when the answer changes.
 */
#include "game/shell/save_notice.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"

namespace velorand::game {

SaveNotice& SaveNotice::Install(World& world) {
  for (SaveNotice* notice : world.FindObjectsOfType<SaveNotice>())
    return *notice;
  // Just under the toasts, above every scene's own interface; clicks pass through it.
  GameObject& canvas = ui::CreateCanvas(world, "SaveNotice", 31999);
  world.DontDestroyOnLoad(canvas);
  SaveNotice& notice = canvas.AddComponent<SaveNotice>();
  notice.Build();
  // Settles the banner at once, so showing() is already right when Install returns.
  notice.Update();
  return notice;
}

void SaveNotice::Build() {
  ui::Image& banner = ui::CreateImage(gameObject(), "Banner", {0.55f, 0.12f, 0.10f, 0.90f});
  banner.shape = ui::ImageShape::kRounded;
  banner.cornerRadius = 10;
  banner.raycastTarget = false;
  ui::Label& label = ui::CreateLabel(banner.gameObject(), "Text", std::string(kText), 24,
                                     ui::TextDirection::kRightToLeft, ui::TextAnchor::kMiddleCenter);
  ui::UiRect(label.gameObject()).Stretch(20, 2, 20, 2);
  // A thin strip at the very top edge, clear of the scenes' own top rows of buttons.
  const float width = std::clamp(label.preferredSize().x + 56, 420.0f, 1400.0f);
  ui::UiRect(banner.gameObject()).Place({0.5f, 1}, {0, -17}, {width, 34});
  banner_ = &banner.gameObject();
  // Starts hidden, so the first Update logs only if saving is impossible.
  banner_->SetActive(false);
}

bool SaveNotice::showing() const {
  return banner_ && banner_->activeSelf();
}

void SaveNotice::Update() {
  // Without a store there is nothing to report, and the banner stays hidden.
  const prefs::PreferenceStore* store = prefs::PreferenceStore::FindCurrent();
  const bool show = store && !store->canSave();
  // Acting only on a change gives one log line per switch instead of one per frame.
  if (!banner_ || show == banner_->activeSelf()) return;
  banner_->SetActive(show);
  log::Info(show ? "notice: " + std::string(kText)
                 : std::string("notice hidden: the progress is saved again"));
}

}  // namespace velorand::game
