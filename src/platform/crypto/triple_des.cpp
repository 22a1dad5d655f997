/*
 * Encrypts and decrypts short messages with libcrypto, using one long-lived context per direction.
 * The constructor loads the key into both; each later call resets its context, feeds the whole
 * message through and finalises it, which adds or checks the padding. Encryption failures throw,
 * while undecryptable input is reported by a false return.
 */
#include "platform/crypto/triple_des.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace velorand::crypto {
namespace {

constexpr int kBlock = 8;

// The caller owns the returned context and must free it.
EVP_CIPHER_CTX* MakeContext(const std::array<uint8_t, 16>& key, int encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // EVP_des_ede_ecb is the two-key variant: the 16 key bytes are K1 and K2, and K3 is K1.
  if (!ctx || EVP_CipherInit_ex(ctx, EVP_des_ede_ecb(), nullptr, key.data(), nullptr, encrypt) != 1) {
    EVP_CIPHER_CTX_free(ctx);
    throw std::runtime_error("Triple-DES is not available from libcrypto");
  }
  EVP_CIPHER_CTX_set_padding(ctx, 1);
  return ctx;
}

}  // namespace

TripleDes::TripleDes(const std::array<uint8_t, 16>& key) {
  encrypt_ = MakeContext(key, 1);
  // The destructor does not run when a constructor throws, so the first context has to be freed
  // here.
  try {
    decrypt_ = MakeContext(key, 0);
  } catch (...) {
    EVP_CIPHER_CTX_free(encrypt_);
    throw;
  }
}

TripleDes::~TripleDes() {
  EVP_CIPHER_CTX_free(encrypt_);
  EVP_CIPHER_CTX_free(decrypt_);
}

std::string TripleDes::Encrypt(std::string_view plain) {
  // Padding adds 1 to 8 bytes, so one extra block is enough: 5 bytes become 8, and 8 become 16.
  std::string out(plain.size() + kBlock, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int n = 0, tail = 0;
  // A NULL cipher and key keep the schedule and only reset the context for a new message.
  if (EVP_CipherInit_ex(encrypt_, nullptr, nullptr, nullptr, nullptr, 1) != 1 ||
      EVP_CipherUpdate(encrypt_, dst, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                       static_cast<int>(plain.size())) != 1 ||
      EVP_CipherFinal_ex(encrypt_, dst + n, &tail) != 1)
    throw std::runtime_error("Triple-DES encryption failed");
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

bool TripleDes::Decrypt(std::string_view cipher, std::string& out) {
  if (cipher.empty() || cipher.size() % kBlock != 0) return false;
  // The extra block is working room for libcrypto; the final resize trims the output to the bytes
  // really produced.
  out.resize(cipher.size() + kBlock);
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int n = 0, tail = 0;
  // The last block is held back until the final call, which checks and strips its padding. On
  // failure `out` has already been resized and its contents mean nothing.
  if (EVP_CipherInit_ex(decrypt_, nullptr, nullptr, nullptr, nullptr, 0) != 1 ||
      EVP_CipherUpdate(decrypt_, dst, &n, reinterpret_cast<const unsigned char*>(cipher.data()),
                       static_cast<int>(cipher.size())) != 1 ||
      EVP_CipherFinal_ex(decrypt_, dst + n, &tail) != 1)  // fails on bad padding
    return false;
  out.resize(static_cast<size_t>(n + tail));
  return true;
}

}  // namespace velorand::crypto
