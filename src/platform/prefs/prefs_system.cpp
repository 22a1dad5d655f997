/*
 * Looks in the world before building a store, so a later call with another `dataDir` changes
 * nothing.
 */
#include "platform/prefs/prefs_system.h"

#include <memory>

namespace velorand::prefs {

PrefsSystem& OpenForGame(World& world, const std::filesystem::path& dataDir) {
  if (PrefsSystem* open = world.FindSystem<PrefsSystem>()) return *open;
  return world.InstallSystem<PrefsSystem>(std::make_unique<PrefsSystem>(dataDir / kPrefsFileName));
}

}  // namespace velorand::prefs
