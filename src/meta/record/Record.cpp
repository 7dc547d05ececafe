/*
 * Holds the player's money, skins, free-unlock times and treasure marks as plain fields and
 * mirrors them to the stored preferences. LoadAll fills the fields, forcing counts and skin
 * choices into usable ranges; later operations change fields and write them, grouping values that
 * must agree into one batch. Level pick-ups pass through JoinLevelMoney, which remembers what it
 * has already added, so the win and the later leaving of the level can both call it. LoadAll has
 * to run before an operation that saves, because a save writes whatever the fields hold.
 */
#include "meta/record/Record.h"

#include <algorithm>
#include <limits>

#include "meta/record/MyPrefs.h"
#include "platform/core/Log.h"

namespace ri {

namespace k = prefkeys;

// The sum is formed in 64 bits, where two ints cannot overflow, and then cut to the int range:
// 2147483647 + 1 stays 2147483647.
int Record::SaturatingAdd(int a, int b) {
  const int64_t s = int64_t(a) + int64_t(b);
  return int(std::clamp<int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---- loading ----

DateTime Record::ReadTime(const char* key) {
  const std::string text = MyPrefs::GetString(key, "");
  DateTime t;
  // Assigning a fresh DateTime after a failed Parse makes the result independent of whatever Parse
  // left in t.
  if (!text.empty() && !DateTime::Parse(text, t)) t = DateTime();
  return t;
}

// Clamping comes before the unlock test, so the bit tested belongs to the skin returned: index 40
// becomes 17, which is kept when bit 17 is set and otherwise falls back to skin 0.
int Record::ChosenSkin(int index, int bits) {
  const int i = std::clamp(index, 0, kSkinCount - 1);
  return IsUnlockedIn(bits, i) ? i : 0;
}

namespace {
// A stored count or index outside what the game can use is brought inside
// (and said on the error log): it drives loops, indices and shown numbers.
int Checked(const char* key, int stored, int used) {
  if (used != stored) log::ErrorF("Stored {} {} is out of range; using {}", key, stored, used);
  return used;
}
int StoredCount(const char* key, int lo, int hi) {
  const int stored = MyPrefs::GetInt(key, 0);
  return Checked(key, stored, std::clamp(stored, lo, hi));
}
}  // namespace

// The unlock sets are read before the chosen skins because ChosenSkin tests against them. Loading
// writes nothing back: a corrected value stays in memory until the next save that includes it.
void Record::LoadAll() {
  constexpr int kNoMax = std::numeric_limits<int>::max();
  gameGemCount = StoredCount(k::DiamondCount, 0, kNoMax);
  gameCoinCount = StoredCount(k::CoinCount, 0, kNoMax);
  gameKeyCount = StoredCount(k::KeyCount, 0, kMaxKeyCount);
  lastTreasureChanceLevelIdx = MyPrefs::GetInt(k::LastTreasureChanceLevelIdx, 0);
  lastTreasureGetKeysLevelIdx = MyPrefs::GetInt(k::LastTreasureGetKeysLevelIdx, 0);
  lastTreasureNoThanksLevelIdx = MyPrefs::GetInt(k::LastTreasureNoThanksLevelIdx, 0);
  treasurePageOpenCount = StoredCount(k::TreasurePageOpenCount, 0, kNoMax);
  unlockRescuerSkin0 = MyPrefs::GetInt(k::UnlockRescuerSkin, 1);
  unlockHeliSkin0 = MyPrefs::GetInt(k::UnlockHeliSkin, 1);
  // Chosen skins index the skin tables: keep them inside and unlocked.
  const int storedRescuer = MyPrefs::GetInt(k::RescuerSkin, 0);
  rescuerSkin = Checked(k::RescuerSkin, storedRescuer, ChosenSkin(storedRescuer, unlockRescuerSkin0));
  const int storedHeli = MyPrefs::GetInt(k::HeliSkin, 0);
  heliSkin = Checked(k::HeliSkin, storedHeli, ChosenSkin(storedHeli, unlockHeliSkin0));
  hasOpenSkin = MyPrefs::GetInt(k::HasOpenSkin, 0) == 1;
  hasReviewed = MyPrefs::GetInt(k::HasReviewed, 0) == 1;
  freeRescurerTime = ReadTime(k::FreeRescurerTime);
  freeHeliTime = ReadTime(k::FreeHeliTime);
}

// ---- saves ----

void Record::AddMoneyTo(MyPrefs::Batch& batch) const {
  batch.SetInt(k::DiamondCount, gameGemCount).SetInt(k::CoinCount, gameCoinCount).SetInt(k::KeyCount, gameKeyCount);
}

void Record::SaveMoney() {
  MyPrefs::Batch batch;
  AddMoneyTo(batch);
  MyPrefs::Write(batch);
}

void Record::SaveRescuerSkin() {
  // Set and choice share one batch, so the store cannot end up with a new choice but without the
  // unlock bit it relies on.
  MyPrefs::Write(MyPrefs::Batch().SetInt(k::UnlockRescuerSkin, unlockRescuerSkin0).SetInt(k::RescuerSkin, rescuerSkin));
}

void Record::SaveHeliSkin() {
  MyPrefs::Write(MyPrefs::Batch().SetInt(k::UnlockHeliSkin, unlockHeliSkin0).SetInt(k::HeliSkin, heliSkin));
}

void Record::SaveFreeRescuerTime() { MyPrefs::SetString(k::FreeRescurerTime, freeRescurerTime.ToRoundTripText()); }

void Record::SaveFreeHeliTime() { MyPrefs::SetString(k::FreeHeliTime, freeHeliTime.ToRoundTripText()); }

void Record::SaveTreasurePageOpenCount() { MyPrefs::SetInt(k::TreasurePageOpenCount, treasurePageOpenCount); }

void Record::SaveLastTreasureLevelIdx() {
  MyPrefs::Write(MyPrefs::Batch()
                     .SetInt(k::LastTreasureChanceLevelIdx, lastTreasureChanceLevelIdx)
                     .SetInt(k::LastTreasureGetKeysLevelIdx, lastTreasureGetKeysLevelIdx)
                     .SetInt(k::LastTreasureNoThanksLevelIdx, lastTreasureNoThanksLevelIdx));
}

// ---- skins ----

bool Record::IsUnlockedIn(int bits, int index) {
  if (index == 0) return true;
  if (index < 0) return false;
  // The index wraps at 32, so 33 reads bit 1, matching SetBit. The unsigned cast keeps the shift
  // well behaved when bit 31 is set.
  return (uint32_t(bits) >> uint32_t(index % kBitSetSize)) & 1u;
}

int Record::CountShopSkins(int bits) {
  int n = 0;
  for (int i = 0; i < kShopSkinCount; ++i) n += IsUnlockedIn(bits, i) ? 1 : 0;
  return n;  // skin 0 always counts, so at least 1
}

// With bits 1 and index 4 the result is 1 | 16 = 17. Callers must reject negative indices first,
// since the remainder would be negative and no valid shift count.
int Record::SetBit(int bits, int index) { return int(uint32_t(bits) | (1u << uint32_t(index % kBitSetSize))); }

bool Record::IsUnlocked(const SkinPair& skin) const {
  switch (skin.type) {
    case SkinType::Rescuer: return IsUnlockRescuerSkin(skin.idx);
    case SkinType::Heli: return IsUnlockHeliSkin(skin.idx);
  }
  return false;
}

void Record::UnlockRescuerSkin(int index) {
  if (index < 0) return;
  unlockRescuerSkin0 = SetBit(unlockRescuerSkin0, index);
  SaveRescuerSkin();
}

void Record::UnlockHeliSkin(int index) {
  if (index < 0) return;
  unlockHeliSkin0 = SetBit(unlockHeliSkin0, index);
  SaveHeliSkin();
}

void Record::SetRescuerSkin(int index) {
  rescuerSkin = ChosenSkin(index, unlockRescuerSkin0);
  SaveRescuerSkin();
}

void Record::SetHeliSkin(int index) {
  heliSkin = ChosenSkin(index, unlockHeliSkin0);
  SaveHeliSkin();
}

// ---- money ----

void Record::ClearLevelMoney() {
  levelCoinCount = levelGemCount = levelKeyCount = 0;
  // The banked amounts must be zeroed together with the level amounts. If 5 banked coins were left
  // over, the first 5 coins of the next level would look already banked and would not be counted.
  bankedCoins_ = bankedGems_ = bankedKeys_ = 0;
}

// Adds just the part of each level amount not joined before, then records the level amounts as
// banked. With 10 level coins the first call adds 10 and a second adds 0; if 2 more are picked up
// in between, the second adds 2. Keys above the limit are lost: 2 owned plus 2 picked up gives 3,
// and the surplus key still counts as banked.
void Record::JoinLevelMoney() {
  gameCoinCount = SaturatingAdd(gameCoinCount, Unbanked(levelCoinCount, bankedCoins_));
  gameGemCount = SaturatingAdd(gameGemCount, Unbanked(levelGemCount, bankedGems_));
  gameKeyCount = std::clamp(SaturatingAdd(gameKeyCount, Unbanked(levelKeyCount, bankedKeys_)), 0, kMaxKeyCount);
  bankedCoins_ = levelCoinCount;
  bankedGems_ = levelGemCount;
  bankedKeys_ = levelKeyCount;
}

// This fills the batch but does not write it; the money reaches the store when the caller writes
// the batch.
void Record::BankLevelMoney(MyPrefs::Batch& batch) {
  JoinLevelMoney();
  AddMoneyTo(batch);
}

void Record::AddLevelDCToGameDC() {
  // Joining has to come before clearing, which would otherwise throw away pick-ups not yet banked.
  JoinLevelMoney();
  ClearLevelMoney();
  SaveMoney();
}

namespace {
// Negating the price cannot overflow because it is positive by then. Owning 30 with a price of 50
// gives 0.
int TakePrice(int owned, int price) { return price <= 0 ? owned : std::max(0, Record::SaturatingAdd(owned, -price)); }
}  // namespace

void Record::SpendCoins(int price) {
  // Joining first lets coins from the current level pay: 30 owned plus 20 unbanked, less a price
  // of 40, leaves 10.
  AddLevelDCToGameDC();
  gameCoinCount = TakePrice(gameCoinCount, price);
  SaveMoney();
}

void Record::SpendGems(int price) {
  AddLevelDCToGameDC();
  gameGemCount = TakePrice(gameGemCount, price);
  SaveMoney();
}

void Record::AddGameCoins(int n) {
  gameCoinCount = SaturatingAdd(gameCoinCount, n);
  SaveMoney();
}

void Record::AddGameGems(int n) {
  gameGemCount = SaturatingAdd(gameGemCount, n);
  SaveMoney();
}

void Record::TakeGameKey() {
  // The inner clamp acts before the key is taken, so a count of 5 becomes 3 and then 2, while 0
  // stays 0.
  gameKeyCount = std::max(0, std::clamp(gameKeyCount, 0, kMaxKeyCount) - 1);
  SaveMoney();
}

// Negative contents count as 0, so a chest cannot lower the money. With no key owned the count
// stays 0 and the contents are still added.
void Record::OpenTreasureChest(int coins, int gems) {
  gameKeyCount = std::max(0, std::clamp(gameKeyCount, 0, kMaxKeyCount) - 1);
  gameCoinCount = SaturatingAdd(gameCoinCount, std::max(0, coins));
  gameGemCount = SaturatingAdd(gameGemCount, std::max(0, gems));
  SaveMoney();
}

void Record::FillGameKeys() {
  gameKeyCount = kMaxKeyCount;
  SaveMoney();
}

// ---- flags and counters ----

void Record::SetHasOpenSkin() {
  // The store is written on the first call alone; once the flag is set, repeated calls cost
  // nothing.
  if (!hasOpenSkin) MyPrefs::SetInt(k::HasOpenSkin, 1);
  hasOpenSkin = true;
}

void Record::SetHasReviewed(bool value) {
  hasReviewed = value;
  MyPrefs::SetInt(k::HasReviewed, value ? 1 : 0);
}

void Record::AddTreasurePageOpenCount() {
  treasurePageOpenCount = SaturatingAdd(treasurePageOpenCount, 1);
  SaveTreasurePageOpenCount();
}

// Each event has its own mark, which only moves upward here. With a mark of 7, level 7 returns
// false and level 8 returns true and becomes the new mark. Starting from the default 0, level
// index 0 returns false.
bool Record::MarkTreasureEvent(TreasureEvent event, int levelIdx) {
  int* field = &lastTreasureChanceLevelIdx;
  if (event == TreasureEvent::getKeys) field = &lastTreasureGetKeysLevelIdx;
  if (event == TreasureEvent::noThanks) field = &lastTreasureNoThanksLevelIdx;
  if (*field >= levelIdx) return false;
  *field = levelIdx;
  SaveLastTreasureLevelIdx();
  return true;
}

// ---- free unlocks ----

bool Record::IsFreeAvailable(DateTime& last, bool heli, TimeSpan& remainTime) {
  const DateTime now = UtcClock::Now();
  // The reference points at the member itself, so the correction is in place before the save below
  // reads it; heli must therefore name the same clock as last. Elapsed time then becomes 0 and a
  // full hour remains.
  if (last > now) {
    // A time in the future (clock set back, or an edited store) counts as now.
    last = now;
    heli ? SaveFreeHeliTime() : SaveFreeRescuerTime();
  }
  const TimeSpan elapsed = now - last;
  // Set whatever the result: 20 minutes after an unlock it holds 40 minutes, and after 90 minutes
  // it is negative, at minus 30.
  remainTime = kFreeUnlockPeriod - elapsed;
  return elapsed >= kFreeUnlockPeriod;
}

void Record::UseFreeRescuer() {
  freeRescurerTime = UtcClock::Now();
  SaveFreeRescuerTime();
}

void Record::UseFreeHeli() {
  freeHeliTime = UtcClock::Now();
  SaveFreeHeliTime();
}

// ---- developer panel ----

void Record::ClearMoney() {
  gameCoinCount = gameGemCount = gameKeyCount = 0;
  ClearLevelMoney();
  SaveMoney();
}

void Record::ClearUnlockSkin() {
  rescuerSkin = heliSkin = 0;
  // The value 1 has just bit 0 set, so skin 0 is the one left unlocked, matching the choices reset
  // above.
  unlockRescuerSkin0 = unlockHeliSkin0 = 1;
  MyPrefs::Write(MyPrefs::Batch()
                     .SetInt(k::UnlockRescuerSkin, unlockRescuerSkin0)
                     .SetInt(k::RescuerSkin, rescuerSkin)
                     .SetInt(k::UnlockHeliSkin, unlockHeliSkin0)
                     .SetInt(k::HeliSkin, heliSkin));
}

void Record::ClearTreasurePageCount() {
  treasurePageOpenCount = 0;
  SaveTreasurePageOpenCount();
}

void Record::ClearHasOpenSkin() {
  hasOpenSkin = false;
  MyPrefs::SetInt(k::HasOpenSkin, 0);
}

void Record::ClearFreeTime() {
  // The zero time lies far more than an hour back, so both free unlocks become available at once.
  freeRescurerTime = freeHeliTime = DateTime();
  MyPrefs::Write(MyPrefs::Batch()
                     .SetString(k::FreeRescurerTime, freeRescurerTime.ToRoundTripText())
                     .SetString(k::FreeHeliTime, freeHeliTime.ToRoundTripText()));
}

}  // namespace ri
