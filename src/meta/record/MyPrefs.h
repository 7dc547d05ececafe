#pragma once
// The game's stored preferences: the table of every key it writes, and the
// wrapper through which the player record and the level catalogue read and
// write them.
//
// A "dual" value is kept in two copies, under key + "00" and key + "01",
// written together in one transaction of the store (so a killed process
// never leaves them disagreeing) and read only when both copies agree: a
// value whose copies disagree (one lost or edited by hand) reads as its
// default. "Plain" values are kept in one entry under the key itself.
//
// The wrapper works on one PrefsStore set at start-up (SetStore); until one
// is set it uses an in-memory store of its own, so nothing ever writes to a
// missing store. Every write is on disk when it returns. Main thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Prefs.h"

namespace ri {

// ---- the key table ----
enum class PrefKind { dual, plain };
enum class PrefType { intValue, bitSet, boolInt, text, floatValue };

struct PrefKey {
  const char* key;
  PrefKind kind;
  PrefType type;
  const char* defaultValue;  // as text; "" for an empty text, "none" when created on first use
  const char* meaning;
  const char* owner;
};

namespace prefkeys {
inline constexpr const char* DiamondCount = "DiamondCount";
inline constexpr const char* CoinCount = "CoinCount";
inline constexpr const char* KeyCount = "KeyCount";
inline constexpr const char* LastTreasureChanceLevelIdx = "lastTreasureChanceLevelIdx";
inline constexpr const char* LastTreasureGetKeysLevelIdx = "lastTreasureGetKeysLevelIdx";
inline constexpr const char* LastTreasureNoThanksLevelIdx = "lastTreasureNoThanksLevelIdx";
inline constexpr const char* TreasurePageOpenCount = "treasurePageOpenCount";
inline constexpr const char* UnlockRescuerSkin = "UnlockRescuerSkin";
inline constexpr const char* RescuerSkin = "RescuerSkin";
inline constexpr const char* UnlockHeliSkin = "UnlockHeliSkin";
inline constexpr const char* HeliSkin = "HeliSkin";
inline constexpr const char* HasOpenSkin = "HasOpenSkin";
inline constexpr const char* FreeRescurerTime = "FreeRescurerTime";
inline constexpr const char* FreeHeliTime = "FreeHeliTime";
inline constexpr const char* HasReviewed = "HasReviewed";
inline constexpr const char* CurrLevelIdx = "CurrLevelIdx";
inline constexpr const char* InterstitialCounter = "IS_INTERSTITIAL_COUNTER";
inline constexpr const char* LevelSelectStateMode = "LevelSelect_StateMode";
inline constexpr const char* LevelSelectViewY = "LevelSelectUI_ViewY";
inline constexpr const char* ShowGizmos = "ShowGizmos";

// Suffixes of the two copies of a dual value.
inline constexpr const char* CopyA = "00";
inline constexpr const char* CopyB = "01";
}  // namespace prefkeys

// Every key the game writes, with its kind, type, default and owner.
inline constexpr std::array<PrefKey, 20> kPrefKeys{{
    {prefkeys::DiamondCount, PrefKind::dual, PrefType::intValue, "0", "gems owned", "player record"},
    {prefkeys::CoinCount, PrefKind::dual, PrefType::intValue, "0", "coins owned", "player record"},
    {prefkeys::KeyCount, PrefKind::dual, PrefType::intValue, "0", "keys owned (0..3)", "player record"},
    {prefkeys::LastTreasureChanceLevelIdx, PrefKind::dual, PrefType::intValue, "0",
     "highest level index whose treasure-chance event was sent", "player record, level end pages"},
    {prefkeys::LastTreasureGetKeysLevelIdx, PrefKind::dual, PrefType::intValue, "0",
     "highest level index whose treasure get-keys event was sent", "player record, treasure room"},
    {prefkeys::LastTreasureNoThanksLevelIdx, PrefKind::dual, PrefType::intValue, "0",
     "highest level index whose treasure no-thanks event was sent", "player record, treasure room"},
    {prefkeys::TreasurePageOpenCount, PrefKind::dual, PrefType::intValue, "0", "treasure-room openings",
     "player record, treasure room"},
    {prefkeys::UnlockRescuerSkin, PrefKind::dual, PrefType::bitSet, "1", "unlocked rescuer skins",
     "player record, skin shop"},
    {prefkeys::RescuerSkin, PrefKind::dual, PrefType::intValue, "0", "chosen rescuer skin (0..17)",
     "player record, skin shop"},
    {prefkeys::UnlockHeliSkin, PrefKind::dual, PrefType::bitSet, "1", "unlocked helicopter skins",
     "player record, skin shop"},
    {prefkeys::HeliSkin, PrefKind::dual, PrefType::intValue, "0", "chosen helicopter skin (0..17)",
     "player record, skin shop"},
    {prefkeys::HasOpenSkin, PrefKind::dual, PrefType::boolInt, "0", "skin-shop button earned",
     "player record, skin shop"},
    {prefkeys::FreeRescurerTime, PrefKind::dual, PrefType::text, "", "last free rescuer unlock (UTC)",
     "player record, skin shop"},
    {prefkeys::FreeHeliTime, PrefKind::dual, PrefType::text, "", "last free helicopter unlock (UTC)",
     "player record, skin shop"},
    {prefkeys::HasReviewed, PrefKind::dual, PrefType::boolInt, "0", "review prompt answered",
     "player record, review prompt"},
    {prefkeys::CurrLevelIdx, PrefKind::dual, PrefType::intValue, "1", "level index to resume at",
     "level catalogue"},
    {prefkeys::InterstitialCounter, PrefKind::plain, PrefType::intValue, "none", "interstitial pacing counter",
     "advertising"},
    {prefkeys::LevelSelectStateMode, PrefKind::plain, PrefType::intValue, "0", "level-select state mode (0..2)",
     "level select"},
    {prefkeys::LevelSelectViewY, PrefKind::plain, PrefType::floatValue, "1", "level-select scroll position",
     "level select"},
    {prefkeys::ShowGizmos, PrefKind::plain, PrefType::boolInt, "1", "debug drawing switch (desktop only)",
     "developer tools"},
}};

// The table's row for a key; null for a key the game does not write.
const PrefKey* FindPrefKey(std::string_view key);

class MyPrefs {
 public:
  // Several dual values written in one transaction (all of them or none).
  class Batch {
   public:
    Batch& SetInt(std::string_view key, int value);
    Batch& SetString(std::string_view key, std::string_view value);
    bool Empty() const { return batch_.Empty(); }

