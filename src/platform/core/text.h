// UTF-8 helpers: the game's texts are UTF-8 everywhere; code points are needed to draw them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velorand::text {

bool IsValidUtf8(std::string_view s);
// Decodes UTF-8; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
void AppendUtf8(std::string& out, char32_t cp);

std::string Trim(std::string_view s);
std::vector<std::string> Split(std::string_view s, char separator);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::string ToLower(std::string_view s);

}  // namespace velorand::text
