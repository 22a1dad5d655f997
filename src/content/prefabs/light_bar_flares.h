// The flashing part of a car's police light bars: each bar model gets a red and a blue flare (a bright
// lens glow with a coloured point light) where its red and blue lamps sit, and the PolicyLight that
// alternates them. The flares start hidden; the bars keep out of ray casts.
#pragma once

#include "platform/engine/game_object.h"

namespace velorand::content {

// `container` holds one child per light-bar variant; variant 0 (no bar) gets nothing.
void AddLightBarFlares(GameObject& container);

}  // namespace velorand::content
