#pragma once
// The player's persistent state: money, skins, free-unlock clocks, treasure
// counters and the review flag, kept in the stored preferences through
// MyPrefs (every value in two copies). One instance lives for the whole run
// (G.record); it is loaded by Start() and every operation that changes
// something that must survive saves it at once. Level money (what was picked
// up in the level being played) lives in memory only and becomes the
// player's when a won level is left forward (AddLevelDCToGameDC).
//
// Money comes in two sets: the game amounts already owned and the level
// amounts picked up in the current level; the shown amount is their sum.
// Keys are kept in 0..3 by every operation here that changes the owned keys.
//
// Skins: 18 per kind (0..8 shop skins, 9..17 prize skins); each kind's
// unlocked skins are a bit set (bit i: skin i unlocked), skin 0 is always
// unlocked whatever its bit says. A loaded chosen skin outside 0..17, or not
// unlocked, reads as skin 0.
//
// Free unlocks: one free skin per kind and hour, timed from the UTC time of
// the last free unlock (UtcClock, so tests can fix the clock). A stored time
// later than now is taken as now (and stored so), so a clock set back cannot
// hold the free unlock off for longer than an hour.
#include <cstdint>

#include "meta/record/MyPrefs.h"
#include "meta/record/SkinData.h"
#include "platform/core/DateTime.h"

namespace ri {

class Record {
 public:
  static constexpr int kMaxKeyCount = 3;
  static constexpr int kSkinCount = SkinData::kSkinCount;          // skins per kind
  static constexpr int kShopSkinCount = SkinData::kShopSkinCount;  // 0..8 are shop skins
  static constexpr int kBitSetSize = 32;                           // skins one bit set can hold
  static inline const TimeSpan kFreeUnlockPeriod = TimeSpan(kTicksPerHour);

  // ---- money ----
  int gameCoinCount = 0;
  int gameGemCount = 0;  // stored as "DiamondCount"
  int gameKeyCount = 0;  // 0..3
  int levelCoinCount = 0;
  int levelGemCount = 0;
  int levelKeyCount = 0;
  // ---- skins ----
  int rescuerSkin = 0;          // chosen rescuer skin, 0..17
  int unlockRescuerSkin0 = 1;   // bit set of unlocked rescuer skins
  int heliSkin = 0;             // chosen helicopter skin, 0..17
  int unlockHeliSkin0 = 1;      // bit set of unlocked helicopter skins
  bool hasOpenSkin = false;     // the skin-shop button has once had a reason to appear
  // ---- free unlocks (UTC; the zero value is long ago) ----
  DateTime freeRescurerTime;
  DateTime freeHeliTime;
  // ---- review and treasure counters ----
  bool hasReviewed = false;
  int treasurePageOpenCount = 0;
  int lastTreasureChanceLevelIdx = 0;
  int lastTreasureGetKeysLevelIdx = 0;
  int lastTreasureNoThanksLevelIdx = 0;

  // Shown amounts: owned plus picked up in this level.
  // (Level money already banked at the win is in the game amounts.)
  int coinCount() const { return SaturatingAdd(gameCoinCount, Unbanked(levelCoinCount, bankedCoins_)); }
  int gemCount() const { return SaturatingAdd(gameGemCount, Unbanked(levelGemCount, bankedGems_)); }
  int keyCount() const { return SaturatingAdd(gameKeyCount, Unbanked(levelKeyCount, bankedKeys_)); }

  void Start() { LoadAll(); }
  // Reads every stored value (missing or disagreeing copies read their
  // defaults). "HasOpenSkin" and "HasReviewed" are true only when stored as
  // exactly 1; an empty or unreadable time text leaves the zero time.
  void LoadAll();

  // ---- saves (each one transaction) ----
  void SaveMoney();  // the three game amounts; level money is never stored
  void SaveRescuerSkin();
  void SaveHeliSkin();
  void SaveFreeRescuerTime();
  void SaveFreeHeliTime();
  void SaveTreasurePageOpenCount();
  void SaveLastTreasureLevelIdx();

