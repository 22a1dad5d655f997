// DATA: the game's save store. Every key and every value is encrypted (en) before it reaches the
// preference store, and typed accessors give fixed results for absent keys. Its constant fields, in
// declaration order, are the save's key schema: the cipher's pass phrase, the per-car option suffixes
// ("CAR_" + car number + suffix, + item number for ownership flags) and a few shared texts.
//
// DATA keeps nothing between calls except pure results (the cipher key, the encrypted names of keys)
// and which unreadable entries it has already reported: every read goes to the preference store, so a
// value written anywhere is seen at once everywhere. Main thread only, like the store beneath it.
//
// A damaged entry never stops the game: a typed read of an entry that exists but cannot be read logs
// the key and the reason once and gives the type's default, and the entry stays as it is until the
// game writes that key again. Only Load and de, which tools use to inspect a save, throw.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace velorand::game {

// A stored entry that exists but cannot be read as asked: not Base64, does not decrypt, is not UTF-8,
// or does not parse as the requested type. The message names the key; the entry is left as it is.
class SaveDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DATA {
 public:
  DATA() = delete;

  // The pass phrase the cipher key is derived from, fixed when the game is built. Saves written with
  // one pass phrase do not read back with another.
  static const std::string keypad;
  static inline const std::string Option_Ring = "_Ring";
  static inline const std::string Option_Spoiler = "_Spoiler";
  static inline const std::string Option_Pelak = "_Pelak";
  static inline const std::string Option_Horn = "_Horn";
  static inline const std::string Option_PolicySiren = "_PolicySirenEffect";
  static inline const std::string Option_BodyColor = "_BodyColor";
  static inline const std::string Option_BodyColored = "_BodyColored";
  static inline const std::string Option_RimColor = "_RimColor";
  static inline const std::string Option_RimColored = "_RimColored";
  static inline const std::string Option_SpoilerColor = "_SpoilerColor";
  static inline const std::string Option_SpoilerColored = "_SpoilerColored";
  static inline const std::string Option_InteriorColor = "_InteriorColor";
  static inline const std::string Option_InteriorColored = "_InteriorColored";
  static inline const std::string Option_WindowColor = "_WindowColor";
  static inline const std::string Option_WindowColored = "_WindowColored";
  static inline const std::string Option_FarmoonCover = "_FarmoonCover";
  static inline const std::string Option_Egzoz = "_Egzoz";
  static inline const std::string Option_BokselBand = "_BokselBand";
  static inline const std::string Option_Hoods = "_Hoods";
  static inline const std::string Option_Roofs = "_Roofs";
  static inline const std::string Option_PolicyLight = "_PolicyLightBar";
  static inline const std::string Option_HeadLightColored = "_HeadLightColored";
  static inline const std::string Option_HeadLightColor = "_HeadLightColor";
  static inline const std::string Option_FrontSuspensionChanged = "_FrontSuspensionChanged";
  static inline const std::string Option_FrontCamberChanged = "_FrontCamberChanged";
  static inline const std::string Option_RearSuspensionChanged = "_RearSuspensionChanged";
  static inline const std::string Option_RearCamberChanged = "_RearCamberChanged";
  static inline const std::string Option_FrontSuspension = "_FrontSuspension";
  static inline const std::string Option_FrontCamber = "_FrontCamber";
  static inline const std::string Option_RearSuspension = "_RearSuspension";
  static inline const std::string Option_RearCamber = "_RearCamber";
  static inline const std::string Option_Decals = "_Decals";
  static inline const std::string Option_DecalsColored = "_DecalsColored";
  static inline const std::string Option_DecalsColor = "_DecalsColor";
  static inline const std::string Option_NeonColor = "_NeonLightColor";
  static inline const std::string Option_NeonColored = "_NeonLightColored";
  static inline const std::string Option_GhabPelak = "_GhabPelakTXT";
  static inline const std::string Option_InstallDoodza = "_InstallDoodzaParticle";
  static inline const std::string Option_DoodzaColor = "_DoodzaPartColor";
  static inline const std::string Option_DoodzaColored = "_DoodzaPartColored";
  static inline const std::string Option_BehindWindowSprite = "_BehindWindowSprite";
  static inline const std::string Option_EmojiDash = "_EmojiDash";
  static inline const std::string Option_AvizAyneh = "_AvizAyneh";
  static inline const std::string Option_ActivePelak = "_ActivatePelak";
  static inline const std::string Option_HeadLightTimer = "_HeadLightTimer";
  static inline const std::string Option_HeadLightTimerActive = "_HeadLightTimerActive";
  static inline const std::string Option_HeadLightTimerDuration = "_HeadLightTimerDuration";
  static inline const std::string Option_HeadLightFlasher = "_HeadLightFlasher";
  static inline const std::string Option_BodyReflectValue = "_BodyReflectValue";
  static inline const std::string Option_BodyCubeValue = "_BodyCubeValue";
  static inline const std::string CAR = "CAR_";  // prefix of every per-car key
  // "Do you want to apply this (A)?", pre-shaped (presentation forms, display order) for a renderer
  // that does no shaping; the shop puts the item's word in place of "(A)".
  static inline const std::string YouWantThis =
      "\u061F \uFEA9\uFEEE\uFEB7 \uFEDD\uFE8E\uFEE4\uFECB\uFE8D (A) \uFEE6\uFBFE\uFE8D";
  // Reserved suffixes; nothing reads or writes them.
  static inline const std::string NitroLevel = "_NL";
  static inline const std::string BackFireLevel = "_BFL";
  static inline const std::string MotorLevel = "_ML";
  static inline const std::string GearboxLevel = "GL";
  static inline const std::string BrakeLevel = "_BL";

