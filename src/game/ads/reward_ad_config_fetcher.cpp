/*
 * Loads a reward list over HTTP and hands one entry to the ad timer. Start fills in empty
 * settings, sends the first request and arms a repeating retry; Finished handles the answer. A
 * failed, malformed or empty answer leaves isLoaded false, so a later tick asks again. The first
 * good list ends the retries, even when no entry suits the package.
 */
#include "game/ads/reward_ad_config_fetcher.h"

#include "game/ads/ad_log_texts.h"
#include "platform/core/log.h"
#include "platform/net/net_system.h"
#include "platform/net/server_address.h"

#ifndef VELORAND_PACKAGE_NAME
#define VELORAND_PACKAGE_NAME "com.velorand.game"
#endif

namespace velorand::game {

std::string RewardAdConfigFetcher::RunningPackage() {
  return VELORAND_PACKAGE_NAME;
}

void RewardAdConfigFetcher::Start() {
  if (jsonURL.empty()) jsonURL = net::ServerUrl("Ads/" + scriptName);
  if (packageName.empty()) packageName = RunningPackage();
  LoadJson();
  InvokeRepeating([this] { TryLoadIfNotLoaded(); }, kRetrySeconds, kRetrySeconds);
}

void RewardAdConfigFetcher::OnDestroy() {
  // The request's handler must not outlive the component.
  if (request_ && World::HasCurrent()) net::Web().Cancel(request_);
  request_ = 0;
}

void RewardAdConfigFetcher::TryLoadIfNotLoaded() {
  if (isLoaded) return;
  log::Info(ad_log::kRetry);
  LoadJson();
}

void RewardAdConfigFetcher::LoadJson() {
  // One request at a time: a slow answer is waited for rather than doubled.
  if (request_ && net::Web().IsActive(request_)) return;
  request_ = net::Web().PostFormBody(
      jsonURL, "NULL",
      [self = Ref(*this)](const net::Response& response) {
        if (self) self->Finished(response);
      },
      kMaxRewardBodyBytes);
}

void RewardAdConfigFetcher::Finished(const net::Response& response) {
  // Cleared before any of the returns below, so no path keeps the id of a finished request.
  request_ = 0;
  if (!response.ok) {
    log::Error(std::string(ad_log::kDownloadFailed) +
               (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error));
    return;
  }
  std::optional<RewardList> list = ParseRewardList(response.body);
  if (!list || list->rewards.empty()) {
    log::Error(ad_log::kBadFormat);
    return;
  }
  rewards = std::move(list->rewards);
  // Must be set before GetRewardForPackage is called below, which returns empty texts while it is
  // false.
  isLoaded = true;
  CancelInvoke();
  log::Info(ad_log::kLoaded);
  auto [appId, placement] = GetRewardForPackage(packageName);
  if (!appId.empty() && !placement.empty() && _rewardAdTimer) {
    _rewardAdTimer->appID = appId;
    _rewardAdTimer->rewardedPlacement = placement;
    _rewardAdTimer->STARTAD();
  } else {
    log::Warning(ad_log::kNoSuitableReward);
  }
}

std::pair<std::string, std::string> RewardAdConfigFetcher::GetRewardForPackage(const std::string& name) {
  if (!isLoaded) {
    log::Warning(ad_log::kNotLoadedYet);
    return {};
  }
  // The name must match exactly, and with duplicate ids the earliest entry wins.
  for (const RewardData& r : rewards)
    if (r.id == name) return {r.AppID, r.RewardID};
  log::Warning(std::string(ad_log::kNoRewardForPackage) + name + ad_log::kNotFoundEnd);
  return {};
}

}  // namespace velorand::game
