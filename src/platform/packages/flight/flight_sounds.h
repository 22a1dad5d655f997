// The flight package's looping sounds, made in code: the helicopter's turbine whine, the rotor's
// blade-slap and the jetpack's roar. Each is cut to a whole number of its cycles so the loop does not
// click; the same call always gives the same samples.
#pragma once

#include "platform/audio/audio_clip.h"

namespace velorand::flight {

// The turbine: the synthesized engine hum, high and even.
audio::AudioClipPtr TurbineLoop();
// The main rotor: a thump per blade pass, `bladePassHz` times a second.
audio::AudioClipPtr RotorChopLoop(int bladePassHz = 20);
// The jetpack: rushing noise with a low rumble.
audio::AudioClipPtr JetRoarLoop();

}  // namespace velorand::flight
