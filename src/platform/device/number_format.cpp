/*
 * Chooses the decimal separator from a process-wide format, which is either set explicitly or
 * worked out from the environment at first use and then kept.
 */
#include "platform/device/number_format.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace velorand::device {
namespace {

NumberFormat FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first non-empty one decides alone, so LC_ALL "C"
    // hides a Persian LANG.
    if (!value || !*value) continue;
    // "fa_IR.UTF-8", "fa@...", "fa": the language is what comes before any territory or codeset.
    std::string_view locale = value;
    // With no delimiter the search gives npos, and substr then takes the whole value.
    std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "fa" ? NumberFormat::kPersian : NumberFormat::kDefault;
  }
  return NumberFormat::kDefault;
}

std::optional<NumberFormat>& Override() {
  static std::optional<NumberFormat> format;
  return format;
}

}  // namespace

NumberFormat CurrentNumberFormat() {
  if (!Override()) Override() = FromEnvironment();
  return *Override();
}

void SetNumberFormat(NumberFormat format) {
  Override() = format;
}

char DecimalSeparator() {
  return CurrentNumberFormat() == NumberFormat::kPersian ? '/' : '.';
}

}  // namespace velorand::device
