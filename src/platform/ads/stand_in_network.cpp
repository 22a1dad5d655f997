/*
 * Runs each placement through a small state machine: Prepare takes its slot from idle to loading,
 * by way of a server's answer when a fill address is set, and BeginFrame turns a due load into a
 * loaded ad or a failure. Show uses up the loaded ad, freezes game time and opens the video panel,
 * whose close callback restores the time scale. Listeners are called only from BeginFrame, which
 * runs what the other methods have queued.
 */
#include "platform/ads/stand_in_network.h"

#include <algorithm>
#include <cctype>

#include "platform/ads/ad_video_panel.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/time.h"
#include "platform/net/net_system.h"
#include "platform/net/server_address.h"

namespace velorand::ads {

namespace {

// Built on first use. Each network copies it when constructed, so a later SetDefaults leaves
// running networks as they are.
StandInSettings& Defaults() {
  static StandInSettings settings;
  return settings;
}

}  // namespace

StandInNetwork::StandInNetwork(World&) : settings_(Defaults()) {}

void StandInNetwork::SetDefaults(const StandInSettings& settings) {
  Defaults() = settings;
}

const StandInSettings& StandInNetwork::defaults() {
  return Defaults();
}

void StandInNetwork::Configure(const std::string& appId) {
  if (appId == appId_) return;
  appId_ = appId;
  log::Info("Ads: the network is configured with application id " + appId);
}

void StandInNetwork::Fail(const std::string& placement, const std::string& why) {
  // Back to idle, so the placement can be prepared again.
  slots_[placement].state = State::kIdle;
  Post([this, why] { onError.Invoke(why); });
}

void StandInNetwork::Prepare(const std::string& placement) {
  if (appId_.empty()) {
    Post([this] { onError.Invoke("the network is not configured"); });
    return;
  }
  Slot& slot = slots_[placement];
  if (slot.state != State::kIdle) return;
  // Drawn once per load and kept until the load is due, also when a server is asked. At rate 0 no
  // random number is used up.
  slot.fails = settings_.failRate > 0 && Random::Value("ads") < settings_.failRate;
  if (settings_.fillUrl.empty()) {
    slot.state = State::kLoading;
    slot.readyAt = Time::time() + settings_.loadSeconds;
    return;
  }
  // The server decides whether this load fills; the video then takes its load time.
  slot.state = State::kAsking;
  const std::string url =
      settings_.fillUrl + "?app=" + net::QueryValue(appId_) + "&placement=" + net::QueryValue(placement);
  slot.request = net::Web().Get(
      url,
      [this, placement](const net::Response& response) {
        // The slot is looked up afresh because the answer comes later; one that no longer finds it
        // asking is dropped.
        auto it = slots_.find(placement);
        if (it == slots_.end() || it->second.state != State::kAsking) return;
        // The body must begin with "FILL": "NOFILL" holds the word too, but at position 2, so it
        // counts as a refusal.
        if (!response.ok) {
          Fail(placement, "no answer from the ad server: " + response.error);
        } else if (response.body.rfind("FILL", 0) != 0) {
          Fail(placement, "no ad to show for " + placement);
        } else {
          it->second.state = State::kLoading;
          it->second.readyAt = Time::time() + settings_.loadSeconds;
        }
      },
      64);
}

bool StandInNetwork::IsLoaded(const std::string& placement) const {
  auto it = slots_.find(placement);
  return it != slots_.end() && it->second.state == State::kLoaded;
}

void StandInNetwork::Show(const std::string& placement) {
  // Refusing a second ad also protects timeScaleBefore_, which would otherwise save the 0 set by
  // the first.
  if (!IsLoaded(placement) || showing()) return;
  slots_[placement].state = State::kIdle;  // a shown ad is used up
  shownPlacement_ = placement;
  timeScaleBefore_ = Time::timeScale();
  Time::SetTimeScale(0);
  log::Info("Ads: showing a rewarded video for " + placement);
  AdVideoPanel::Open(World::Current(), settings_.videoSeconds, [this] { VideoClosed(); });
}

void StandInNetwork::VideoClosed() {
  if (!showing()) return;
  // Copied before the clear, which is what makes showing() false and a repeated close harmless.
  RewardInfo info{shownPlacement_, true};
  shownPlacement_.clear();
  Time::SetTimeScale(timeScaleBefore_);
  Post([this, info] { onRewardedClosed.Invoke(info); });
}

void StandInNetwork::BeginFrame(World&) {
  const double now = Time::time();
  for (auto& [placement, slot] : slots_) {
    // Due times are in game time: prepared at 10 s with 2.5 s to load, an ad is ready at 12.5 s,
    // and the wait stands still while a video freezes the clock.
    if (slot.state != State::kLoading || now < slot.readyAt) continue;
    if (slot.fails) {
      Fail(placement, "the ad for " + placement + " failed to load");
    } else {
      slot.state = State::kLoaded;
      Post([this, p = placement] { onRewardedLoaded.Invoke(p); });
    }
  }
  // Events posted while these run wait for the next frame.
  std::deque<std::function<void()>> due;
  // Swapped after the loop above, so a load that finishes now is announced in this same call.
  due.swap(events_);
  for (auto& event : due)
    event();
}

}  // namespace velorand::ads
