#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/text.h"

namespace velorand::input {

namespace {

bool ParseNumber(const std::string& s, double& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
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
    if (w.size() < 3 || !ParseNumber(w[0], e.at) || e.at < 0) return fail("expected '<seconds> <event> ...'");
    const std::string& kind = w[1];
    if (kind == "key") {
      // Key names may be several words ("Left Shift", "mouse 0"): all but the last word.
      if (w.size() < 4 || (w.back() != "down" && w.back() != "up"))
        return fail("expected 'key <name> down|up'");
      e.kind = ScriptEvent::Kind::kKey;
      e.name = w[2];
      for (size_t i = 3; i + 1 < w.size(); ++i)
        e.name += " " + w[i];
      e.down = w.back() == "down";
    } else if (kind == "axis") {
      // Axis names may be several words ("Mouse X"): all but the last word, which is the value.
      double v = 0;
      if (w.size() < 4 || !ParseNumber(w.back(), v)) return fail("expected 'axis <name> <value>'");
      e.kind = ScriptEvent::Kind::kAxis;
      e.name = w[2];
      for (size_t i = 3; i + 1 < w.size(); ++i)
        e.name += " " + w[i];
      e.value = static_cast<float>(v);
    } else if (kind == "click") {
      double x = 0, y = 0;
      if (w.size() != 4 || !ParseNumber(w[2], x) || !ParseNumber(w[3], y))
        return fail("expected 'click <x> <y>'");
      e.kind = ScriptEvent::Kind::kClick;
      e.x = static_cast<float>(x);
      e.y = static_cast<float>(y);
    } else if (kind == "click-object") {
      // Object names may contain spaces: everything after the keyword is the name.
      e.kind = ScriptEvent::Kind::kClickObject;
      size_t at = line.find("click-object") + std::string_view("click-object").size();
      e.name = text::Trim(line.substr(at));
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
