/*
 * Tells MPEG audio from other files by their frame headers, without decoding. LooksLikeMp3 steps
 * over a leading ID3 tag and searches a short window for a header; MpegFrameBytes gives that
 * frame's length, and so the place where the next header must stand.
 */
#include "game/media/mp3_probe.h"

#include <array>
#include <fstream>
#include <system_error>
#include <vector>

namespace velorand::game {

namespace {

// Kilobits per second by [MPEG-1 or not][layer 1..3][index]; 0 marks free format and the bad index.
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
// These are the MPEG-1 rates; MPEG-2 halves them and 2.5 quarters them, so 44100 becomes 22050 or
// 11025.
constexpr int kSampleRates[3] = {44100, 48000, 32000};

// How far past the tag a first frame may start (encoders pad with zeros).
constexpr size_t kSyncWindow = 4096;

}  // namespace

// FF FB 90 00 reads as MPEG-1 layer III, 128 kbit/s at 44100 Hz without padding: 144 * 128 * 1000
// / 44100 gives 417 bytes.
int MpegFrameBytes(std::span<const uint8_t> h) {
  if (h.size() < 4 || h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
  int version = (h[1] >> 3) & 3;    // 0: 2.5, 1: reserved, 2: 2, 3: 1
  int layerBits = (h[1] >> 1) & 3;  // 1: III, 2: II, 3: I
  int bitrateIndex = h[2] >> 4;
  int rateIndex = (h[2] >> 2) & 3;
  if (version == 1 || layerBits == 0 || rateIndex == 3) return 0;
  int layer = 4 - layerBits;
  bool mpeg1 = version == 3;
  int kbps = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex];
  if (kbps == 0) return 0;
  int rate = kSampleRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  int padding = (h[2] >> 1) & 1;
  if (layer == 1) return (12 * kbps * 1000 / rate + padding) * 4;
  int perFrame = (layer == 3 && !mpeg1) ? 72 : 144;
  return perFrame * kbps * 1000 / rate + padding;
}

bool LooksLikeMp3(const std::filesystem::path& path, std::string& why) {
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    why = "cannot read its size (" + error.message() + ")";
    return false;
  }
  if (size > kMaxMusicFileBytes) {
    why = "too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return false;
  }
  // Returns fewer bytes than asked for at the end of the file. Such a short read leaves the stream
  // failed, so clear() must come before the next seek.
  auto readAt = [&](uintmax_t offset, size_t count) {
    std::vector<uint8_t> bytes(count);
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(in ? count : static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
  };
  uintmax_t start = 0;
  std::vector<uint8_t> head = readAt(0, 10);
  if (head.size() == 10 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') {
    // The tag's size is four 7-bit bytes; a footer adds ten more.
    if ((head[6] | head[7] | head[8] | head[9]) & 0x80) {
      why = "has a damaged ID3 tag";
      return false;
    }
    // Each byte carries seven bits: 0, 0, 2, 1 is 2 * 128 + 1 = 257, so without a footer the audio
    // is looked for from byte 267.
    uintmax_t tag = (uintmax_t{head[6]} << 21) | (head[7] << 14) | (head[8] << 7) | head[9];
    start = 10 + tag + ((head[5] & 0x10) ? 10 : 0);
  }
  // Four bytes more than the window, so that a header starting at its last offset, 4096, can still
  // be read whole.
  std::vector<uint8_t> window = readAt(start, kSyncWindow + 4);
  for (size_t at = 0; at + 4 <= window.size(); ++at) {
    int frame = MpegFrameBytes(std::span(window).subspan(at, 4));
    if (frame == 0) continue;
    uintmax_t next = start + at + static_cast<uintmax_t>(frame);
    if (next == size) return true;
    // Past the end of the file this comes back short and MpegFrameBytes gives 0, so `following`
    // must be tested before second[1] and second[2] are read. The 0xFE mask leaves out the CRC
    // bit, which may differ between frames.
    std::vector<uint8_t> second = readAt(next, 4);
    int following = MpegFrameBytes(second);
    // Same version, layer and sample rate: a chance 0xFF byte in a tag or junk rarely passes both.
    if (following && (second[1] & 0xFE) == (window[at + 1] & 0xFE) &&
        (second[2] & 0x0C) == (window[at + 2] & 0x0C))
      return true;
  }
  why = "holds no MPEG audio frames";
  return false;
}

}  // namespace velorand::game
