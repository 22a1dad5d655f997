// The settings' stored values as the rest of the game may use them. A stored value is never changed
// by reading it: a value out of range (a damaged or edited save) gives a sane one for this run and
// stays in the store as it was.
#pragma once

#include <string_view>

namespace velorand::game {

// The engine quality level for "Graphic": 0, 2 or 5; anything else gives `current` (left as it is).
int SaneQualityLevel(int stored, int current);
// A view distance in metres for "CameraFar": not finite or under 10 m gives the launch value 500, and
// more than 5 km is cut to 5 km.
float SaneViewDistance(float stored);
// A volume for "MenuVol", "EffectVol", "MusicVol": 0..1, not finite gives 1.
float SaneVolume(float stored);
// The tilt sensitivity "Sensor": 0.5..5, not finite gives the launch value 2.
float SaneSensor(float stored);
// Reads through the store with the rules above.
float StoredViewDistance();
float StoredVolume(std::string_view key);

}  // namespace velorand::game
