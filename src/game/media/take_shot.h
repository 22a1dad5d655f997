// TakeShot: the camera button. The shot shows the game's brand and not the camera controls; it is
// saved to the pictures folder and a toast says so, or says why not (no window, a full disk, a folder
// that cannot be written).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/media/picture_saver.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"
#include "platform/render/texture.h"

namespace velorand::game {

// Draws the world as it is now and reads the picture back; false headless. Tests replace it.
using ScreenCapture = std::function<bool(World& world, render::Image& out)>;
ScreenCapture& ScreenCaptureHook();

// What a shot needs: the controls to hide, the overlay to show, the title and the toast.
struct ShotRecipe {
  std::vector<Ref<GameObject>> hide;
  Ref<GameObject> show;
  std::string titlePrefix;
  std::string toast;
};

// The capture routine shared by the camera button and the selfie shutter. `done`, when set, hears
// the result once the controls are back.
Routine CaptureShot(Component& owner, ShotRecipe recipe, std::function<void(const SavedPicture&)> done);

class TakeShot : public Component {
 public:
  Ref<GameObject> TopSpeedBrandShot;                     // shown only while the shot is taken
  Ref<GameObject> LookDashboard, BackBtn, TakeShotIcon;  // hidden while the shot is taken
  std::string Matn = "عکس در پوشهٔ تصاویر ذخیره شد";      // the confirmation toast

  // A key that takes the shot too (empty: none). One TakeShot in a scene listens to it.
  std::string ShotKey = "F12";

  void Take();
  void Update() override;
  bool busy() const { return busy_; }
  const SavedPicture& lastSaved() const { return last_; }

 private:
  bool busy_ = false;
  SavedPicture last_;
};

// The toast for a failed save.
std::string ShotFailureToast(const SavedPicture& result);

}  // namespace velorand::game
