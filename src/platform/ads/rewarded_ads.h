// Rewarded video ads, shaped like an ad network's SDK: configure with the network's application id,
// prepare an ad for a placement, ask whether it is loaded, show it. Three events tell what happened:
// an error, a placement's ad loaded, a shown ad closed. Every event arrives on the main thread at the
// start of a frame, never from inside the call that caused it, as a real SDK posts them back.
//
// The desktop build runs our stand-in network (stand_in_network.h); a phone build installs its SDK
// wrapper under this interface with World::InstallSystem<RewardedAds>, and nothing above changes.
#pragma once

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/world.h"

namespace velorand::ads {

// What a closed ad reports: its placement, and whether it was watched to the end.
struct RewardInfo {
  std::string placement;
  bool completed = false;
};

class RewardedAds : public WorldSystem {
 public:
  // Sets the network's application id. Prepare before it reports an error.
  virtual void Configure(const std::string& appId) = 0;
  // Starts loading an ad for the placement; nothing when one is loading or loaded already.
  virtual void Prepare(const std::string& placement) = 0;
  virtual bool IsLoaded(const std::string& placement) const = 0;
  // Shows the placement's ad when it is loaded (the ad is used up); otherwise nothing happens.
  virtual void Show(const std::string& placement) = 0;
  // True while an ad covers the screen.
  virtual bool showing() const = 0;

  // The listener's three events. Bind each handler to its owner (AddListener(*this, ...)).
  Event<const std::string&> onError;           // a message for the log
  Event<const std::string&> onRewardedLoaded;  // the placement
  Event<const RewardInfo&> onRewardedClosed;   // once per shown ad
};

// The current world's network: the one installed, or else our stand-in (made on first use).
RewardedAds& Rewarded();

}  // namespace velorand::ads
