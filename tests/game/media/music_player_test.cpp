/*
 * Checks how a file is recognised as MP3 and how the music player fills and plays its list. The
 * probe tests work on raw headers and small files. The player tests build a player on a folder,
 * step frames until its loading ends, then let time pass so that its automatic start happens
 * before the buttons are tried. Each test gets a fresh fixture, so neither files nor stored
 * settings carry over.
 */
#include "game/media/music_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/media/mp3_files.h"
#include "game/media/mp3_probe.h"
#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "support/process.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

using testing::SilentMp3;
using testing::WriteFile;

TEST(Mp3ProbeTest, FrameSizesOfValidHeadersAndNoneForReservedValues) {
  struct Case {
    std::array<uint8_t, 4> header;
    int bytes;
    const char* what;
  };
  // For MPEG-1 layers II and III a frame is 144 * bitrate / sample rate bytes, rounded down, plus
  // one if padded: 144 * 128000 / 44100 gives 417, or 418 with padding. MPEG-2 layer III uses 72:
  // 72 * 64000 / 24000 = 192. Zero stands for a header that gives no usable size.
  const Case cases[] = {
      {{0xFF, 0xFB, 0x90, 0xC4}, 417, "MPEG-1 layer III, 128 kb/s, 44.1 kHz"},
      {{0xFF, 0xFB, 0x92, 0xC4}, 418, "the same with padding"},
      {{0xFF, 0xF3, 0x84, 0x00}, 192, "MPEG-2 layer III, 64 kb/s, 24 kHz: half the samples a frame"},
      {{0xFF, 0xFD, 0x94, 0x00}, 480, "MPEG-1 layer II, 160 kb/s, 48 kHz"},
      {{0xFF, 0xFB, 0x00, 0xC4}, 0, "free format"},
      {{0xFF, 0xFB, 0xF0, 0xC4}, 0, "bitrate index 15"},
      {{0xFF, 0xFB, 0x9C, 0xC4}, 0, "sample rate index 3"},
      {{0xFF, 0xEB, 0x90, 0xC4}, 0, "reserved version"},
      {{0xFF, 0xF9, 0x90, 0xC4}, 0, "reserved layer"},
      {{0xFE, 0xFB, 0x90, 0xC4}, 0, "no sync"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MpegFrameBytes(c.header), c.bytes) << c.what;
}

TEST(Mp3ProbeTest, AcceptsFramesAfterATagAndRefusesWhatIsNotMpegAudio) {
  testing::TempDir dir;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool accepted;
  };
  // A single frame is accepted when the file ends right after it, but not when other bytes follow
  // where the next header should be.
  std::vector<uint8_t> oneFrameThenJunk = SilentMp3(1);
  oneFrameThenJunk.resize(oneFrameThenJunk.size() + 600, 'x');
  // The size bytes hold 7 bits each, so this tag claims 268435455 bytes in a file of only ten.
  std::vector<uint8_t> hugeTag = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
  std::vector<uint8_t> text(2000, 'a');
  const Case cases[] = {
      {"plain.mp3", SilentMp3(20), true}, {"tagged.mp3", SilentMp3(20, true), true},
      {"single.mp3", SilentMp3(1), true}, {"junk_after.mp3", oneFrameThenJunk, false},
      {"tag_only.mp3", hugeTag, false},   {"text.mp3", text, false},
      {"empty.mp3", {}, false},
  };
  for (const Case& c : cases) {
    WriteFile(dir.path() / c.name, c.bytes);
    std::string why;
    EXPECT_EQ(LooksLikeMp3(dir.path() / c.name, why), c.accepted) << c.name << ": " << why;
  }
}

