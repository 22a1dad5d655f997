/*
 * Plays the mp3 files of one folder through an audio source. Start runs Begin, which picks the
 * folder, sets the volume, awaits LoadTracks and after three seconds may start a track. LoadTracks
 * lists, sorts and probes the files over many frames and fills MusicFullName, audioClip and Max,
 * which NextMusic and PrevMusic need to move MusicNumber.
 */
#include "game/media/music_player.h"

#include <algorithm>
#include <system_error>

#include "game/media/mp3_probe.h"
#include "game/media/user_folders.h"
#include "game/shell/data.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace velorand::game {

namespace {

// Tried in this order; the first that is a directory wins.
const char* const kPhoneMusicFolders[] = {
    "/storage/Music",    "/sdcard/Music",          "/storage/emulated/0/Music",
    "/mnt/sdcard/Music", "/storage/sdcard0/Music", "/storage/sdcard1/Music"};

// With the error_code overload, a path that is missing or cannot be read gives false instead of
// throwing.
bool IsDirectory(const std::filesystem::path& p) {
  std::error_code error;
  return std::filesystem::is_directory(p, error);
}

bool HasMp3Extension(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // may hold.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".mp3";
}

}  // namespace

std::string MusicPlayer::GetAndroidInternalFilesDir() {
  for (const char* candidate : kPhoneMusicFolders)
    if (IsDirectory(candidate)) return candidate;
  return "NULL";
}

std::filesystem::path MusicPlayer::MusicFolderInUse() {
  std::filesystem::path desktop = MusicFolder();
  if (IsDirectory(desktop)) return desktop;
  if (std::string phone = GetAndroidInternalFilesDir(); phone != "NULL") return phone;
  // Returned though it is absent, so that Begin has a path to name in its log line.
  return desktop;
}

void MusicPlayer::Start() {
  if (!audioSource) audioSource = gameObject().GetComponent<audio::AudioSource>();
  StartRoutine(Begin());
}

Routine MusicPlayer::Begin() {
  Path = (FolderOverride.empty() ? MusicFolderInUse() : FolderOverride).string();
  if (Volom) Volom->SetValue(DATA::GetFloat("MusicVol"));
  // Volome ignores its argument and reads the slider, so the 0 does not mute. It must follow
  // SetValue to pick up the saved volume.
  Volome(0);
  // The player's home is theirs: a missing music folder is reported, not made.
  if (!IsDirectory(Path)) log::Info("music: no folder " + Path + "; no tracks");
  co_await LoadTracks(false);
  co_await Seconds(3);
  if (State && !(audioSource && audioSource->isPlaying())) NextMusic();
}

// A request made while a load is running is dropped, as two at once would mix their tracks in the
// shared lists.
void MusicPlayer::LoadMusicMa() {
  if (loading_) return;
  StartRoutine(LoadTracks(true));
}

Routine MusicPlayer::LoadTracks(bool play) {
  loading_ = true;
  // The listing, a slice a frame: a folder of many thousand entries must not hold up one frame.
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  std::filesystem::directory_iterator it;
  if (IsDirectory(Path)) {
    it = std::filesystem::directory_iterator(Path, std::filesystem::directory_options::skip_permission_denied,
                                             error);
    if (error) log::Warning("music: cannot list " + Path + ": " + error.message());
  }
  int seen = 0;
  // A folder that is missing leaves `it` default-constructed, which equals `end`, so the loop is
  // passed over.
  for (std::filesystem::directory_iterator end; !error && it != end;) {
    for (int n = 0; n < EntriesPerFrame && !error && it != end; ++n, ++seen) {
      if (seen >= MaxEntries) break;
      std::error_code typeError;
      // The extension is tested first, so only names ending in .mp3 have their file type looked
      // up. A type that cannot be read counts as no regular file.
      if (HasMp3Extension(it->path()) && it->is_regular_file(typeError)) candidates.push_back(it->path());
      it.increment(error);
    }
    if (error) log::Warning("music: listing " + Path + " stopped: " + error.message());
    if (seen >= MaxEntries) {
      log::Warning("music: " + Path + " has more than " + std::to_string(MaxEntries) +
                   " entries; only those were looked at");
      break;
    }
    co_await NextFrame();
  }
  // Names in order, so the list is the same on every machine whatever the folder's own order.
  std::sort(candidates.begin(), candidates.end());

  int loaded = 0;
  auto* audio = &audio::AudioOf(gameObject().world());
  for (size_t i = 0; i < candidates.size() && loaded < MaxMusic;) {
    // The inner loop advances `i` for the outer one. Skipped files use up the frame's share too,
    // but not the MaxMusic places.
    for (int n = 0; n < FilesPerFrame && i < candidates.size() && loaded < MaxMusic; ++n, ++i) {
      const auto& file = candidates[i];
      std::string why;
      if (!LooksLikeMp3(file, why)) {
        log::Warning("music: skipped " + file.filename().string() + ": " + why);
        continue;
      }
      audio::AudioClipPtr clip = audio->LoadMusic(file);
      if (!clip || clip->length() <= 0) {
        log::Warning("music: skipped " + file.filename().string() + ": the decoder cannot play it");
        continue;
      }
      // Name and clip are added together, so one index serves both lists.
      MusicFullName.push_back(file.filename().string());
      audioClip.push_back(clip);
      ++loaded;
    }
    co_await NextFrame();
  }
  Max = loaded;
  log::Info("music: " + std::to_string(loaded) + " tracks from " + Path);
  if (loaded > 0 && audioSource) {
    // Clips are appended, so this is the first one this pass added: with 3 there before and 2
    // loaded, index 5 - 2 = 3.
    audioSource->SetClip(audioClip[audioClip.size() - static_cast<size_t>(loaded)]);
    if (play) audioSource->Play();
  }
  loading_ = false;
}

// MusicNumber must already be a valid index into audioClip; nothing here checks it.
void MusicPlayer::SetAndPlay() {
  if (!audioSource) return;
  audioSource->SetClip(audioClip[static_cast<size_t>(MusicNumber)]);
  audioSource->Play();
}

void MusicPlayer::NextMusic() {
  if (audioClip.empty() || Max <= 0) return;
  // With Max 3 the number goes 0, 1, 2, 0; one past the end also returns to 0.
  MusicNumber = MusicNumber >= Max - 1 ? 0 : MusicNumber + 1;
  SetAndPlay();
}

void MusicPlayer::PrevMusic() {
  if (audioClip.empty() || Max <= 0) return;
  // With Max 3 the number goes 2, 1, 0, 2; one past the end also lands on 2.
  MusicNumber = MusicNumber <= 0 || MusicNumber > Max - 1 ? Max - 1 : MusicNumber - 1;
  SetAndPlay();
}

// A paused track is resumed, not restarted, and a playing one is left alone.
void MusicPlayer::Play() {
  if (!audioSource) return;
  if (audioSource->isPaused())
    audioSource->UnPause();
  else if (!audioSource->isPlaying() && audioSource->clip())
    audioSource->Play();
}

// Pauses instead of stopping, so that Play can resume the track through UnPause.
void MusicPlayer::Stop() {
  if (audioSource) audioSource->Pause();
}

void MusicPlayer::Volome(float) {
  if (audioSource && Volom) audioSource->volume = Volom->value();
}

}  // namespace velorand::game
