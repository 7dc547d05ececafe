/*
 * Loads the skin table from JSON and answers questions about prize order and shop prices. Read
 * filters out unusable data, so an order left empty falls back to the built-in one when
 * GetBirPrizeOrder is next called.
 */
#include "meta/record/SkinData.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace ri {

std::vector<SkinPair> SkinData::DefaultBigPrizeOrder() {
  using enum SkinType;
  return {{Rescuer, 12}, {Heli, 9},  {Rescuer, 15}, {Heli, 14}, {Rescuer, 9},  {Heli, 13},
          {Rescuer, 13}, {Heli, 16}, {Rescuer, 16}, {Heli, 11}, {Rescuer, 10}, {Heli, 15},
          {Rescuer, 14}, {Heli, 10}, {Rescuer, 11}, {Heli, 12}, {Rescuer, 17}, {Heli, 17}};
}

const std::vector<SkinPair>& SkinData::GetBirPrizeOrder() {
  if (bigPrizeOrder.empty()) bigPrizeOrder = DefaultBigPrizeOrder();
  return bigPrizeOrder;
}

// Skin 0 counts as owned, so lookups normally start at index 1. With nine prices, owning 9 skins
// clamps to index 8, the last price; an empty array costs 0.
int SkinData::CostAt(const std::vector<int>& arr, int n) {
  if (arr.empty()) return 0;
  return arr[size_t(std::clamp(n, 0, int(arr.size()) - 1))];
}

void SkinPair::Read(const JsonReader& r) {
  int t = int(type);
  r.Read("type", t);
  // The number is cast unchecked here; SkinData::Read drops pairs whose type or index is out of
  // range.
  type = SkinType(t);
  r.Read("idx", idx);
}

void SkinData::Read(const JsonReader& r) {
  r.Read("rescuerSkins", rescuerSkins);
  r.Read("rescuerSkins_gray", rescuerSkins_gray);
  r.Read("rescueSkins_shadow", rescueSkins_shadow);
  r.Read("heliSkins", heliSkins);
  r.Read("heliSkins_gray", heliSkins_gray);
  r.Read("heliSkins_shadow", heliSkins_shadow);

  r.Read("bigPrizeOrder", bigPrizeOrder);
  std::erase_if(bigPrizeOrder, [&](const SkinPair& p) {
    const bool ok = (p.type == SkinType::Rescuer || p.type == SkinType::Heli) && p.idx >= 0 && p.idx < kSkinCount;
    if (!ok) log::ErrorF("Wrong Type : {} names no skin (type {}, idx {})", r.KeyPath("bigPrizeOrder"), int(p.type), p.idx);
    return !ok;
  });

  for (auto [key, arr] : {std::pair{"needGemCostArr", &needGemCostArr}, std::pair{"needCoinCostArr", &needCoinCostArr}}) {
    // Reading into a copy keeps the current prices intact until the new array is known not to be
    // empty.
    std::vector<int> v = *arr;
    r.Read(key, v);
    if (v.empty()) log::ErrorF("Wrong Type : {} is empty; keeping the current prices", r.KeyPath(key));
    else *arr = std::move(v);
  }
}

}  // namespace ri
