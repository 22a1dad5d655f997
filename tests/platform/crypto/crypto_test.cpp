// Known answers come from RFC 1321, RFC 4648 and the openssl command line (openssl enc -des-ede),
// so they check our use of libcrypto, not libcrypto against itself.
#include <gtest/gtest.h>

#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"
#include "platform/crypto/triple_des.h"

namespace velorand::crypto {
namespace {

std::array<uint8_t, 16> KeyFromHex(std::string_view hex) {
  std::array<uint8_t, 16> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
  return key;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

TEST(CryptoTest, Md5KnownDigests) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"KPM40263+=-~;:,.?[]", "926ddef6af634f3c84e6a8ae80b214e9"},
  };
  for (auto& [input, digest] : cases)
    EXPECT_EQ(ToHex(Md5(input)), digest) << input;
}

TEST(CryptoTest, Base64EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(bytes), text);
    std::string decoded = "leftover";
    ASSERT_TRUE(Base64Decode(text, decoded)) << text;
    EXPECT_EQ(decoded, bytes);
  }
}

TEST(CryptoTest, Base64RejectsAnythingButCanonicalText) {
  for (std::string_view text :
       {"Zg=", "Zg", "Z===", "====", "Zm9v!A==", "Zm 9v", " Zm9v", "Zm9v\n", "=Zm9", "Zg==Zg==", "Zm-_"}) {
    std::string out;
    EXPECT_FALSE(Base64Decode(text, out)) << '"' << text << '"';
  }
}

TEST(CryptoTest, TripleDesMatchesTheCommandLineAndRoundTripsEveryPaddingLength) {
  TripleDes des(KeyFromHex("0123456789abcdeffedcba9876543210"));
  EXPECT_EQ(Hex(des.Encrypt("The quick brown fox")), "ae904afd69fe1c514be1efd932e34fac85f357a89b72a3bb");

  std::string out;
  for (size_t length = 0; length <= 17; ++length) {
    const std::string plain(length, static_cast<char>('a' + length));
    const std::string cipher = des.Encrypt(plain);
    EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8) << length;  // a whole padding block on a multiple of 8
    // A failed decryption in between must not leave the reused context unusable.
    EXPECT_FALSE(des.Decrypt(cipher.substr(0, cipher.size() - 1), out));
    ASSERT_TRUE(des.Decrypt(cipher, out)) << length;
    EXPECT_EQ(out, plain);
  }
}

TEST(CryptoTest, TripleDesRejectsBadLengthsAndBadPadding) {
  TripleDes des(Md5("KPM40263+=-~;:,.?[]"));
  std::string block;
  // "ABCDEFG\0" encrypted without padding (openssl enc -nopad): its last byte is no valid pad.
  ASSERT_TRUE(Base64Decode("j0DpBPCZits=", block));
  std::string out;
  for (const std::string& cipher : {std::string(), std::string(7, 'x'), std::string(9, 'x'), block})
    EXPECT_FALSE(des.Decrypt(cipher, out)) << cipher.size();
}

}  // namespace
}  // namespace velorand::crypto
