// Components that play sounds and hear them.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/component.h"

namespace velorand::audio {

// Where sounds are heard from: put one on the camera. Spatial sources are attenuated by their
// distance to it and panned by their side of it.
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

// Volume factor of a spatial source at `distance` from the listener: 1 up to `minDistance`, then an
// inverse-distance fall shifted so it reaches 0 exactly at `maxDistance` (no step at the edge).
float DistanceGain(float distance, float minDistance, float maxDistance);

// Plays a clip: volume, loop, play, pause, stop. Game time drives the silent backend, so "is playing"
// in a headless run ends when the clip's length has passed in game time.
class AudioSource : public Component {
 public:
  float volume = 1;         // 0..1; changes reach a playing sound at the end of the frame
  bool loop = false;        // read when playing starts
  bool playOnAwake = true;  // play the clip when the source is enabled
  bool mute = false;
  // Distance attenuation and panning relative to the listener.
  bool spatial = false;
  float minDistance = 1;
  float maxDistance = 500;

  const AudioClipPtr& clip() const { return clip_; }
  // A new clip stops what was playing.
  void SetClip(AudioClipPtr clip);

  // From the start (again, if it was playing).
  void Play();
  // Stops and rewinds; one-shots stop too.
  void Stop();
  // Holds the position; UnPause goes on from there. Pausing a stopped source does nothing.
  void Pause();
  void UnPause();
  // Plays `clip` over whatever else plays, to its end, at volume × volumeScale. It is not the source's
  // clip: isPlaying() does not count it, and Play or Pause do not touch it.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

  // The clip is playing and not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_ && voiceActive(); }
  double time() const;  // seconds into the clip
  // The volume the sound plays at now: volume × attenuation × master volume (0 when muted).
  float audibleVolume() const { return gain_; }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool voiceActive() const;
  // Gain and pan for this frame, from the volume, the listener and the master volume.
  void UpdateMix(float& gain, float& pan) const;
  void StopAll();

  AudioClipPtr clip_;
  VoiceId voice_ = 0;
  bool paused_ = false;
  float gain_ = 0;
  float pan_ = 0;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace velorand::audio