// A player on its own object with an audio source, reading `folder`.
class MusicPlayerTest : public testing::WorldTest {
 protected:
  MusicPlayer& Player(const std::filesystem::path& folder, int maxMusic = 30, bool state = true) {
    GameObject& o = world.CreateObject("MusicPlayer");
    auto& source = o.AddComponent<audio::AudioSource>();
    // Playback must come from the player alone, or the checks that nothing plays yet would mean
    // nothing.
    source.playOnAwake = false;
    auto& player = o.AddComponent<MusicPlayer>();
    player.audioSource = &source;
    player.FolderOverride = folder;
    player.MaxMusic = maxMusic;
    player.State = state;
    return player;
  }
  // Frames until the player has listed and loaded its folder; the count of frames it took.
  int LoadFully(MusicPlayer& player) {
    // Steps before it first asks loading(), so a new player has had a frame in which to begin. The
    // cap ends the loop if loading never does.
    int frames = 0;
    do {
      Step(1);
      ++frames;
    } while (player.loading() && frames < 100000);
    return frames;
  }
  bool Logged(const std::string& part) const {
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  prefs::PreferenceStore store;
  testing::TempDir dir;
};

TEST_F(MusicPlayerTest, LoadsTheMp3FilesInNameOrderSkipsBrokenOnesAndStartsAtIndexOne) {
  // 400 frames last about 10 seconds, so a track is still playing after the 3.1 second wait below.
  // The files are written out of name order, so the sorted result cannot come from the order of
  // creation.
  WriteFile(dir.path() / "b.mp3", SilentMp3(400));
  WriteFile(dir.path() / "a.mp3", SilentMp3(400, true));
  WriteFile(dir.path() / "c.mp3", SilentMp3(400));
  WriteFile(dir.path() / "broken.mp3", std::string("not music at all, only words"));
  WriteFile(dir.path() / "notes.txt", SilentMp3(40));  // sound, but not named as MP3
  // A folder whose name ends in .mp3 must not become a track.
  std::filesystem::create_directory(dir.path() / "folder.mp3");
  MusicPlayer& player = Player(dir.path());
  LoadFully(player);

  EXPECT_EQ(player.MusicFullName, (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
  EXPECT_EQ(player.Max, 3);
  EXPECT_TRUE(Logged("skipped broken.mp3")) << "a broken file is named in the log";
  ASSERT_TRUE(player.audioSource->clip());
  EXPECT_TRUE(player.audioSource->clip()->streamed()) << "music streams from its file";
  EXPECT_FALSE(player.audioSource->isPlaying()) << "track 0 is set, not started";

  RunFor(3.1f);
  EXPECT_EQ(player.MusicNumber, 1) << "the automatic start is a Next";
  EXPECT_TRUE(player.audioSource->isPlaying());
  EXPECT_EQ(player.audioSource->clip(), player.audioClip[1]);

  // Next and Previous wrap at both ends.
  struct Press {
    bool next;
    int track;
  };
  // Starting from track 1 of three: Next gives 2, then wraps to 0; Previous wraps back to 2, then
  // gives 1 and 0.
  for (Press p : {Press{true, 2}, Press{true, 0}, Press{false, 2}, Press{false, 1}, Press{false, 0}}) {
    p.next ? player.NextMusic() : player.PrevMusic();
    EXPECT_EQ(player.MusicNumber, p.track);
    EXPECT_EQ(player.audioSource->clip(), player.audioClip[static_cast<size_t>(p.track)]);
  }

  // Stop only pauses the source, and Play sets it going again.
  player.Stop();
  EXPECT_TRUE(player.audioSource->isPaused());
  player.Play();
  EXPECT_TRUE(player.audioSource->isPlaying());
}

TEST_F(MusicPlayerTest, OneTrackStartsAtIndexZeroAndMaxMusicCapsTheList) {
  struct Case {
    int files, maxMusic, loaded, startsAt;
  };
  // With one track, the automatic Next wraps from 0 back to 0. With four files and a cap of 2, two
  // are loaded and the start is at 1.
  for (Case c : {Case{1, 30, 1, 0}, Case{4, 2, 2, 1}}) {
    testing::TempDir folder;
    for (int i = 0; i < c.files; ++i)
      WriteFile(folder.path() / std::string(1, static_cast<char>('a' + i)).append(".mp3"), SilentMp3(400));
    MusicPlayer& player = Player(folder.path(), c.maxMusic);
    LoadFully(player);
    RunFor(3.1f);
    EXPECT_EQ(player.Max, c.loaded) << c.files << " files";
    EXPECT_EQ(player.MusicFullName.size(), static_cast<size_t>(c.loaded));
    EXPECT_EQ(player.MusicNumber, c.startsAt) << c.files << " files";
    // The player streams from files in `folder`, which goes out of scope at the end of this pass,
    // so the player is destroyed first and given a frame to go.
    world.Destroy(player.gameObject());
    Step(1);
  }
}

TEST_F(MusicPlayerTest, AMissingOrEmptyFolderGivesNoTracksAndTheButtonsDoNothing) {
  // The first folder does not exist, the second exists but is empty. With no tracks, Next and
  // Previous have nothing to wrap around and must leave the number at 0.
  for (auto folder : {dir.path() / "not" / "there", dir.path()}) {
    MusicPlayer& player = Player(folder);
    LoadFully(player);
    RunFor(3.1f);
    EXPECT_EQ(player.Max, 0);
    player.NextMusic();
    player.PrevMusic();
    player.Play();
    EXPECT_EQ(player.MusicNumber, 0);
    EXPECT_FALSE(player.audioSource->isPlaying());
    world.Destroy(player.gameObject());
    Step(1);
  }
}

// Ten thousand entries and a 10 GB file: the first frame lists only a slice, and the big file is
// refused by its size without being read (it is sparse, so the test costs no disk).
TEST_F(MusicPlayerTest, AHugeFolderAndAHugeFileAreTakenInSlicesWithoutAStall) {
  for (int i = 0; i < 10000; ++i)
    WriteFile(dir.path() / ("photo" + std::to_string(i) + ".jpg"), std::string());
  WriteFile(dir.path() / "song.mp3", SilentMp3(400));
  {
    // The file begins with real frames and is then stretched to 10 GiB, so its size is the reason
    // to refuse it, not its contents.
    WriteFile(dir.path() / "huge.mp3", SilentMp3(4));
    std::filesystem::resize_file(dir.path() / "huge.mp3", uintmax_t{10} << 30);
  }
  MusicPlayer& player = Player(dir.path());
  Step(1);
  EXPECT_TRUE(player.loading()) << "one frame lists at most EntriesPerFrame entries";
  int frames = LoadFully(player);
  // This count leaves out the frame stepped above. It is a lower bound because loading the tracks
  // may take frames beyond the listing.
  EXPECT_GE(frames, 10000 / player.EntriesPerFrame);
  EXPECT_EQ(player.MusicFullName, std::vector<std::string>{"song.mp3"});
  EXPECT_TRUE(Logged("skipped huge.mp3: too large"));
}

TEST_F(MusicPlayerTest, TheVolumeSliderStartsAtTheStoredMusicVolumeAndSetsTheSource) {
  DATA::SetFloat("MusicVol", 0.25f);
  GameObject& canvas = ui::CreateCanvas(world, "UI");
  MusicPlayer& player = Player(dir.path());
  player.Volom = &ui::CreateSlider(canvas, "MusicVol", 0, 1, 1);
  // The listener is in place before the first step, in which the player moves the slider to the
  // stored volume.
  player.Volom->onValueChanged.AddListener(player, [&player](float v) { player.Volome(v); });
  Step(1);
  EXPECT_FLOAT_EQ(player.Volom->value(), 0.25f);
  EXPECT_FLOAT_EQ(player.audioSource->volume, 0.25f);
  player.Volom->SetValue(0.8f);
  EXPECT_FLOAT_EQ(player.audioSource->volume, 0.8f);
  EXPECT_FLOAT_EQ(DATA::GetFloat("MusicVol"), 0.25f) << "the settings panel stores it, not the player";
}

}  // namespace
}  // namespace velorand::game
