// Opening links outside the game (the store page, a support mail) and the application's identity.
#pragma once

#include <string>
#include <string_view>

namespace velorand::device {

// The application identifier, as the stores know the game.
inline constexpr std::string_view kApplicationId = "com.velorand.game";

// Hands a link to the desktop (xdg-open) or, in a headless or test run, only records it.
// Returns false when nothing could open it. The link is passed as one argument, never through a shell.
bool OpenUrl(const std::string& url);
// The last link asked for, whether or not it opened (for tests and for the log).
const std::string& LastOpenedUrl();
// Off unless a desktop window is open: headless runs and tests record links without opening them.
void SetOpenLinksForReal(bool open);

// This game's page in the platform's app store: set for each build (VELORAND_STORE_URL).
std::string StorePageUrl();

}  // namespace velorand::device