  // The preference-store text entry named en(key) set to en(val).
  static void Store(std::string_view key, std::string_view val);
  // de of the entry named en(key). Throws SaveDataError when it is absent or unreadable; callers
  // check Exist first.
  static std::string Load(std::string_view key);
  static bool Exist(std::string_view key);

  // Typed accessors. A getter returns its default ("null", 0, 0, False) when the key is absent, and
  // also, logged once per key, when the entry exists but cannot be read as its type.
  static void SetString(std::string_view key, std::string_view val);
  static std::string GetString(std::string_view key);
  static void SetInt(std::string_view key, int32_t val);
  static int32_t GetInt(std::string_view key);
  static void SetFloat(std::string_view key, float val);
  static float GetFloat(std::string_view key);
  static void SetBool(std::string_view key, bool val);
  static bool GetBool(std::string_view key);
  // Four float entries, key + "R", "G", "B", "A"; a missing component reads as 0.
  static void SetColor(std::string_view key, Color color);
  static Color GetColor(std::string_view key);
  // Three float entries, key + "X", "Y", "Z".
  static void SetVector3(std::string_view key, Vector3 vector3);
  static Vector3 GetVector3(std::string_view key);

  // The decimal text of the selected car's number ("0" on a fresh install): the car part of every
  // per-car key.
  static std::string Car_Selected();

  // The cipher: UTF-8 bytes, two-key Triple-DES in ECB mode with PKCS#7 padding under the MD5 of
  // keypad, standard Base64. Deterministic, so en(key) is the stable name of a key's entry.
  // en throws std::invalid_argument for a text that is not valid UTF-8 (it could never be read back);
  // de throws SaveDataError for a text that is not Base64, does not decrypt or is not UTF-8.
  static std::string en(std::string_view inputData);
  static std::string de(std::string_view inputData);

  // The device identifier for support mails: "ABC123ABC" off Android ("EditorMode" in a development
  // run); on Android the MD5 of the secure setting "android_id" as 32 lower-case hexadecimal digits.
  static std::string FUAD();
};

}  // namespace velorand::game
