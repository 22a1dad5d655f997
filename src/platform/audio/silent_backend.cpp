// The silent backend: no sound, but each voice lasts its clip's length in game time, as with a device.
#include "platform/audio/backends.h"
#include "platform/audio/voice_clock.h"

namespace velorand::audio::backend {
namespace {

// Starting, pausing, stopping and timing a voice all go to the VoiceClock; gain and pan are
// dropped, as nothing is heard.
class SilentAudio : public AudioSystem {
 public:
  explicit SilentAudio(World& world) : voices_(world) {}

  AudioClipPtr LoadClip(const std::filesystem::path& path) override { return DecodeFile(path); }
  AudioClipPtr LoadMusic(const std::filesystem::path& path) override { return MeasureMusicFile(path); }
  bool audible() const override { return false; }

  VoiceId StartVoice(const AudioClipPtr& clip, bool loop, float, float) override {
    // The same test as in the mixer backend, so a null or zero-length clip yields 0, "no voice",
    // with or without a device.
    if (!clip || clip->length() <= 0) return 0;
    return voices_.Start(clip, loop);
  }
  void SetVoiceMix(VoiceId, float, float) override {}
  void SetVoicePaused(VoiceId id, bool paused) override { voices_.SetPaused(id, paused); }
  void StopVoice(VoiceId id) override { voices_.Stop(id); }
  bool VoiceActive(VoiceId id) const override { return voices_.Active(id); }
  double VoiceTime(VoiceId id) const override { return voices_.Time(id); }
  void EndFrame(World&) override {
    // The callback is empty because an ended voice holds no channel or music stream here; the
    // mixer backend uses it to silence its output.
    voices_.ForgetEnded([](VoiceId) {});
  }

 private:
  VoiceClock voices_;
};

}  // namespace

std::unique_ptr<AudioSystem> MakeSilent(World& world) {
  return std::make_unique<SilentAudio>(world);
}

}  // namespace velorand::audio::backend
