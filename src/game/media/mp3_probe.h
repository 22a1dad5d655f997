// A cheap check that a file is MPEG audio before the music player hands it to the decoder: it reads
// a few kilobytes at most, whatever the file's size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace velorand::game {

// Files above this size are refused without a look: no track is that long, and opening one would
// have the decoder scan it for its length.
inline constexpr uintmax_t kMaxMusicFileBytes = uintmax_t{1} << 30;

// Bytes of one MPEG audio frame (layers I-III, MPEG 1, 2 and 2.5) whose 4-byte header starts `h`;
// 0 when those bytes are no valid header (free-format and reserved values included).
int MpegFrameBytes(std::span<const uint8_t> h);

// True when the file starts (after an optional ID3v2 tag) with two consecutive MPEG audio frame
// headers, or one frame that ends the file. `why` says what is wrong otherwise.
bool LooksLikeMp3(const std::filesystem::path& path, std::string& why);

}  // namespace velorand::game
