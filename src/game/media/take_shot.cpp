/*
 * Turns a key press or a call to Take into a saved picture through the CaptureShot coroutine. The
 * coroutine swaps the controls for the overlay, waits for the end of the frame, captures, and
 * saves one frame later. The screen is put back after a failed save too, and only then come the
 * toast and the callback. TakeShot ignores further requests until that callback clears busy_.
 */
#include "game/media/take_shot.h"

#include <ctime>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/ui/toast.h"

namespace velorand::game {

namespace {

bool CaptureWithGraphics(World& world, render::Image& out) {
  auto* graphics = world.FindSystem<render::Graphics>();
  return graphics && graphics->CaptureFrame(out);
}

int SecondOfMinute() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_sec may be 60 in a leap second; the remainder turns that into 0 and keeps the title within
  // 0-59.
  return local.tm_sec % 60;
}

}  // namespace

ScreenCapture& ScreenCaptureHook() {
  // One hook for the whole process: assigning through the returned reference changes the capture
  // for every later shot.
  static ScreenCapture hook = CaptureWithGraphics;
  return hook;
}

std::string ShotFailureToast(const SavedPicture& result) {
  if (result.diskFull) return "جا برای ذخیرهٔ عکس نیست: دیسک پر است";
  if (result.readOnly)
    return "عکس ذخیره نشد: پوشهٔ تصاویر فقط‌خواندنی است";
  return "عکس ذخیره نشد";
}

// The recipe is taken by value so that it lives in the coroutine across the waits; a reference
// could dangle once the caller returns.
Routine CaptureShot(Component& owner, ShotRecipe recipe, std::function<void(const SavedPicture&)> done) {
  if (recipe.show) recipe.show->SetActive(true);
  std::vector<bool> wasShown;
  for (auto& o : recipe.hide) {
    // Remembers which controls were on, so one that was already hidden is not switched on
    // afterwards. A null entry records false, which keeps the indexes of both lists in step.
    wasShown.push_back(o && o->activeSelf());
    if (o) o->SetActive(false);
  }
  co_await EndOfFrame();
  render::Image picture;
  bool captured = ScreenCaptureHook()(owner.gameObject().world(), picture);
  co_await NextFrame();
  SavedPicture result;
  if (captured) {
    result = SavePicture(picture, GameGalleryFolder(), PictureStamp(recipe.titlePrefix),
                         PictureTitle(recipe.titlePrefix, SecondOfMinute()));
    if (!result.ok) log::Warning("screenshot not saved: " + result.error);
  } else {
    result.error = "no picture to take: the game draws no window";
    log::Warning("screenshot not taken: " + result.error);
  }
  if (recipe.show) recipe.show->SetActive(false);
  for (size_t i = 0; i < recipe.hide.size(); ++i)
    if (recipe.hide[i] && wasShown[i]) recipe.hide[i]->SetActive(true);
  if (result.ok)
    ui::Toast::Show(recipe.toast, ui::ToastLength::kLong);
  else
    ui::Toast::Show(captured ? ShotFailureToast(result) : "عکس گرفتن فقط در پنجرهٔ بازی ممکن است");
  if (done) done(result);
}

void TakeShot::Update() {
  if (!ShotKey.empty() && Input::GetKeyDown(ShotKey)) Take();
}

void TakeShot::Take() {
  if (busy_) return;
  busy_ = true;
  ShotRecipe recipe{{LookDashboard, BackBtn, TakeShotIcon}, TopSpeedBrandShot, "Velorand_", Matn};
  StartRoutine(CaptureShot(*this, std::move(recipe), [self = Ref<TakeShot>(this)](const SavedPicture& r) {
    if (!self) return;
    self->last_ = r;
    self->busy_ = false;
  }));
}

}  // namespace velorand::game
