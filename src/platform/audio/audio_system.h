// The sound service of a world: loads clips and plays voices (one playing instance of a clip) for
// audio sources. Two backends stand behind it: SDL_mixer, and a silent one for headless runs and
// machines with no sound device, which still keeps each voice playing for its clip's length in game
// time, so game logic that waits for a sound to end behaves the same without speakers.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace velorand::audio {

class AudioListener;

// 0 is never a voice: sources use it for "none".
using VoiceId = int;

class AudioSystem : public WorldSystem {
 public:
  // Effects are decoded whole into memory (WAV, OGG, MP3: what SDL_mixer reads); music streams from
  // its file as it plays, and only one streamed clip plays at a time. Null on failure (logged).
  virtual AudioClipPtr LoadClip(const std::filesystem::path& path) = 0;
  virtual AudioClipPtr LoadMusic(const std::filesystem::path& path) = 0;
  // False for the silent backend.
  virtual bool audible() const = 0;

  // `gain` 0..1 (before the master volume); `pan` -1 (left) .. 1 (right). Returns 0 when the clip
  // cannot play (empty, or no free channel).
  virtual VoiceId StartVoice(const AudioClipPtr& clip, bool loop, float gain, float pan) = 0;
  virtual void SetVoiceMix(VoiceId voice, float gain, float pan) = 0;
  virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  // Started and neither finished nor stopped; a paused voice is still active.
  virtual bool VoiceActive(VoiceId voice) const = 0;
  // Seconds into the clip (within the current pass of a loop).
  virtual double VoiceTime(VoiceId voice) const = 0;

  // Scales every voice, 0..1. Sources apply it when they next update their mix (every frame).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // The ears of the world: the most recently enabled listener.
  AudioListener* listener() const { return listener_.get(); }
  void SetListener(AudioListener* listener);

 private:
  float masterVolume_ = 1;
  Ref<AudioListener> listener_;
};

// Installs the world's audio: silent when `headless`; otherwise SDL_mixer on the default device, or
// silent when the device cannot be opened (logged once per process).
AudioSystem& InstallAudio(World& world, bool headless);
// The world's audio system; a silent one is installed if none was (worlds made by tests).
AudioSystem& AudioOf(World& world);

}  // namespace velorand::audio
