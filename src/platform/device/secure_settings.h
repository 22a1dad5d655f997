// The phone's secure system settings (Android's Settings.Secure, such as "android_id").
// The Android port installs a provider that reads them through the current activity's content
// resolver; on the desktop there is none and every lookup is empty.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velorand::device {

using SecureSettingsProvider = std::function<std::optional<std::string>(std::string_view name)>;

// Replaces the provider; an empty function removes it.
void SetSecureSettingsProvider(SecureSettingsProvider provider);
// The setting's value, or nullopt when there is no provider or the setting does not exist.
std::optional<std::string> SecureSetting(std::string_view name);

}  // namespace velorand::device
