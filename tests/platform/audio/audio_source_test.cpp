/*
 * Checks when a sound source counts as playing, where it stands in its clip and how loud it is
 * heard, all measured against a world's game clock. The fixture installs headless audio in the
 * world, and its helper hands out sources that share one clip of a second and wait for an explicit
 * Play. A test then changes the source or the clock, lets time pass with RunFor and reads the
 * source's state. The volume checks need a Step between a change and the reading.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/audio/synth.h"
#include "support/world_fixture.h"

namespace velorand::audio {
namespace {

class AudioSourceTest : public testing::WorldTest {
 protected:
  AudioSourceTest() { InstallAudio(world, /*headless=*/true); }
  AudioSource& MakeSource(Vector3 position = {}) {
    GameObject& object = world.CreateObject("speaker");
    object.transform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    // Each test calls Play itself, so the run times it checks count from a known moment.
    source.playOnAwake = false;
    source.SetClip(second);
    return source;
  }
  const AudioClipPtr second = synth::Tone(440, 1.0f);
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInGameTime) {
  struct Case {
    float timeScale, stillPlayingAt, finishedBy;  // real seconds
  };
  // The clip holds 1 s of game time. At scale 0.5 that takes 2 real seconds, so it must still play
  // at 1.9 and be over by 2.1; at scale 2 it takes 0.5.
  const Case cases[] = {{1, 0.95f, 1.05f}, {0.5f, 1.9f, 2.1f}, {2, 0.45f, 0.55f}};
  for (const Case& c : cases) {
    world.clock().timeScale = c.timeScale;
    AudioSource& source = MakeSource();
    source.Play();
    RunFor(c.stillPlayingAt);
    EXPECT_TRUE(source.isPlaying()) << "time scale " << c.timeScale;
    // RunFor adds to the time already run, so only the difference is passed.
    RunFor(c.finishedBy - c.stillPlayingAt);
    EXPECT_FALSE(source.isPlaying()) << "time scale " << c.timeScale;
    world.Destroy(source.gameObject());
  }
}

TEST_F(AudioSourceTest, PlayPauseStopLoopAndClipChanges) {
  // Each scenario: steps of (action, then run this many seconds, then expect isPlaying). A 1 s clip.
  using Action = std::function<void(AudioSource&)>;
  // A step with a run of 0 gives the clip no time to end by itself, so the false it expects has to
  // come from the action.
  struct Step {
    Action action;
    float run;
    bool playing;
  };
  auto play = [](AudioSource& s) { s.Play(); };
  auto none = [](AudioSource&) {};
  struct Scenario {
    const char* what;
    std::vector<Step> steps;
  };
  // The pause scenario plays 0.4 s, holds for 3 s, then plays 0.5 s more: 0.9 s in, still playing,
  // and the last 0.2 s passes the end. In the restart scenario the second Play comes at 0.6 s, so
  // 0.6 s later the clip is again only 0.6 s in.
  const std::vector<Scenario> scenarios = {
      {"plays once", {{play, 0.5f, true}, {none, 0.6f, false}}},
      {"loops", {{[](AudioSource& s) { s.loop = true, s.Play(); }, 2.5f, true}}},
      {"stop ends it", {{play, 0.2f, true}, {[](AudioSource& s) { s.Stop(); }, 0, false}}},
      {"pause holds the position",
       {{play, 0.4f, true},
        {[](AudioSource& s) { s.Pause(); }, 3, false},
        {[](AudioSource& s) { s.UnPause(); }, 0.5f, true},
        {none, 0.2f, false}}},
      {"play again restarts", {{play, 0.6f, true}, {play, 0.6f, true}, {none, 0.5f, false}}},
      {"a new clip stops the old one",
       {{play, 0.2f, true}, {[](AudioSource& s) { s.SetClip(synth::Click()); }, 0, false}}},
      {"disabling stops it",
       {{play, 0.2f, true}, {[](AudioSource& s) { s.gameObject().SetActive(false); }, 0, false}}},
      {"one-shots are not the clip",
       {{[](AudioSource& s) { s.PlayOneShot(synth::Tone(300, 2)); }, 0.5f, false}}},
      {"time scale 0 holds it",
       {{[](AudioSource& s) { s.world().clock().timeScale = 0, s.Play(); }, 3, true},
        {[](AudioSource& s) { s.world().clock().timeScale = 1; }, 1.1f, false}}},
  };
  for (const Scenario& scenario : scenarios) {
    AudioSource& source = MakeSource();
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      step.action(source);
      RunFor(step.run);
      EXPECT_EQ(source.isPlaying(), step.playing) << scenario.what << ", step " << i;
    }
    world.Destroy(source.gameObject());
    Step();
  }
}

TEST_F(AudioSourceTest, TimeReportsThePositionInTheClip) {
  AudioSource& source = MakeSource();
  source.loop = true;
  source.Play();
  // Looping over a 1 s clip, 2.5 s of play wraps twice and leaves the position at 0.5.
  RunFor(2.5f);
  EXPECT_NEAR(source.time(), 0.5, 0.02);
  source.Pause();
  RunFor(1);
  EXPECT_NEAR(source.time(), 0.5, 0.02);
  // Pause keeps the position, while Stop puts it back to exactly 0.
  source.Stop();
  EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioSourceTest, PlaysOnAwakeWhenATemplateSetsItUp) {
  // playOnAwake keeps its default here and nothing calls Play, so the sound has to start from the
  // build ending, after the clip was set.
  world.BeginBuild();
  AudioSource& source = world.CreateObject("siren").AddComponent<AudioSource>();
  source.SetClip(second);
  source.loop = true;
  world.EndBuild();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, AttenuationFallsWithDistanceToTheListener) {
  float previous = 1;
  // The sweep goes past the far limit of 500, so the gain must neither rise again nor turn
  // negative beyond it.
  for (float d = 0; d <= 600; d += 2.5f) {
    float gain = DistanceGain(d, 1, 500);
    EXPECT_LE(gain, previous) << d;
    EXPECT_GE(gain, 0) << d;
    previous = gain;
  }
  EXPECT_EQ(DistanceGain(0.5f, 1, 500), 1);
  EXPECT_EQ(DistanceGain(500, 1, 500), 0);
  EXPECT_GT(DistanceGain(499, 1, 500), 0);

  world.CreateObject("camera").AddComponent<AudioListener>();
  // Each source's x position serves as its distance, as the listener is never moved. The volumes
  // must fall strictly and 600 m must be exactly 0, so 400 m has to be still audible.
  const float distances[] = {0.5f, 5, 50, 400, 600};
  std::vector<AudioSource*> sources;
  for (float d : distances) {
    AudioSource& source = MakeSource({d, 0, 0});
    source.spatial = true;
    source.volume = 0.8f;
    source.loop = true;
    source.Play();
    sources.push_back(&source);
  }
  AudioSource& flat = MakeSource({600, 0, 0});
  flat.volume = 0.8f;
  flat.Play();
  Step();
  EXPECT_FLOAT_EQ(sources.front()->audibleVolume(), 0.8f);
  for (size_t i = 1; i < sources.size(); ++i)
    EXPECT_LT(sources[i]->audibleVolume(), sources[i - 1]->audibleVolume()) << distances[i] << " m";
  EXPECT_EQ(sources.back()->audibleVolume(), 0);
  EXPECT_FLOAT_EQ(flat.audibleVolume(), 0.8f) << "a non-spatial source ignores distance";
  AudioOf(world).SetMasterVolume(0.5f);
  Step();
  // The master volume multiplies the source's own: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(flat.audibleVolume(), 0.4f);
}

}  // namespace
}  // namespace velorand::audio
