/*
 * Forwards setting lookups to one replaceable, process-wide callback.
 */
#include "platform/device/secure_settings.h"

namespace velorand::device {
namespace {

SecureSettingsProvider& Provider() {
  static SecureSettingsProvider provider;
  return provider;
}

}  // namespace

void SetSecureSettingsProvider(SecureSettingsProvider provider) {
  Provider() = std::move(provider);
}

std::optional<std::string> SecureSetting(std::string_view name) {
  // Calling an empty std::function would throw, so a missing provider is answered here.
  if (!Provider()) return std::nullopt;
  return Provider()(name);
}

}  // namespace velorand::device
