/*
 * Runs the timed ads as a chain of two waits. LoadStep prepares an ad and starts ShowAfter, which
 * ends in Show; the next LoadAfter, which leads back to LoadStep, starts when the ad closes or
 * when Show finds nothing loaded. STARTAD enters the chain and needs the identifiers set
 * beforehand, because it hands appID to the network.
 */
#include "game/ads/reward_ad_timer.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/engine/time.h"

namespace velorand::game {

namespace {

// " at 12.3 s" of game time: the log shows the schedule.
std::string At() {
  char text[32];
  std::snprintf(text, sizeof text, " at %.1f s", static_cast<double>(Time::time()));
  return text;
}

}  // namespace

void RewardAdTimer::STARTAD() {
  started_ = true;
  log::Info("Timed rewarded ads started" + At());
  ads::Rewarded().Configure(appID);
  LoadStep();
  // A load wait already runs beside the first ad. If that ad closes at 40 s, Closed replaces the
  // wait, and the next load comes at 160 s instead of 120 s.
  ScheduleNextLoad();
}

void RewardAdTimer::LoadStep() {
  ads::RewardedAds& network = ads::Rewarded();
  network.Prepare(rewardedPlacement);
  log::Info("Timed rewarded ad prepared" + At());
  // LoadStep runs once per ad, so without this flag each round would add another listener and one
  // close would be handled several times.
  if (!listener) {
    listener = true;
    // Errors are logged by the network; a loaded ad waits for its show time.
    network.onRewardedClosed.AddListener(*this, [this](const ads::RewardInfo& info) { Closed(info); });
  }
  StopRoutine(showRoutine_);
  showRoutine_ = StartRoutine(ShowAfter(kShowDelay));
}

void RewardAdTimer::Show() {
  ads::RewardedAds& network = ads::Rewarded();
  if (network.IsLoaded(rewardedPlacement)) {
    ++shown_;
    log::Info("Timed rewarded ad " + std::to_string(shown_) + " shown" + At());
    network.Show(rewardedPlacement);
  } else {
    log::Info("Timed rewarded ad not loaded at its show time" + At() + "; the next one is prepared in 120 s");
    ScheduleNextLoad();
  }
}

void RewardAdTimer::Closed(const ads::RewardInfo& info) {
  if (info.placement != rewardedPlacement) return;  // the tuning panel's ad
  log::Info("Timed rewarded ad closed" + At() + "; the next one is prepared in 120 s");
  ScheduleNextLoad();
}

void RewardAdTimer::ScheduleNextLoad() {
  StopRoutine(loadRoutine_);
  loadRoutine_ = StartRoutine(LoadAfter(kNextAdDelay));
}

Routine RewardAdTimer::ShowAfter(float seconds) {
  co_await Seconds(seconds);
  Show();
}

Routine RewardAdTimer::LoadAfter(float seconds) {
  co_await Seconds(seconds);
  LoadStep();
}

}  // namespace velorand::game
