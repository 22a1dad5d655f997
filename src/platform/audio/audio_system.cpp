/*
 * Gives each world one AudioSystem, choosing its backend on first use, and holds the state shared
 * by both backends: master volume and current listener. Whichever of InstallAudio and AudioOf runs
 * first decides the backend, since both return an existing system untouched.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <atomic>

#include "platform/audio/audio_source.h"
#include "platform/audio/backends.h"
#include "platform/core/log.h"

namespace velorand::audio {

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetListener(AudioListener* listener) {
  listener_ = listener;
}

AudioSystem& InstallAudio(World& world, bool headless) {
  if (AudioSystem* existing = world.FindSystem<AudioSystem>()) return *existing;
  if (!headless) {
    std::string error;
    if (auto mixer = backend::OpenMixer(world, error))
      return world.InstallSystem<AudioSystem>(std::move(mixer));
    static std::atomic<bool> reported{false};
    // exchange returns the previous value, so just the first failing call in the process gets
    // false and logs.
    if (!reported.exchange(true))
      log::Warning("audio: no sound device (" + error + "); the game runs silent");
  }
  return world.InstallSystem<AudioSystem>(backend::MakeSilent(world));
}

AudioSystem& AudioOf(World& world) {
  if (AudioSystem* existing = world.FindSystem<AudioSystem>()) return *existing;
  return world.InstallSystem<AudioSystem>(backend::MakeSilent(world));
}

}  // namespace velorand::audio
