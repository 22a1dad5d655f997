#include "platform/ads/rewarded_ads.h"

#include <memory>

#include "platform/ads/stand_in_network.h"

namespace velorand::ads {

RewardedAds& Rewarded() {
  World& world = World::Current();
  if (RewardedAds* installed = world.FindSystem<RewardedAds>()) return *installed;
  return world.InstallSystem<RewardedAds>(std::make_unique<StandInNetwork>(world));
}

}  // namespace velorand::ads
