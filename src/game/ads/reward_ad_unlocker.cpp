/*
 * Ties a rewarded ad to one item of the tuning panel. SelectAdFor records the item in AdIndex and
 * AdForWhat, and LoadReward then either goes on to ShowReward or asks the network for the ad
 * again. ShowReward reads both fields, so a choice has to come first.
 */
#include "game/ads/reward_ad_unlocker.h"

#include <array>

#include "platform/ads/rewarded_ads.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace velorand::game {

std::string_view AdForName(AdFor value) {
  // The names stand in the order of the enum, because its value is the index; a value outside it
  // gives an empty name.
  static constexpr std::array<std::string_view, kAdForCount> names{
      "AdFor_headlightcolor", "AdFor_headlightrandom", "AdFor_decal",      "AdFor_decalcolor",
      "AdFor_egzoz",          "AdFor_behindwindow",    "AdFor_bokselband", "AdFor_hood",
      "AdFor_roof",           "AdFor_policy",          "AdFor_siren",      "AdFor_neon",
      "AdFor_doodza",         "AdFor_doodzacolor",     "AdFor_emoji",      "AdFor_aviz"};
  const auto i = static_cast<size_t>(value);
  return i < names.size() ? names[i] : std::string_view{};
}

void RewardAdUnlocker::Start() {
  ads::RewardedAds& network = ads::Rewarded();
  network.Configure(appID);
  network.Prepare(rewardedPlacement);
}

void RewardAdUnlocker::SelectAdFor(int index) {
  AdIndex = index;
  // The panel counts from 1 and the enum from 0: index 3 becomes value 2, AdFor_decal.
  if (index >= 1 && index <= kAdForCount) AdForWhat = static_cast<AdFor>(index - 1);
}

void RewardAdUnlocker::LoadReward() {
  ads::RewardedAds& network = ads::Rewarded();
  if (network.IsLoaded(rewardedPlacement)) {
    ShowReward();
  } else {
    // Nothing here waits for the load, so the ad appears only on a later call.
    log::Info("Unlock ad not loaded yet; preparing it again");
    network.Configure(appID);
    network.Prepare(rewardedPlacement);
  }
}

void RewardAdUnlocker::ShowReward() {
  ads::RewardedAds& network = ads::Rewarded();
  // Checked again for direct callers: without a loaded ad, no marker is written and nothing is
  // unlocked.
  if (!network.IsLoaded(rewardedPlacement)) return;
  // Straight into the preference store, unencrypted: the marker is the network's record, not a save.
  const std::string marker(AdForName(AdForWhat));
  prefs::PlayerPrefs::SetInt(marker, 1);
  log::Info("Unlock ad started for " + marker + " (item " + std::to_string(AdIndex) + ")");
  if (Tuning) Tuning->DeactiveCustomizeLock(AdIndex);
  network.Configure(appID);
  network.Show(rewardedPlacement);
}

}  // namespace velorand::game
