// Our own rewarded-video network, needing no outside service. An ad "loads" after a few seconds of
// game time, the way a real network fetches a video, and may fail to: at a rate a test sets, or as
// the content server decides when a fill address is set (it answers "FILL" or "NOFILL" to
// "<fill address>?app=<id>&placement=<placement>"). A shown ad is our full-screen video panel
// (ad_video_panel.h): game time stops and the driving input rests until the player closes it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/ads/rewarded_ads.h"

namespace velorand::ads {

struct StandInSettings {
  float loadSeconds = 2.5f;  // game time from Prepare to loaded
  float videoSeconds = 6;    // the countdown before the close button appears
  double failRate = 0;       // share of loads that fail (0..1), drawn from the random stream "ads"
  std::string fillUrl;       // the server that decides each fill; empty: no server asked
};

class StandInNetwork : public RewardedAds {
 public:
  explicit StandInNetwork(World& world);
  // The settings every later stand-in starts with (the app sets the fill address once).
  static void SetDefaults(const StandInSettings& settings);
  static const StandInSettings& defaults();

  void Configure(const std::string& appId) override;
  void Prepare(const std::string& placement) override;
  bool IsLoaded(const std::string& placement) const override;
  void Show(const std::string& placement) override;
  bool showing() const override { return !shownPlacement_.empty(); }

  StandInSettings& settings() { return settings_; }
  const std::string& appId() const { return appId_; }
  // Delivers the queued events and finishes the loads whose time has come.
  void BeginFrame(World& world) override;
  // The panel's close button.
  void VideoClosed();

 private:
  enum class State { kIdle, kAsking, kLoading, kLoaded };
  struct Slot {
    State state = State::kIdle;
    double readyAt = 0;
    bool fails = false;
    long request = 0;
  };
  void Post(std::function<void()> event) { events_.push_back(std::move(event)); }
  void Fail(const std::string& placement, const std::string& why);

  StandInSettings settings_;
  std::string appId_;
  std::map<std::string, Slot> slots_;
  std::deque<std::function<void()>> events_;
  std::string shownPlacement_;
  float timeScaleBefore_ = 1;
};

}  // namespace velorand::ads
