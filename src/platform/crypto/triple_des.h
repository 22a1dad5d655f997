// Two-key Triple-DES (K1, K2, K3 = K1) in ECB mode with PKCS#7 padding, on libcrypto.
// The key schedule is set up once; each call only resets the cipher contexts, which halves the cost
// of a short encryption compared with a fresh context per call. Not thread-safe: one object per thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace velorand::crypto {

class TripleDes {
 public:
  // key[0..7] is K1, key[8..15] is K2.
  explicit TripleDes(const std::array<uint8_t, 16>& key);
  TripleDes(const TripleDes&) = delete;
  TripleDes& operator=(const TripleDes&) = delete;
  ~TripleDes();

  // The cipher bytes: always a multiple of 8 and longer than the input (a whole block of padding
  // when the input length is already a multiple of 8, the empty input included).
  std::string Encrypt(std::string_view plain);
  // Decrypts into `out` (replacing its contents, keeping its capacity). False when the input is not a
  // positive multiple of 8 bytes or its padding is not valid PKCS#7.
  bool Decrypt(std::string_view cipher, std::string& out);

 private:
  EVP_CIPHER_CTX* encrypt_ = nullptr;
  EVP_CIPHER_CTX* decrypt_ = nullptr;
};

}  // namespace velorand::crypto
