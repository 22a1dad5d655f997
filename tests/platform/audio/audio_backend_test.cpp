#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "support/world_fixture.h"

namespace velorand::audio {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedAudioDriver() {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

class AudioBackendTest : public testing::WorldTest {
 protected:
  std::filesystem::path WriteTone(float seconds) {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("velorand_audio_test_" + std::to_string(::getpid()) + ".wav");
    EXPECT_TRUE(SaveWav(*synth::Tone(440, seconds), path));
    files_.push_back(path);
    return path;
  }
  ~AudioBackendTest() override {
    for (const auto& path : files_)
      std::filesystem::remove(path);
  }

 private:
  std::vector<std::filesystem::path> files_;
};

TEST_F(AudioBackendTest, SilentBackendLoadsFilesWithTheirLength) {
  AudioSystem& audio = InstallAudio(world, /*headless=*/true);
  EXPECT_FALSE(audio.audible());
  std::filesystem::path path = WriteTone(0.5f);
  AudioClipPtr clip = audio.LoadClip(path);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5, 0.005);
  AudioClipPtr music = audio.LoadMusic(path);
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->streamed());
  EXPECT_NEAR(music->length(), 0.5, 0.005);
  EXPECT_FALSE(audio.LoadClip("/nonexistent/horn.wav"));

  AudioSource& source = world.CreateObject("radio").AddComponent<AudioSource>();
  source.SetClip(music);
  source.Play();
  RunFor(0.45f);
  EXPECT_TRUE(source.isPlaying());
  RunFor(0.1f);
  EXPECT_FALSE(source.isPlaying());
}

// The device plays the sound, but how long a voice lasts is game time: a machine too slow to keep up
// with real time (the device finishes the samples long before the game has run their length) must
// see its sounds end when a headless run does, or the two runs part ways.
TEST_F(AudioBackendTest, MixerVoicesLastTheirClipsGameTimeWhateverTheDeviceDoes) {
  ScopedAudioDriver driver("dummy");
  AudioSystem& audio = InstallAudio(world, /*headless=*/false);
  ASSERT_TRUE(audio.audible());
  AudioClipPtr fromFile = audio.LoadClip(WriteTone(0.2f));
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->channels(), 2) << "decoded into the device's format";
  for (const AudioClipPtr& clip : {synth::Tone(880, 0.2f), fromFile}) {
    AudioSource& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << clip->name();
    // Far longer than the clip in real time, with no game time passing: the device is done with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Step();
    EXPECT_TRUE(source.isPlaying()) << clip->name() << " ended by the device's clock";
    RunFor(0.1f);
    EXPECT_TRUE(source.isPlaying()) << clip->name();
    RunFor(0.15f);
    EXPECT_FALSE(source.isPlaying()) << clip->name();
  }
}

TEST_F(AudioBackendTest, NoDeviceFallsBackToSilentAndSaysSoOnce) {
  ScopedAudioDriver driver("no-such-driver");
  EXPECT_FALSE(InstallAudio(world, /*headless=*/false).audible());
  {
    World other;
    EXPECT_FALSE(InstallAudio(other, /*headless=*/false).audible());
  }
  int reports = 0;
  for (const std::string& line : logLines)
    reports += line.find("no sound device") != std::string::npos;
  EXPECT_LE(reports, 1);
}

}  // namespace
}  // namespace velorand::audio
