// A sound: PCM held in memory (decoded effects, synthesised sounds), or a file streamed as it plays
// (music). Clips are shared and immutable; sources and the backends hold them by AudioClipPtr.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velorand::audio {

class AudioClip {
 public:
  // Interleaved signed 16-bit samples: frames × channels values.
  static std::shared_ptr<AudioClip> FromPcm(std::string name, std::vector<int16_t> samples, int channels,
                                            int sampleRate);
  // Mono samples in -1..1 (clipped outside).
  static std::shared_ptr<AudioClip> FromFloat(std::string name, const std::vector<float>& mono,
                                              int sampleRate);
  // A file decoded while it plays; `length` is its duration in seconds, as measured when it was opened.
  static std::shared_ptr<AudioClip> Streamed(std::string name, std::filesystem::path path, double length);

  const std::string& name() const { return name_; }
  double length() const { return length_; }  // seconds
  bool streamed() const { return streamed_; }
  // PCM clips only.
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return channels_ ? samples_.size() / channels_ : 0; }
  const std::vector<int16_t>& samples() const { return samples_; }
  // Streamed clips only.
  const std::filesystem::path& path() const { return path_; }

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_ = 0, sampleRate_ = 0;
  double length_ = 0;
  bool streamed_ = false;
  std::filesystem::path path_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Writes a PCM clip as a 16-bit WAV file (for listening to synthesised sounds). False on failure.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace velorand::audio
