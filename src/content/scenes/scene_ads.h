// The rewarded ads of the scenes: the city's timed ads, fed by the identifiers from the server, and
// the customization panel's ad buttons beside the items a video unlocks.
#pragma once

#include "game/customization/tuning_handler.h"
#include "platform/engine/world.h"

namespace velorand::content {

// An object "RewardedAds" with the identifier fetcher and the timed flow it starts.
void BuildCityTimedAds(World& world);

// The unlock flow on the panel's object, and an ad button ("AdButton" + category name)
// in each category panel a video unlocks.
void AddCustomizeAdButtons(game::TuningHandler& tuning);

}  // namespace velorand::content
