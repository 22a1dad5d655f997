#include "content/scenes/scene_ads.h"

#include <array>
#include <string>

#include "content/scenes/scene_kit.h"
#include "game/ads/reward_ad_config_fetcher.h"
#include "game/ads/reward_ad_timer.h"
#include "game/ads/reward_ad_unlocker.h"

namespace velorand::content {

void BuildCityTimedAds(World& world) {
  GameObject& o = world.CreateObject("RewardedAds");
  auto& timer = o.AddComponent<game::RewardAdTimer>();
  o.AddComponent<game::RewardAdConfigFetcher>()._rewardAdTimer = &timer;
}

void AddCustomizeAdButtons(game::TuningHandler& tuning) {
  // The categories of the ad items 1 to 16, in the order of their markers.
  static constexpr std::array<const char*, game::kAdForCount> kCategories{
      "HeadLightColor", "HeadLightTimer", "Decal",          "DecalColor",  "Egzoz",       "BehindWindow",
      "BokselBand",     "Hood",           "Roof",           "PolicyLight", "PolicySiren", "NeonLight",
      "InstallDoodza",  "DoodzaColor",    "EmojiDashboard", "AvizAyneh"};
  // On the panel itself: the network is asked for an ad when the player first opens the panel, not
  // by every scene that holds it.
  GameObject& host = tuning.CustomizePanel ? *tuning.CustomizePanel : tuning.gameObject();
  auto& unlocker = host.AddComponent<game::RewardAdUnlocker>();
  unlocker.Tuning = &tuning;
  const std::vector<game::TuningHandler::Category> categories = tuning.Categories();
  for (int index = 1; index <= game::kAdForCount; ++index) {
    const std::string name = kCategories[index - 1];
    for (const game::TuningHandler::Category& c : categories) {
      if (name != c.name || !*c.panel) continue;
      PlacedButton(**c.panel, "AdButton" + name, "▶ رایگان با دیدن تبلیغ", {0.5f, 0}, {0, 150}, {420, 90},
                   [u = Ref(unlocker), index] {
                     if (!u) return;
                     u->SelectAdFor(index);
                     u->LoadReward();
                   });
    }
  }
}

}  // namespace velorand::content
