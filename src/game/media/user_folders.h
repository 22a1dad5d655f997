// The desktop's own folders for the player's music and pictures.
#pragma once

#include <filesystem>
#include <string_view>

namespace velorand::game {

// The folder named by `xdgName` ("MUSIC", "PICTURES"): the environment variable `overrideVariable`
// when it is set and not empty (tests and the command line point the game elsewhere with it), else
// what `xdg-user-dir` answers, else ~/<fallback>. An answer of the home folder itself (xdg-user-dir's
// reply for a folder the desktop does not know) counts as no answer.
std::filesystem::path UserFolder(std::string_view xdgName, const char* overrideVariable,
                                 std::string_view fallback);

// VELORAND_MUSIC_DIR, xdg MUSIC, ~/Music.
std::filesystem::path MusicFolder();
// VELORAND_PICTURES_DIR, xdg PICTURES, ~/Pictures.
std::filesystem::path PicturesFolder();

}  // namespace velorand::game
