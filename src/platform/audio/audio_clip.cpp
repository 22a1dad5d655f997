/*
 * Creates sound clips from samples in memory or from a file path, and writes the in-memory kind
 * out as WAV. FromFloat converts its input and goes through FromPcm, so both share its checks on
 * channels, rate and whole frames. A streamed clip holds only its path and length, without samples
 * or a format.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace velorand::audio {

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, std::vector<int16_t> samples, int channels,
                                              int sampleRate) {
  std::shared_ptr<AudioClip> clip(new AudioClip);
  clip->name_ = std::move(name);
  clip->channels_ = std::max(1, channels);
  clip->sampleRate_ = std::max(1, sampleRate);
  // Seven stereo samples become six. channels_ is at least 1 by now, so the remainder is defined.
  samples.resize(samples.size() - samples.size() % clip->channels_);  // whole frames only
  clip->samples_ = std::move(samples);
  // frames() counts samples_, so this must follow the move: 88200 stereo samples at 44100 Hz give
  // 1 second.
  clip->length_ = double(clip->frames()) / clip->sampleRate_;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, const std::vector<float>& mono,
                                                int sampleRate) {
  std::vector<int16_t> samples(mono.size());
  std::transform(mono.begin(), mono.end(), samples.begin(), [](float v) {
    // Clamping first keeps the result within int16_t: 1 becomes 32767 and -1 becomes -32767.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  });
  return FromPcm(std::move(name), std::move(samples), 1, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, std::filesystem::path path, double length) {
  std::shared_ptr<AudioClip> clip(new AudioClip);
  clip->name_ = std::move(name);
  clip->path_ = std::move(path);
  clip->length_ = std::max(0.0, length);
  clip->streamed_ = true;
  return clip;
}

namespace {

// Writes the lowest byte first whatever the machine's byte order, as WAV requires: 0x1234 in two
// bytes goes out as 34 12.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool SaveWav(const AudioClip& clip, const std::filesystem::path& path) {
  if (clip.streamed()) return false;
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  const uint32_t channels = clip.channels(), rate = clip.sampleRate();
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of
  // data header make 36, plus the samples.
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);  // format chunk size
  PutLe(out, 1, 2);   // PCM
  PutLe(out, channels, 2);
  PutLe(out, rate, 4);
  PutLe(out, rate * channels * 2, 4);  // bytes per second
  PutLe(out, channels * 2, 2);         // bytes per frame
  PutLe(out, 16, 2);                   // bits per sample
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (int16_t s : clip.samples())
    PutLe(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace velorand::audio
