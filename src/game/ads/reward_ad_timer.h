// The timed ads: once started with the network's identifiers, an ad is prepared, shown 10 s later,
// and 120 s after it closes (or after a show time that found no ad loaded) the next one is
// prepared. One next load and one show wait at a time: scheduling one replaces the one waiting, so
// a close never leaves two ads on their way.
#pragma once

#include <string>

#include "platform/ads/rewarded_ads.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace velorand::game {

class RewardAdTimer : public Component {
 public:
  // Built-in identifiers; the server's entry for this package replaces them before STARTAD.
  std::string appID = "velorand-stand-in-app";
  std::string rewardedPlacement = "velorand-timed-reward";
  bool listener = false;  // the network's events are listened to (from the first load step on)

  static constexpr float kShowDelay = 10;
  static constexpr float kNextAdDelay = 120;

  void STARTAD();
  void LoadStep();
  void Show();
  void Closed(const ads::RewardInfo& info);

  bool started() const { return started_; }
  int adsShown() const { return shown_; }

 private:
  Routine ShowAfter(float seconds);
  Routine LoadAfter(float seconds);
  void ScheduleNextLoad();
  RoutineHandle showRoutine_, loadRoutine_;
  bool started_ = false;
  int shown_ = 0;
};

}  // namespace velorand::game
