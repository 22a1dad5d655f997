// The log lines of the rewarded-ad flows, word for word: the tools that watch a device's log look for
// them.
#pragma once

namespace velorand::game::ad_log {

inline constexpr const char* kRetry = "تلاش مجدد برای لود JSON...";
inline constexpr const char* kDownloadFailed = "خطا در دانلود فایل: ";
inline constexpr const char* kLoaded = "فایل JSON با موفقیت از سرور لود شد.";
inline constexpr const char* kNoSuitableReward = "هیچ Reward مناسبی پیدا نشد.";
inline constexpr const char* kBadFormat =
    "فرمت JSON نامعتبر است! (باید { \"rewards\": [...] } باشه، اما مستقیم آرایهست)";
inline constexpr const char* kNotLoadedYet = "فایل JSON هنوز لود نشده! منتظر بمون.";
inline constexpr const char* kNoRewardForPackage =
    "هیچ Reward ای برای package: ";  // + package name + kNotFoundEnd
inline constexpr const char* kNotFoundEnd = " پیدا نشد.";

}  // namespace velorand::game::ad_log
