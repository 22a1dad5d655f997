// The tank's sounds, made in code: the diesel's idle and working drone (loops, to be cross-faded by
// load), the tracks' clatter (a loop whose level follows the speed), the cannon's report and the
// shell's blast. The same call always gives the same samples.
#pragma once

#include "platform/audio/audio_clip.h"

namespace velorand::tank {

audio::AudioClipPtr EngineIdleLoop();
audio::AudioClipPtr EngineWorkLoop();
audio::AudioClipPtr TrackClatterLoop();
audio::AudioClipPtr CannonShot();
audio::AudioClipPtr ShellBlast();

}  // namespace velorand::tank
