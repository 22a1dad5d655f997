// The SDL_mixer backend: PCM clips play as chunks on mixer channels (converted once to the device's
// format and cached per clip), streamed clips as the mixer's single music stream.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/backends.h"
#include "platform/audio/voice_clock.h"
#include "platform/core/log.h"

namespace velorand::audio::backend {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChannels = 32;  // sounds at once: engines, sirens, horns, footsteps, the interface

bool MixerOpen() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&rate, &format, &channels) != 0;
}

// An open mixer for decoding: the one already open, or for this object's lifetime one on the dummy
// driver (no device needed), picked by hint so SDL_AUDIODRIVER in the environment is left alone.
class DecodingMixer {
 public:
  DecodingMixer() {
    if (MixerOpen()) {
      ok_ = true;
      return;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO)) return;  // a driver is up but the mixer is not: nothing to borrow
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    owned_ = ok_ = true;
  }
  ~DecodingMixer() {
    if (!owned_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = false, owned_ = false;
};

std::string NameOf(const std::filesystem::path& path) {
  return path.stem().string();
}

class MixerAudio : public AudioSystem {
 public:
  MixerAudio(World& world, int rate, Uint16 format, int channels)
      : rate_(rate), format_(format), channels_(channels), voices_(world) {
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
  }
  ~MixerAudio() override { Close(); }

  AudioClipPtr LoadClip(const std::filesystem::path& path) override { return DecodeFile(path); }
  AudioClipPtr LoadMusic(const std::filesystem::path& path) override {
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
      log::Warning("audio: cannot open music " + path.string() + ": " + Mix_GetError());
      return nullptr;
    }
    auto clip = AudioClip::Streamed(NameOf(path), path, Mix_MusicDuration(music));
    music_[clip.get()] = {clip, music};
    return clip;
  }
  bool audible() const override { return true; }

  VoiceId StartVoice(const AudioClipPtr& clip, bool loop, float gain, float pan) override {
    if (!clip || clip->length() <= 0) return 0;
    // The voice exists from here on whatever the device does with it: with every channel busy it is
    // only not heard, so the game sees the same sounds start and end on any machine.
    VoiceId id = voices_.Start(clip, loop);
    Output output{clip, -1, false};
    if (clip->streamed()) {
      Mix_Music* music = MusicFor(clip);
      if (music && Mix_PlayMusic(music, loop ? -1 : 0) == 0) {
        if (musicVoice_) outputs_.erase(musicVoice_);
        output.music = true;
        musicVoice_ = id;
        outputs_[id] = output;
      }
    } else if (Mix_Chunk* chunk = ChunkFor(clip)) {
      int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
      if (channel >= 0 && channel < kChannels) {
        if (VoiceId previous = channelOwner_[channel]) outputs_.erase(previous);
        channelOwner_[channel] = id;
        output.channel = channel;
        outputs_[id] = output;
      } else {
        log::Debug("audio: every channel busy, \"" + clip->name() + "\" not heard");
      }
    }
    SetVoiceMix(id, gain, pan);
    return id;
  }

  void SetVoiceMix(VoiceId id, float gain, float pan) override {
    const Output* v = Find(id);
    if (!v) return;
    int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (v->music) {
      Mix_VolumeMusic(volume);
      return;
    }
    Mix_Volume(v->channel, volume);
    // Channel effects outlive the sound that set them: always set both sides (255, 255 removes it).
    float p = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(v->channel, left, right);
  }

  void SetVoicePaused(VoiceId id, bool paused) override {
    if (!voices_.Has(id) || voices_.Paused(id) == paused) return;
    voices_.SetPaused(id, paused);
    if (const Output* v = Find(id)) {
      if (paused)
        v->music ? Mix_PauseMusic() : Mix_Pause(v->channel);
      else
        v->music ? Mix_ResumeMusic() : Mix_Resume(v->channel);
    }
  }

  void StopVoice(VoiceId id) override {
    voices_.Stop(id);
    Silence(id);
  }

  bool VoiceActive(VoiceId id) const override { return voices_.Active(id); }
  double VoiceTime(VoiceId id) const override { return voices_.Time(id); }

  void EndFrame(World&) override {
    // A voice whose time is up stops sounding, even where the device is behind; a channel the device
    // has finished with is free again, while its voice may still run out its time unheard.
    voices_.ForgetEnded([this](VoiceId id) { Silence(id); });
    for (int channel = 0; channel < kChannels; ++channel)
      if (VoiceId id = channelOwner_[channel]; id && !Mix_Playing(channel)) {
        outputs_.erase(id);
        channelOwner_[channel] = 0;
      }
    if (musicVoice_ && !Mix_PlayingMusic()) {
      outputs_.erase(musicVoice_);
      musicVoice_ = 0;
    }
    // Clips nobody holds any more: no voice plays them, so their chunks can go.
    std::erase_if(chunks_, [](auto& entry) {
      if (!entry.second.clip.expired()) return false;
      Mix_FreeChunk(entry.second.chunk);
      return true;
    });
    std::erase_if(music_, [](auto& entry) {
      if (!entry.second.clip.expired()) return false;
      Mix_FreeMusic(entry.second.music);
      return true;
    });
  }

  void Shutdown(World&) override { Close(); }

 private:
  // Where a voice is heard: a mixer channel or the music stream.
  struct Output {
    AudioClipPtr clip;  // keeps the chunk's samples alive while it sounds
    int channel;
    bool music;
  };
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk;
    std::vector<uint8_t> converted;  // empty when the clip was already in the device's format
  };
  struct CachedMusic {
    std::weak_ptr<const AudioClip> clip;
    Mix_Music* music;
  };

  const Output* Find(VoiceId id) const {
    auto it = outputs_.find(id);
    return it == outputs_.end() ? nullptr : &it->second;
  }
  void Silence(VoiceId id) {
    const Output* v = Find(id);
    if (!v) return;
    if (v->music) {
      Mix_HaltMusic();
      musicVoice_ = 0;
    } else {
      Mix_HaltChannel(v->channel);
      channelOwner_[v->channel] = 0;
    }
    outputs_.erase(id);
  }

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != chunks_.end()) {  // a dead clip's entry at a reused address
      Mix_FreeChunk(it->second.chunk);
      chunks_.erase(it);
    }
    CachedChunk cached{clip, nullptr, {}};
    const auto* data = reinterpret_cast<const uint8_t*>(clip->samples().data());
    size_t bytes = clip->samples().size() * sizeof(int16_t);
    if (clip->sampleRate() != rate_ || clip->channels() != channels_ || format_ != AUDIO_S16SYS) {
      SDL_AudioStream* stream =
          SDL_NewAudioStream(AUDIO_S16SYS, clip->channels(), clip->sampleRate(), format_, channels_, rate_);
      if (!stream) return nullptr;
      SDL_AudioStreamPut(stream, data, static_cast<int>(bytes));
      SDL_AudioStreamFlush(stream);
      cached.converted.resize(SDL_AudioStreamAvailable(stream));
      int got =
          SDL_AudioStreamGet(stream, cached.converted.data(), static_cast<int>(cached.converted.size()));
      SDL_FreeAudioStream(stream);
      cached.converted.resize(std::max(got, 0));
      data = cached.converted.data();
      bytes = cached.converted.size();
    }
    if (bytes == 0) return nullptr;
    // The mixer only reads the samples; the chunk does not own them.
    cached.chunk = Mix_QuickLoad_RAW(const_cast<uint8_t*>(data), static_cast<Uint32>(bytes));
    if (!cached.chunk) return nullptr;
    return chunks_.emplace(clip.get(), std::move(cached)).first->second.chunk;
  }

  Mix_Music* MusicFor(const AudioClipPtr& clip) {
    auto it = music_.find(clip.get());
    if (it != music_.end() && it->second.clip.lock() == clip) return it->second.music;
    if (it != music_.end()) {
      Mix_FreeMusic(it->second.music);
      music_.erase(it);
    }
    // A clip measured by another backend: open its file here.
    Mix_Music* music = Mix_LoadMUS(clip->path().c_str());
    if (music) music_[clip.get()] = {clip, music};
    return music;
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    voices_.Clear();
    outputs_.clear();
    for (auto& [key, cached] : chunks_)
      Mix_FreeChunk(cached.chunk);
    for (auto& [key, cached] : music_)
      Mix_FreeMusic(cached.music);
    chunks_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int rate_;
  Uint16 format_;
  int channels_;
  bool closed_ = false;
  VoiceClock voices_;
  std::unordered_map<VoiceId, Output> outputs_;
  std::vector<VoiceId> channelOwner_;
  VoiceId musicVoice_ = 0;
  std::unordered_map<const AudioClip*, CachedChunk> chunks_;
  std::unordered_map<const AudioClip*, CachedMusic> music_;
};

}  // namespace

