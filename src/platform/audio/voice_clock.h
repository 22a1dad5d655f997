// How long each voice lasts, kept in game time for every backend. A voice lasts its clip's length in
// game time (the time scale stretches it and time scale 0 holds it), whatever a sound device does
// with its samples: the game's own state (a sound that has ended, a one-shot object taken away) must
// come out the same with a device, without one and on a machine too busy to keep up with real time.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"

namespace velorand::audio::backend {

class VoiceClock {
 public:
  explicit VoiceClock(const World& world) : world_(world) {}

  // A new voice; one streamed clip plays at a time, so a new one ends the one before.
  VoiceId Start(const AudioClipPtr& clip, bool loop) {
    if (clip->streamed())
      std::erase_if(voices_, [](const auto& entry) { return entry.second.clip->streamed(); });
    VoiceId id = nextId_++;
    voices_[id] = {clip, loop, now(), 0, false};
    return id;
  }
  bool Has(VoiceId id) const { return voices_.count(id) != 0; }
  bool Paused(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.paused;
  }
  void SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused == paused) return;
    Voice& v = it->second;
    if (paused)
      v.playedBefore += now() - v.resumedAt;
    else
      v.resumedAt = now();
    v.paused = paused;
  }
  void Stop(VoiceId id) { voices_.erase(id); }
  bool Active(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && (it->second.loop || Played(it->second) < it->second.clip->length());
  }
  double Time(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return 0;
    double played = Played(it->second), length = it->second.clip->length();
    return it->second.loop ? std::fmod(played, length) : std::min(played, length);
  }
  // Forgets the voices that have ended, calling `ended(id)` for each first.
  template <typename Ended>
  void ForgetEnded(Ended&& ended) {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (Active(it->first)) {
        ++it;
        continue;
      }
      ended(it->first);
      it = voices_.erase(it);
    }
  }
  void Clear() { voices_.clear(); }

 private:
  struct Voice {
    AudioClipPtr clip;
    bool loop;
    double resumedAt;     // game time the voice last started or resumed
    double playedBefore;  // game seconds played before that
    bool paused;
  };
  double now() const { return world_.clock().time; }
  double Played(const Voice& v) const { return v.playedBefore + (v.paused ? 0 : now() - v.resumedAt); }

  const World& world_;
  std::map<VoiceId, Voice> voices_;  // ordered, so ended voices are handled in the order they began
  VoiceId nextId_ = 1;
};

}  // namespace velorand::audio::backend
