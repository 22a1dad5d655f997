// The tuning panel's rewarded ads: the player picks an item offered for an ad (SelectAdFor), the ad
// is shown for it (LoadReward), and the item is unlocked as the video starts: the marker
// "AdFor_<item>" is set to 1 in the preference store and the panel unlocks the item on show.
#pragma once

#include <string>
#include <string_view>

#include "game/customization/tuning_handler.h"
#include "platform/engine/component.h"

namespace velorand::game {

enum class AdFor {
  AdFor_headlightcolor,
  AdFor_headlightrandom,
  AdFor_decal,
  AdFor_decalcolor,
  AdFor_egzoz,
  AdFor_behindwindow,
  AdFor_bokselband,
  AdFor_hood,
  AdFor_roof,
  AdFor_policy,
  AdFor_siren,
  AdFor_neon,
  AdFor_doodza,
  AdFor_doodzacolor,
  AdFor_emoji,
  AdFor_aviz,
};
inline constexpr int kAdForCount = 16;
// "AdFor_decal" for AdFor_decal: the name the marker is stored under.
std::string_view AdForName(AdFor value);

class RewardAdUnlocker : public Component {
 public:
  // The unlock flow's own identifiers (settings, not from the server).
  std::string appID = "velorand-stand-in-app";
  std::string rewardedPlacement = "velorand-unlock-reward";
  int AdIndex = 0;
  Ref<TuningHandler> Tuning;
  AdFor AdForWhat = AdFor::AdFor_headlightcolor;

  void Start() override;
  // 1 to 16 choose an item; any other number keeps the one chosen before.
  void SelectAdFor(int index);
  void LoadReward();
  void ShowReward();
};

}  // namespace velorand::game
