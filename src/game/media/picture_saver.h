// Saves a picture of the game into the player's pictures folder, under Velorand/: written to a
// temporary name first and renamed onto a name no earlier picture holds, so neither a crash halfway
// nor two shots in one second lose or damage a picture.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/texture.h"

namespace velorand::game {

struct SavedPicture {
  bool ok = false;
  std::filesystem::path path;  // the picture written, when ok
  std::string error;           // why not, otherwise
  bool diskFull = false;       // no space left (or over quota)
  bool readOnly = false;       // the folder cannot be written to
};

// `stamp` makes the file name ("<stamp>.png", then "<stamp>_2.png", ...); `title` is only logged.
SavedPicture SavePicture(const render::Image& image, const std::filesystem::path& folder,
                         const std::string& stamp, const std::string& title);

// <pictures folder>/Velorand.
std::filesystem::path GameGalleryFolder();
// `prefix` + the local date and time, for file names ("Velorand_2027-01-02_07-40-12").
std::string PictureStamp(const std::string& prefix);
// A picture's title: `prefix` + the second of the minute, 0-59, no leading zero.
std::string PictureTitle(const std::string& prefix, int second);

}  // namespace velorand::game
