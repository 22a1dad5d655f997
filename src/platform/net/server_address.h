// Where the game's web server is. The default is the local content server; the environment variable
// VELORAND_SERVER overrides it, and so does a line "server = <address>" in the file "settings.conf" of
// the data folder (the environment wins over the file). The address always ends with "/".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velorand::net {

inline constexpr std::string_view kDefaultServer = "http://127.0.0.1:8741/";

std::string ServerBaseAddress();
// The same, from explicit inputs (for tests): `environment` may be null.
std::string ServerBaseAddress(const char* environment, const std::filesystem::path& dataFolder);
// The base address followed by a path such as "maps/maps.php".
std::string ServerUrl(std::string_view path);
// A text as a query value: letters, digits and ". - _" as they are, every other byte %-escaped.
std::string QueryValue(std::string_view text);

}  // namespace velorand::net
