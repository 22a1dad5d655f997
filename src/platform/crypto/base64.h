// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks).
#pragma once

#include <string>
#include <string_view>

namespace velorand::crypto {

std::string Base64Encode(std::string_view bytes);
// Decodes into `out` (replacing its contents, keeping its capacity). Accepts only canonical text: a
// length that is a multiple of 4, alphabet characters, at most two "=" at the very end, no white space.
// Returns false, with `out` unspecified, for anything else.
bool Base64Decode(std::string_view text, std::string& out);

}  // namespace velorand::crypto
