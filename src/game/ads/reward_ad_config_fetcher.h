// Fetches the ad identifiers for this build from the game's web server and, once they arrive, starts
// the timed ads with the entry of the running package. A form POST of "NULL" to the server's "Ads/"
// script, tried at start and every 30 s until a list with at least one entry has arrived.
#pragma once

#include <string>
#include <utility>

#include "game/ads/reward_ad_timer.h"
#include "game/ads/reward_list.h"
#include "platform/engine/component.h"
#include "platform/net/http_client.h"

namespace velorand::game {

class RewardAdConfigFetcher : public Component {
 public:
  Ref<RewardAdTimer> _rewardAdTimer;
  // The server's base address followed by "Ads/" and the script; set from the settings at start
  // when left empty.
  std::string jsonURL;
  std::string scriptName = "rewards.php";
  // The package whose entry configures the timed ads.
  std::string packageName;
  std::vector<RewardData> rewards;
  bool isLoaded = false;

  static constexpr float kRetrySeconds = 30;
  // The running application's package name (a build setting).
  static std::string RunningPackage();

  void Start() override;
  void OnDestroy() override;
  void TryLoadIfNotLoaded();
  void LoadJson();
  // (AppID, RewardID) of the first entry for the package, or two empty texts.
  std::pair<std::string, std::string> GetRewardForPackage(const std::string& packageName);

  // Handles a finished request (also what a test feeds).
  void Finished(const net::Response& response);

 private:
  net::RequestId request_ = 0;
};

}  // namespace velorand::game
