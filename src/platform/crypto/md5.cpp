/*
 * Computes MD5 digests through libcrypto's one-shot call and writes them out as hexadecimal text.
 */
#include "platform/crypto/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace velorand::crypto {

Md5Digest Md5(std::string_view bytes) {
  Md5Digest digest{};
  unsigned int length = 0;
  // Failure throws, so a caller never receives the zero-filled digest as a result.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size())
    throw std::runtime_error("MD5 is not available from libcrypto");
  return digest;
}

std::string ToHex(const Md5Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (uint8_t b : digest) {
    // High half first: 0xAF becomes "a" and then "f".
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0F]);
  }
  return hex;
}

}  // namespace velorand::crypto
