#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/text.h"
#include "platform/input/input_names.h"

namespace velorand::input {

namespace {

// A finite decimal number ("nan" and "inf" read as numbers to from_chars, but are none here). Events
// keep their coordinates and values as floats, so a number must stay finite as a float too.
bool ParseNumber(const std::string& s, double& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(static_cast<float>(out));
}

// A time or a duration: finite and not negative.
bool ParseSeconds(const std::string& s, double& out) {
  return ParseNumber(s, out) && out >= 0;
}

// Everything after the first `skip` words of the line (object names may contain spaces).
std::string Rest(const std::string& line, int skip) {
  size_t at = 0;
  for (int i = 0; i < skip; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  return text::Trim(line.substr(at));
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view source, std::string& error) {
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) source.remove_prefix(kByteOrderMark.size());
  InputScript script;
  int lineNumber = 0;
  for (const std::string& raw : text::Split(source, '\n')) {
    ++lineNumber;
    std::string line = text::Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNumber) + ": " + what;
      return std::nullopt;
    };
    std::vector<std::string> w = Words(line);
    ScriptEvent e;
    if (w.size() < 3 || !ParseSeconds(w[0], e.at)) return fail("expected '<seconds> <event> ...'");
    const std::string& kind = w[1];
    if (kind == "key") {
      if (w.size() != 4 || (w[3] != "down" && w[3] != "up")) return fail("expected 'key <name> down|up'");
      std::optional<std::string> key = KeyFromScriptName(w[2]);
      if (!key) return fail("no key is named '" + w[2] + "'");
      e.kind = ScriptEvent::Kind::kKey;
      e.name = *key;
      e.down = w[3] == "down";
    } else if (kind == "axis") {
      double v = 0;
      if (w.size() != 4 || !ParseNumber(w[3], v)) return fail("expected 'axis <name> <value>'");
      std::optional<std::string> axis = AxisFromScriptName(w[2]);
      if (!axis) return fail("no axis is named '" + w[2] + "'");
      e.kind = ScriptEvent::Kind::kAxis;
      e.name = *axis;
      e.value = static_cast<float>(v);
    } else if (kind == "click") {
      double x = 0, y = 0;
      if (w.size() != 4 || !ParseNumber(w[2], x) || !ParseNumber(w[3], y))
        return fail("expected 'click <x> <y>'");
      e.kind = ScriptEvent::Kind::kClick;
      e.x = static_cast<float>(x);
      e.y = static_cast<float>(y);
    } else if (kind == "click-object") {
      e.kind = ScriptEvent::Kind::kClickObject;
      e.name = Rest(line, 2);
    } else if (kind == "drag") {
      double p[4] = {};
      if (w.size() != 7 || !ParseNumber(w[2], p[0]) || !ParseNumber(w[3], p[1]) || !ParseNumber(w[4], p[2]) ||
          !ParseNumber(w[5], p[3]) || !ParseSeconds(w[6], e.duration))
        return fail("expected 'drag <x1> <y1> <x2> <y2> <seconds>'");
      e.kind = ScriptEvent::Kind::kDrag;
      e.x = static_cast<float>(p[0]);
      e.y = static_cast<float>(p[1]);
      e.x2 = static_cast<float>(p[2]);
      e.y2 = static_cast<float>(p[3]);
    } else if (kind == "wheel") {
      double v = 0;
      if (w.size() != 3 || !ParseNumber(w[2], v)) return fail("expected 'wheel <notches>'");
      e.kind = ScriptEvent::Kind::kWheel;
      e.value = static_cast<float>(v);
    } else if (kind == "hold-object") {
      // The last word is the duration; the object's name (which may contain spaces) comes before it.
      if (w.size() < 4 || !ParseSeconds(w.back(), e.duration))
        return fail("expected 'hold-object <name> <seconds>'");
      e.kind = ScriptEvent::Kind::kHoldObject;
      std::string name = Rest(line, 2);
      e.name = text::Trim(name.substr(0, name.size() - w.back().size()));
    } else {
      return fail("unknown event '" + kind + "'");
    }
    script.events.push_back(std::move(e));
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseInputScript(buffer.str(), error);
}

}  // namespace velorand::input
