#pragma once
// The rules of the skin shop and the sale offer over the player record,
// kept apart from the pages that show them: what is locked, what a skin
// costs and in what money, the order the draw lights the items in, the
// free-unlock countdown text, when the skin button wears its badge, and
// which skin a sale offers.
#include <string>
#include <vector>

#include "meta/record/SkinData.h"
#include "platform/core/DateTime.h"

namespace ri {

class Random;
class Record;

namespace skinrules {

inline constexpr int kDrawSteps = 20;
inline constexpr float kDrawFirstWait = 0.08f, kDrawLastWait = 0.3f;

// Locked shop skins (0..8) of a kind, in index order.
std::vector<int> LockedShopSkins(const Record& rec, SkinType type);
bool AllShopSkinsOwned(const Record& rec, SkinType type);
// The price of the next shop skin of a kind: gems for rescuers, coins for
// helicopters.
int Price(const Record& rec, const SkinData& data, SkinType type);
// The shown money (owned + picked up in this level) that pays for a kind.
int ShownMoney(const Record& rec, SkinType type);

// The items the draw lights, in order, for the shuffled locked list: empty
// with fewer than two (the draw lands at once), else 20 entries filled from
// the end (entry 19 - j = locked[j mod count]), so the last is locked[0],
// the winner.
std::vector<int> DrawList(const std::vector<int>& shuffledLocked);
// Seconds the draw holds highlight i: slowing from 0.08 to 0.3.
float DrawWait(int i);

// The free unlock's countdown, minutes and seconds ("59:59"); never negative.
std::string TimerText(TimeSpan remain);

// Free unlock of a kind is available now (an hour after the last one);
// `remain` is what is left.
bool FreeAvailable(Record& rec, SkinType type, TimeSpan& remain);
// The skin button has a reason to appear: more than 2 gems shown, or the
// shown money reaches a price.
bool HasOpenReason(const Record& rec, const SkinData& data);
// The skin button's badge: a kind not all owned whose free unlock is
// available or whose price the shown money reaches.
bool BadgeOn(Record& rec, const SkinData& data);

// The level indices after which a sale may be offered.
inline constexpr int kShowSellLevelIdxs[] = {3, 16, 25, 34, 43, 55, 64, 73, 85, 94, 103, 115};
// The level's position in that list, -1 when absent.
int SellPosition(int levelIdx);
// The skin a sale offers: a locked shop skin of the preferred kind (of the
// other kind when none), rescuer skin 1 whenever it is in the list, else a
// uniform pick; false when every shop skin of both kinds is owned.
bool PickLockedOne(const Record& rec, SkinType prefer, Random& random, SkinPair& out);

}  // namespace skinrules
}  // namespace ri
