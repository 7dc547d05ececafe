#pragma once
// The draws of the treasure room over the player record, kept apart from the
// page that shows them: which prize skin a visit offers and how many chests
// must be open before it is found, and what an ordinary chest holds. Every
// draw takes the page's seeded random, so a visit replays exactly.
#include <vector>

#include "meta/UISettings.h"
#include "meta/record/SkinData.h"

namespace ri {

class Random;
class Record;

namespace treasure {

inline constexpr int kChestCount = 9;
inline constexpr int kKeyCount = 3;

struct BigPrize {
  bool has = false;
  SkinPair prize;
  // Chests already open when the prize is found; -1 without a prize.
  int chestIdx = -1;
  int visit = 0;  // the visit's number, 1 for the first
};

// The prize of a visit, `openCount` being the record's opening count (raised
// before the room opens, so 1 on the first visit): the pairs of `order` still
// locked; none left, no prize. Else the visit's own pair of the order (n =
// openCount - 1, at least 0) when it is still locked, otherwise a uniform
// pick of the locked ones; found at `prizeChest` open chests, or on every
// `lateVisitEvery`-th visit at a uniform count lateChestMin..lateChestMax.
BigPrize SetupBigPrize(const std::vector<SkinPair>& order, const Record& rec, int openCount, Random& random,
                       const UISettings::Treasure& s);

struct ChestPrize {
  enum class Kind { coin, gem } kind = Kind::coin;
  int amount = 0;
};
// An ordinary chest: coins with the chance, else gems, an amount drawn
// uniformly from that kind's list.
ChestPrize DrawChest(Random& random, const UISettings::Treasure& s);

}  // namespace treasure
}  // namespace ri
