/*
 * Answers the skin shop's questions by reading the player record afresh on each call and keeping
 * no state between calls. The skin kind selects which record calls and which money are used, and
 * the list of locked shop skins feeds both the sale offer and, once shuffled, the draw. The draw's
 * order and timing, the countdown text and the sale position work from their arguments alone.
 */
#include "meta/SkinRules.h"

#include <algorithm>
#include <cstdio>

#include "meta/record/Record.h"
#include "platform/core/Random.h"

namespace ri::skinrules {

namespace {
bool Unlocked(const Record& rec, SkinType type, int i) {
  return type == SkinType::Rescuer ? rec.IsUnlockRescuerSkin(i) : rec.IsUnlockHeliSkin(i);
}
}  // namespace

std::vector<int> LockedShopSkins(const Record& rec, SkinType type) {
  std::vector<int> out;
  for (int i = 0; i < SkinData::kShopSkinCount; ++i)
    if (!Unlocked(rec, type, i)) out.push_back(i);
  return out;
}

bool AllShopSkinsOwned(const Record& rec, SkinType type) {
  for (int i = 0; i < SkinData::kShopSkinCount; ++i)
    if (!Unlocked(rec, type, i)) return false;
  return true;
}

int Price(const Record& rec, const SkinData& data, SkinType type) {
  return type == SkinType::Rescuer ? data.GetNeedGemCost(rec.GetUnlockRescuerSkinCount())
                                   : data.GetNeedCoinCost(rec.GetUnlockHeliSkinCount());
}

int ShownMoney(const Record& rec, SkinType type) {
  return type == SkinType::Rescuer ? rec.gemCount() : rec.coinCount();
}

std::vector<int> DrawList(const std::vector<int>& locked) {
  std::vector<int> out;
  const int n = int(locked.size());
  if (n < 2) return out;
  out.resize(kDrawSteps);
  // With three locked skins, entry 19 is locked[0], 18 is locked[1], 17 is locked[2] and 16 is
  // locked[0] again. Two or more distinct skins make neighbouring entries differ, so the highlight
  // moves at each step.
  for (int j = 0; j < kDrawSteps; ++j) out[size_t(kDrawSteps - 1 - j)] = locked[size_t(j % n)];
  return out;
}

float DrawWait(int i) {
  // Step 0 waits 0.08, step 10 waits 0.19 and the last step, 19, waits 0.289; 0.3 would need step
  // 20.
  const float t = float(i) / float(kDrawSteps);
  return kDrawFirstWait + (kDrawLastWait - kDrawFirstWait) * t;
}

std::string TimerText(TimeSpan remain) {
  // The countdown runs from a full hour: it starts at 59:59, never 00:00.
  const int64_t total = std::clamp<int64_t>(remain.Ticks() / kTicksPerSecond, 0, 59 * 60 + 59);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", int(total / 60 % 60), int(total % 60));
  return buf;
}

bool FreeAvailable(Record& rec, SkinType type, TimeSpan& remain) {
  return type == SkinType::Rescuer ? rec.IsRescuerFreeAvaliable(remain) : rec.IsHeliFreeAvaliable(remain);
}

bool HasOpenReason(const Record& rec, const SkinData& data) {
  return rec.gemCount() > 2 || rec.gemCount() >= Price(rec, data, SkinType::Rescuer) ||
         rec.coinCount() >= Price(rec, data, SkinType::Heli);
}

bool BadgeOn(Record& rec, const SkinData& data) {
  for (const SkinType t : {SkinType::Rescuer, SkinType::Heli}) {
    // A fully owned kind is passed over, so neither its free unlock nor its money can light the
    // badge.
    if (AllShopSkinsOwned(rec, t)) continue;
    TimeSpan remain;
    if (FreeAvailable(rec, t, remain) || ShownMoney(rec, t) >= Price(rec, data, t)) return true;
  }
  return false;
}

int SellPosition(int levelIdx) {
  const auto* b = std::begin(kShowSellLevelIdxs);
  const auto* e = std::end(kShowSellLevelIdxs);
  const auto* it = std::find(b, e, levelIdx);
  return it == e ? -1 : int(it - b);
}

bool PickLockedOne(const Record& rec, SkinType prefer, Random& random, SkinPair& out) {
  SkinType type = prefer;
  std::vector<int> locked = LockedShopSkins(rec, type);
  if (locked.empty()) {
    type = prefer == SkinType::Rescuer ? SkinType::Heli : SkinType::Rescuer;
    locked = LockedShopSkins(rec, type);
  }
  // Leaves out untouched, so the caller must check the result before using it.
  if (locked.empty()) return false;
  int pick = locked[size_t(random.Int(0, int(locked.size())))];
  // Looks for skin number 1, not position 1; the random draw has already been made, so the
  // generator advances either way.
  if (type == SkinType::Rescuer && std::find(locked.begin(), locked.end(), 1) != locked.end()) pick = 1;
  out = SkinPair(type, pick);
  return true;
}

}  // namespace ri::skinrules
