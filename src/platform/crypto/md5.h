// MD5 digests. Used to derive the save cipher's key and the device identifier, never for security.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velorand::crypto {

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest Md5(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string ToHex(const Md5Digest& digest);

}  // namespace velorand::crypto
