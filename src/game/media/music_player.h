// MusicPlayer: plays the player's own MP3 files from the music folder, with play, pause, next,
// previous and volume on screen. The folder is listed a bounded number of entries per frame and each
// file's first frame header is checked before the decoder sees it, so a huge folder or a huge or
// broken file costs frames, never a stall; the tracks stream from their files as they play.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

class MusicPlayer : public Component {
 public:
  std::vector<std::string> MusicFullName;      // file names of the loaded tracks, in load order
  std::vector<audio::AudioClipPtr> audioClip;  // the loaded tracks
  std::string Path;                            // the music folder in use
  int MaxMusic = 30;                           // most tracks to load
  Ref<ui::Slider> Volom;                       // music volume, 0..1
  Ref<audio::AudioSource> audioSource;
  int Max = 0;  // tracks loaded in the last pass
  int MusicNumber = 0;
  bool State = true;  // play on its own 3 s after loading

  // Work per frame while loading: folder entries looked at, and files checked and opened.
  int EntriesPerFrame = 64;
  int FilesPerFrame = 1;
  // A folder is looked at up to this many entries; the rest are not listed (logged).
  int MaxEntries = 50000;
  // The folder to read; empty: MusicFolderInUse().
  std::filesystem::path FolderOverride;

  // The phone's music folders, tried in order: the first that exists, or "NULL".
  static std::string GetAndroidInternalFilesDir();
  // The desktop's music folder when it exists, else the first phone folder that exists, else the
  // desktop's (which then gives no tracks).
  static std::filesystem::path MusicFolderInUse();

  void Start() override;
  void NextMusic();
  void PrevMusic();
  void Play();
  void Stop();  // pauses
  // The source's volume becomes the slider's value; the argument is not used.
  void Volome(float value);
  // Lists and loads the folder again, appending, and starts track 0 when done.
  void LoadMusicMa();

  bool loading() const { return loading_; }

 private:
  Routine Begin();
  // Lists the folder and loads up to MaxMusic tracks; starts track 0 when `play`, else only sets it.
  Routine LoadTracks(bool play);
  void SetAndPlay();

  bool loading_ = false;
};

}  // namespace velorand::game
