/*
 * Draws what the treasure room holds: the visit's prize skin from the pairs the record still has
 * locked, and an ordinary chest's kind and amount from the settings.
 */
#include "meta/TreasureRules.h"

#include <algorithm>

#include "meta/record/Record.h"
#include "platform/core/Random.h"

namespace ri::treasure {

BigPrize SetupBigPrize(const std::vector<SkinPair>& order, const Record& rec, int openCount, Random& random,
                       const UISettings::Treasure& s) {
  BigPrize out;
  std::vector<SkinPair> locked;
  for (const SkinPair& p : order)
    if (!rec.IsUnlocked(p)) locked.push_back(p);
  const int n = std::max(0, openCount - 1);
  out.visit = n + 1;
  if (locked.empty()) return out;
  out.has = true;
  // A visit past the end of the order goes straight to the random pick: with 5 pairs, visit 6 has
  // n = 5.
  if (n < int(order.size()) && !rec.IsUnlocked(order[size_t(n)])) out.prize = order[size_t(n)];
  else out.prize = locked[size_t(random.Int(0, int(locked.size())))];
  out.chestIdx = s.prizeChest;
  // Zero or less switches late visits off and avoids a modulo by zero.
  if (s.lateVisitEvery > 0 && out.visit % s.lateVisitEvery == 0)
    out.chestIdx = random.Int(s.lateChestMin, s.lateChestMax + 1);
  return out;
}

ChestPrize DrawChest(Random& random, const UISettings::Treasure& s) {
  ChestPrize out;
  out.kind = random.Value() < s.coinChance ? ChestPrize::Kind::coin : ChestPrize::Kind::gem;
  const std::vector<int>& amounts = out.kind == ChestPrize::Kind::coin ? s.coinAmounts : s.gemAmounts;
  // An empty list gives 0 without a second draw.
  out.amount = amounts.empty() ? 0 : amounts[size_t(random.Int(0, int(amounts.size())))];
  return out;
}

}  // namespace ri::treasure
