// The backends behind AudioSystem, and file decoding through SDL_mixer shared by both.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_system.h"

namespace velorand::audio::backend {

std::unique_ptr<AudioSystem> MakeSilent(World& world);
// SDL_mixer on the default device; null (with `error` set) when no device opens.
std::unique_ptr<AudioSystem> OpenMixer(World& world, std::string& error);

// Decodes a whole sound file into a PCM clip in the open mixer's format. With no mixer open it opens
// one on SDL's "dummy" driver for the call, so a silent run still learns lengths. Null on failure.
AudioClipPtr DecodeFile(const std::filesystem::path& path);
// A streamed clip for a music file, its length measured the same way. Null on failure.
AudioClipPtr MeasureMusicFile(const std::filesystem::path& path);

}  // namespace velorand::audio::backend
