// The music player on a folder of 10,000 pictures, one 10 GB file (sparse) and 20 short MP3 files:
// how many frames it spreads the listing and loading over, and the slowest of those frames against
// an empty frame of the same world. The first frame must not carry the folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "game/media/music_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/preference_store.h"

namespace velorand::bench {
namespace {

void WriteMp3(const std::filesystem::path& path, int frames) {
  std::vector<char> frame(417, 0);
  frame[0] = static_cast<char>(0xFF);
  frame[1] = static_cast<char>(0xFB);
  frame[2] = static_cast<char>(0x90);
  frame[3] = static_cast<char>(0xC4);
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < frames; ++i)
    out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
}

double Micros(const std::function<void()>& fn) {
  auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void MusicFolder() {
  char pattern[] = "/tmp/velorand-bench-music-XXXXXX";
  std::filesystem::path dir = mkdtemp(pattern);
  for (int i = 0; i < 10000; ++i)
    std::ofstream(dir / ("photo" + std::to_string(i) + ".jpg"));
  for (int i = 0; i < 20; ++i)
    WriteMp3(dir / ("song" + std::to_string(100 + i) + ".mp3"), 400);
  WriteMp3(dir / "huge.mp3", 4);
  std::filesystem::resize_file(dir / "huge.mp3", uintmax_t{10} << 30);

  prefs::PreferenceStore store;
  World world;
  world.Tick(0);
  double empty = MedianMicros([&] { world.Tick(1.0f / 60.0f); }, 11, 50);
  GameObject& o = world.CreateObject("MusicPlayer");
  auto& source = o.AddComponent<audio::AudioSource>();
  source.playOnAwake = false;
  auto& player = o.AddComponent<game::MusicPlayer>();
  player.audioSource = &source;
  player.FolderOverride = dir;
  player.State = false;
  double first = Micros([&] { world.Tick(1.0f / 60.0f); });
  // The listing's frames, then the loading's (each opens up to two files in the decoder).
  double worstListing = first, worstLoading = 0, total = first;
  int frames = 1, listingFrames = 1;
  while (player.loading() && frames < 100000) {
    bool listing = player.MusicFullName.empty();
    double t = Micros([&] { world.Tick(1.0f / 60.0f); });
    if (listing && player.MusicFullName.empty()) {
      worstListing = std::max(worstListing, t);
      ++listingFrames;
    } else {
      worstLoading = std::max(worstLoading, t);
    }
    total += t;
    ++frames;
  }
  std::printf(
      "BENCH music_folder entries=10021 tracks=%zu frames=%d listing_frames=%d first_frame=%.0fus "
      "worst_listing_frame=%.0fus worst_loading_frame=%.0fus mean_frame=%.0fus empty_frame=%.1fus\n",
      player.MusicFullName.size(), frames, listingFrames, first, worstListing, worstLoading, total / frames,
      empty);
  std::error_code error;
  std::filesystem::remove_all(dir, error);
}

Registrar registrar("music_folder", MusicFolder);

}  // namespace
}  // namespace velorand::bench
