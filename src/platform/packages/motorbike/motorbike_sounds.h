// The motorbike's engine, made in code: a twin's beat at a few bands of revolutions. The mixer cannot
// bend the pitch of a playing sound, so the bike plays the band nearest its revolutions.
#pragma once

#include "platform/audio/audio_clip.h"

namespace velorand::motorbike {

// How many bands there are and the revolutions at the middle of each.
int EngineBandCount();
float EngineBandRpm(int band);
// The band whose middle is nearest `rpm`.
int EngineBandOf(float rpm);
// The looping clip of a band (the same samples on every call).
audio::AudioClipPtr EngineLoop(int band);

}  // namespace velorand::motorbike