   private:
    friend class MyPrefs;
    PrefsStore::Batch batch_;
  };

  // The store every operation uses from now on; null goes back to the
  // wrapper's own in-memory store. The store must outlive its use.
  static void SetStore(PrefsStore* store);
  static PrefsStore& Store();
  // As in a fresh process: no store set, and the own store empty.
  static void Reset();

  // ---- dual values ----
  // The "00" copy when it equals the "01" copy (each read with defValue as
  // its default), else defValue.
  static int GetInt(std::string_view key, int defValue);
  static std::string GetString(std::string_view key, std::string_view defValue);
  // Both copies in one transaction. False (logged by the store) when the
  // store refused the write; nothing is then changed.
  static bool SetInt(std::string_view key, int value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool Write(const Batch& batch);

  // Names of the two copies of a dual key.
  static std::string CopyAKey(std::string_view key);
  static std::string CopyBKey(std::string_view key);

  // ---- plain values ----
  // "LevelSelect_StateMode", always in 0..2: the stored number modulo 3
  // (negative numbers wrap into the range too).
  static int GetLevelSelectStateMode();
  static bool SetLevelSelectStateMode(int mode);
  // "LevelSelectUI_ViewY" (default 1; a stored value that is not finite reads as 1).
  static float GetLevelSelectViewY();
  static bool SetLevelSelectViewY(float y);
  // "ShowGizmos": on exactly when the stored number is 1 (default 1: on).
  static bool GetShowGizmos();
  static bool SetShowGizmos(bool on);
  // "IS_INTERSTITIAL_COUNTER": absent until first written.
  static bool HasInterstitialCounter();
  static int GetInterstitialCounter(int defValue);
  static bool SetInterstitialCounter(int value);
};

}  // namespace ri
