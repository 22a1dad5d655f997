/*
 * Turns a source's settings and its place relative to the world's listener into a gain and pan,
 * and keeps the voices it started in step with them. Play and PlayOneShot work out the mix and
 * hold the started voices by id. LateUpdate then drops ids whose voices have ended and sends a new
 * mix only when it changed. Stop, disabling and destruction all go through StopAll.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace velorand::audio {

void AudioListener::OnEnable() {
  AudioOf(world()).SetListener(this);
}

void AudioListener::OnDisable() {
  // Only the current listener clears the slot: if B was enabled after A, disabling A leaves B in
  // place. FindSystem is used because AudioOf would install a system just to clear it.
  if (AudioSystem* system = world().FindSystem<AudioSystem>(); system && system->listener() == this)
    system->SetListener(nullptr);
}

float DistanceGain(float distance, float minDistance, float maxDistance) {
  minDistance = std::max(minDistance, 1e-3f);
  if (distance <= minDistance) return 1;
  if (distance >= maxDistance) return 0;
  // The two returns above also catch maxDistance <= minDistance, so 1 - floor is not zero here.
  // With min 1, max 5 and distance 2, floor is 0.2 and the gain is (0.5 - 0.2) / 0.8 = 0.375.
  float floor = minDistance / maxDistance;
  return (minDistance / distance - floor) / (1 - floor);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (voice_) {
    if (AudioSystem* system = world().FindSystem<AudioSystem>()) system->StopVoice(voice_);
    voice_ = 0;
  }
  paused_ = false;
  clip_ = std::move(clip);
}

void AudioSource::UpdateMix(float& gain, float& pan) const {
  AudioSystem& system = AudioOf(world());
  gain = mute ? 0 : std::clamp(volume, 0.0f, 1.0f) * system.masterVolume();
  pan = 0;
  AudioListener* listener = system.listener();
  if (!spatial || !listener) return;
  Transform& ears = listener->transform();
  Vector3 offset = transform().position() - ears.position();
  float distance = offset.Magnitude();
  gain *= DistanceGain(distance, minDistance, maxDistance);
  // Sideways share of the offset: 3 to the right and 4 ahead is distance 5, pan 0.6. A source on
  // top of the listener stays centred, which avoids dividing by zero.
  if (distance > 1e-4f) pan = std::clamp(ears.InverseTransformDirection(offset).x / distance, -1.0f, 1.0f);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  AudioSystem& system = AudioOf(world());
  if (voice_) system.StopVoice(voice_);
  voice_ = 0;
  paused_ = false;
  UpdateMix(gain_, pan_);
  if (clip_) voice_ = system.StartVoice(clip_, loop, gain_, pan_);
}

void AudioSource::Stop() {
  StopAll();
}

void AudioSource::Pause() {
  if (!voiceActive() || paused_) return;
  AudioOf(world()).SetVoicePaused(voice_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!voiceActive() || !paused_) return;
  AudioOf(world()).SetVoicePaused(voice_, false);
  paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  AudioSystem& system = AudioOf(world());
  float gain, pan;
  UpdateMix(gain, pan);
  if (VoiceId voice = system.StartVoice(clip, false, gain * volumeScale, pan))
    oneShots_.push_back({voice, volumeScale});
}

bool AudioSource::voiceActive() const {
  if (!voice_) return false;
  AudioSystem* system = world().FindSystem<AudioSystem>();
  return system && system->VoiceActive(voice_);
}

bool AudioSource::isPlaying() const {
  return !paused_ && voiceActive();
}

double AudioSource::time() const {
  if (!voiceActive()) return 0;
  // voiceActive() has already found the system, so the pointer needs no check.
  return world().FindSystem<AudioSystem>()->VoiceTime(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::LateUpdate() {
  if (!voice_ && oneShots_.empty()) return;
  AudioSystem& system = AudioOf(world());
  if (voice_ && !system.VoiceActive(voice_)) {
    voice_ = 0;
    paused_ = false;
  }
  std::erase_if(oneShots_, [&](const OneShot& s) { return !system.VoiceActive(s.voice); });
  float gain, pan;
  UpdateMix(gain, pan);
  // gain_ is kept without any one-shot's scale, so one comparison covers the clip's voice and the
  // one-shots alike.
  if (gain == gain_ && pan == pan_) return;
  gain_ = gain;
  pan_ = pan;
  if (voice_) system.SetVoiceMix(voice_, gain, pan);
  for (const OneShot& s : oneShots_)
    system.SetVoiceMix(s.voice, gain * s.scale, pan);
}

void AudioSource::StopAll() {
  AudioSystem* system = world().FindSystem<AudioSystem>();
  if (system) {
    if (voice_) system->StopVoice(voice_);
    for (const OneShot& s : oneShots_)
      system->StopVoice(s.voice);
  }
  voice_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::OnDisable() {
  StopAll();
}

void AudioSource::OnDestroy() {
  StopAll();
}

}  // namespace velorand::audio
