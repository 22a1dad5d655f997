// The silent backend: no sound, but each voice lasts its clip's length in game time, so the time
// scale stretches it the way it stretches everything else, and time scale 0 holds it.
#include <cmath>
#include <unordered_map>

#include "platform/audio/backends.h"

namespace velorand::audio::backend {
namespace {

class SilentAudio : public AudioSystem {
 public:
  explicit SilentAudio(World& world) : world_(world) {}

  AudioClipPtr LoadClip(const std::filesystem::path& path) override { return DecodeFile(path); }
  AudioClipPtr LoadMusic(const std::filesystem::path& path) override { return MeasureMusicFile(path); }
  bool audible() const override { return false; }

  VoiceId StartVoice(const AudioClipPtr& clip, bool loop, float gain, float pan) override {
    if (!clip || clip->length() <= 0) return 0;
    if (clip->streamed()) StopMusic();  // one streamed clip at a time, as with the mixer
    VoiceId id = nextId_++;
    voices_[id] = {clip, loop, now(), 0, false};
    return id;
  }
  void SetVoiceMix(VoiceId, float, float) override {}
  void SetVoicePaused(VoiceId id, bool paused) override {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused == paused) return;
    Voice& v = it->second;
    if (paused)
      v.playedBefore += now() - v.resumedAt;
    else
      v.resumedAt = now();
    v.paused = paused;
  }
  void StopVoice(VoiceId id) override { voices_.erase(id); }
  bool VoiceActive(VoiceId id) const override {
    auto it = voices_.find(id);
    return it != voices_.end() && (it->second.loop || Played(it->second) < it->second.clip->length());
  }
  double VoiceTime(VoiceId id) const override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return 0;
    double played = Played(it->second), length = it->second.clip->length();
    return it->second.loop ? std::fmod(played, length) : std::min(played, length);
  }

  void EndFrame(World&) override {
    std::erase_if(voices_, [&](const auto& entry) { return !VoiceActive(entry.first); });
  }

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
  void StopMusic() {
    std::erase_if(voices_, [](const auto& entry) { return entry.second.clip->streamed(); });
  }

  World& world_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioSystem> MakeSilent(World& world) {
  return std::make_unique<SilentAudio>(world);
}

}  // namespace velorand::audio::backend
