/*
 * Finds the game server's base address and builds URLs on it. The environment's address comes
 * first, then the "server" line of settings.conf in the data folder, then the built-in default.
 * ServerUrl repeats this lookup, file read included, on each call.
 */
#include "platform/net/server_address.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/engine/application.h"

namespace velorand::net {

namespace {

std::string Trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t from = s.find_first_not_of(blanks);
  if (from == std::string_view::npos) return {};
  size_t to = s.find_last_not_of(blanks);
  return std::string(s.substr(from, to - from + 1));
}

std::string WithSlash(std::string address) {
  if (!address.empty() && address.back() != '/') address += '/';
  return address;
}

// The first "server" line decides, even if its value is empty. A missing file yields no lines, so
// the result is empty and the caller falls back to the default.
std::string FromSettingsFile(const std::filesystem::path& dataFolder) {
  std::ifstream in(dataFolder / "settings.conf");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos || Trim(line.substr(0, eq)) != "server") continue;
    return Trim(line.substr(eq + 1));
  }
  return {};
}

}  // namespace

std::string ServerBaseAddress(const char* environment, const std::filesystem::path& dataFolder) {
  if (environment && *environment) return WithSlash(Trim(environment));
  if (std::string file = FromSettingsFile(dataFolder); !file.empty()) return WithSlash(file);
  return std::string(kDefaultServer);
}

std::string ServerBaseAddress() {
  return ServerBaseAddress(std::getenv("VELORAND_SERVER"), Application::persistentDataPath());
}

std::string ServerUrl(std::string_view path) {
  return ServerBaseAddress() + std::string(path);
}

// Works byte by byte: "a b" becomes "a%20b". The unsigned type keeps bytes above 127 valid for
// isalnum and the shifts.
std::string QueryValue(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace velorand::net