  // ---- skins ----
  // Index 0, or bit (index mod 32) set; a negative index is never unlocked.
  bool IsUnlockRescuerSkin(int index) const { return IsUnlockedIn(unlockRescuerSkin0, index); }
  bool IsUnlockHeliSkin(int index) const { return IsUnlockedIn(unlockHeliSkin0, index); }
  bool IsUnlocked(const SkinPair& skin) const;
  // Unlocked shop skins (0..8, skin 0 always counted): 1..9.
  int GetUnlockRescuerSkinCount() const { return CountShopSkins(unlockRescuerSkin0); }
  int GetUnlockHeliSkinCount() const { return CountShopSkins(unlockHeliSkin0); }
  // Sets the skin's bit and saves that kind. A negative index is ignored.
  void UnlockRescuerSkin(int index);
  void UnlockHeliSkin(int index);
  // Chooses a skin and saves that kind: clamped to 0..17, and skin 0 when the
  // skin is not unlocked.
  void SetRescuerSkin(int index);
  void SetHeliSkin(int index);

  // ---- money life cycle ----
  // Level start, restart and retry: the picked-up money is dropped (not saved).
  void ClearLevelMoney();
  // Pick-ups during the level (memory only).
  void AddLevelCoin(int n = 1) { levelCoinCount = SaturatingAdd(levelCoinCount, n); }
  void AddLevelGem(int n = 1) { levelGemCount = SaturatingAdd(levelGemCount, n); }
  void AddLevelKey(int n = 1) { levelKeyCount = SaturatingAdd(levelKeyCount, n); }
  // Leaving a won level forward: level amounts join the game amounts, keys
  // clamped to 0..3, level amounts zeroed, saved.
  void AddLevelDCToGameDC();
  // The win: the level amounts join the game amounts at once (keys clamped to
  // 0..3) and the three game amounts are added to `batch`, so a game closed or
  // killed on the complete page keeps them. The level amounts stay readable
  // (the complete page's reward, the run report) and are not counted twice:
  // the shown amounts, and AddLevelDCToGameDC when the level is left forward,
  // take only what was picked up after the banking.
  void BankLevelMoney(MyPrefs::Batch& batch);
  // Spending (skin shop, which checks the shown amount first): the level
  // money joins the game money, then the price is taken from the game
  // amount, never below 0; saved. A negative price takes nothing.
  void SpendCoins(int price);
  void SpendGems(int price);
  // Treasure room: owned money added as icons land; one key per chest (never
  // below 0); keys set to 3 on entry and after a rewarded video. Each saves.
  void AddGameCoins(int n);
  void AddGameGems(int n);
  void TakeGameKey();
  void FillGameKeys();
  // A treasure chest opened: one key spent and the chest's coins and gems
  // added, saved together (a game killed after it keeps both or neither).
  void OpenTreasureChest(int coins, int gems);

  // ---- flags and counters ----
  void SetHasOpenSkin();
  void SetHasReviewed(bool value);
  void AddTreasurePageOpenCount();
  // Level-idempotent treasure events: true (and the level index is recorded
  // and saved) when the event has not been sent for this or a later level
  // index; false otherwise.
  enum class TreasureEvent { chance, getKeys, noThanks };
  bool MarkTreasureEvent(TreasureEvent event, int levelIdx);

  // ---- free unlocks ----
  // elapsed = now - the last free unlock; remainTime = 1 hour - elapsed;
  // true when at least an hour has passed.
  bool IsRescuerFreeAvaliable(TimeSpan& remainTime) { return IsFreeAvailable(freeRescurerTime, false, remainTime); }
  bool IsHeliFreeAvaliable(TimeSpan& remainTime) { return IsFreeAvailable(freeHeliTime, true, remainTime); }
  // A free unlock has just been used: the clock starts now; saved.
  void UseFreeRescuer();
  void UseFreeHeli();

  // ---- developer panel ----
  void ClearMoney();
  void ClearUnlockSkin();
  void ClearTreasurePageCount();
  void ClearHasOpenSkin();
  void ClearFreeTime();

  static int SaturatingAdd(int a, int b);

 private:
  static bool IsUnlockedIn(int bits, int index);
  static int CountShopSkins(int bits);
  static int SetBit(int bits, int index);
  static int ChosenSkin(int index, int bits);
  static DateTime ReadTime(const char* key);
  bool IsFreeAvailable(DateTime& last, bool heli, TimeSpan& remainTime);
  void AddMoneyTo(MyPrefs::Batch& batch) const;

  void JoinLevelMoney();
  // What of a level amount is not yet in the game amount (a level amount
  // lowered after the banking takes nothing back).
  static int Unbanked(int level, int banked) { return level > banked ? SaturatingAdd(level, -banked) : 0; }
  // The level amounts already joined to the game amounts (at the win).
  int bankedCoins_ = 0, bankedGems_ = 0, bankedKeys_ = 0;
};

}  // namespace ri