std::unique_ptr<AudioSystem> OpenMixer(World& world, std::string& error) {
  if (MixerOpen()) {
    error = "the mixer is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  log::Info("audio: " + std::string(SDL_GetCurrentAudioDriver()) + " at " + std::to_string(rate) + " Hz, " +
            std::to_string(channels) + " channels");
  return std::make_unique<MixerAudio>(world, rate, format, channels);
}

AudioClipPtr DecodeFile(const std::filesystem::path& path) {
  DecodingMixer mixer;
  if (!mixer.ok()) {
    log::Warning("audio: no decoder for " + path.string());
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    log::Warning("audio: cannot load " + path.string() + ": " + Mix_GetError());
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  AudioClipPtr clip;
  if (format == AUDIO_S16SYS) {
    std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
    clip = AudioClip::FromPcm(NameOf(path), std::move(samples), channels, rate);
  } else {
    log::Warning("audio: the device's sample format is not 16-bit; cannot keep " + path.string());
  }
  Mix_FreeChunk(chunk);
  return clip;
}

AudioClipPtr MeasureMusicFile(const std::filesystem::path& path) {
  DecodingMixer mixer;
  Mix_Music* music = mixer.ok() ? Mix_LoadMUS(path.c_str()) : nullptr;
  if (!music) {
    log::Warning("audio: cannot open music " + path.string());
    return nullptr;
  }
  double length = Mix_MusicDuration(music);
  Mix_FreeMusic(music);
  return AudioClip::Streamed(NameOf(path), path, length);
}

}  // namespace velorand::audio::backend
