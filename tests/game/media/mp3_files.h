// Small MP3 files written by the tests: MPEG-1 layer III frames of silence (128 kb/s, 44.1 kHz,
// mono), 417 bytes each, about 26 ms of sound a frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velorand::testing {

inline std::vector<uint8_t> SilentMp3(int frames, bool id3Tag = false) {
  std::vector<uint8_t> bytes;
  if (id3Tag) {
    // An ID3v2.3 tag of 300 bytes (synchsafe size 0x00 0x00 0x02 0x2C), all padding.
    std::vector<uint8_t> tag = {'I', 'D', '3', 3, 0, 0, 0, 0, 0x02, 0x2C};
    tag.resize(10 + 300, 0);
    bytes.insert(bytes.end(), tag.begin(), tag.end());
  }
  std::vector<uint8_t> frame(417, 0);
  frame[0] = 0xFF;
  frame[1] = 0xFB;
  frame[2] = 0x90;
  frame[3] = 0xC4;
  for (int f = 0; f < frames; ++f)
    for (uint8_t b : frame)
      bytes.push_back(b);
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace velorand::testing
