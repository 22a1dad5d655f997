// The preference store as a service of the frame loop: what changed during a frame is committed at
// its end (after destroys and scene changes, so OnDestroy writes are included) and on quit.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"

namespace velorand::prefs {

// The store's file in the data folder.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite3";

class PrefsSystem final : public WorldSystem {
 public:
  explicit PrefsSystem(std::filesystem::path file) : store_(std::move(file)) {}

  PreferenceStore& store() { return store_; }

  void EndFrame(World& world) override { store_.Commit(); }
  void Shutdown(World& world) override { store_.Commit(); }

 private:
  PreferenceStore store_;
};

// Opens <dataDir>/prefs.sqlite3 as the game's store and installs it in `world`. While the world
// lives it is the store PlayerPrefs reaches. Calling it again returns the installed system.
PrefsSystem& OpenForGame(World& world, const std::filesystem::path& dataDir);

}  // namespace velorand::prefs
