// The car gadgets' sounds, synthesized once and shared: the horns a player can choose and the sirens
// of the police light bar. The lists are indexed by the stored horn and siren options, so their
// lengths are part of the save's meaning: 17 horns (0..16) and 8 sirens (0..7, 0 being silence).
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace velorand::content {

inline constexpr int kHornCount = 17;
inline constexpr int kSirenCount = 8;

// Single and dual car horns, air horns, a ship's horn, beeps and short tunes.
const std::vector<audio::AudioClipPtr>& HornSounds();
// Entry 0 is empty (no siren); then wail, yelp, hi-lo, phaser, two-note ambulance, rumbler and whoop.
// The sirens loop: each clip holds whole cycles.
const std::vector<audio::AudioClipPtr>& SirenSounds();

// The two sirens a police car takes turns with in a pursuit.
inline const audio::AudioClipPtr& PoliceWail() {
  return SirenSounds()[1];
}
inline const audio::AudioClipPtr& PoliceYelp() {
  return SirenSounds()[2];
}

}  // namespace velorand::content
