/*
 * Fills the skin tables, prize order and prices from JSON and answers lookups on them. Bad prize
 * entries are logged and dropped, and an empty price list leaves the current one in place.
 */
#include "core/SkinData.h"

#include <algorithm>

#include "core/DataRead.h"
#include "platform/core/Log.h"

namespace ri {

// Eighteen prizes alternating rescuer and helicopter; for each type the indices 9 to 17 appear
// exactly once.
std::vector<SkinPair> SkinData::DefaultBigPrizeOrder() {
  using enum SkinType;
  return {{Rescuer, 12}, {Heli, 9},  {Rescuer, 15}, {Heli, 14}, {Rescuer, 9},  {Heli, 13},
          {Rescuer, 13}, {Heli, 16}, {Rescuer, 16}, {Heli, 11}, {Rescuer, 10}, {Heli, 15},
          {Rescuer, 14}, {Heli, 10}, {Rescuer, 11}, {Heli, 12}, {Rescuer, 17}, {Heli, 17}};
}

const std::vector<SkinPair>& SkinData::GetBirPrizeOrder() {
  // Filled on first use, so an order that was never read or came out empty falls back to the
  // default.
  if (bigPrizeOrder.empty()) bigPrizeOrder = DefaultBigPrizeOrder();
  return bigPrizeOrder;
}

int SkinData::CostAt(const std::vector<int>& arr, int n) {
  if (arr.empty()) return 0;
  // Past the end the last price repeats: with {100, 200, 300}, n = 5 gives 300 and n = -2 gives
  // 100.
  return arr[size_t(std::clamp(n, 0, int(arr.size()) - 1))];
}

void SkinData::Read(const Json& j, std::string_view path) {
  if (!j.is_object()) {
    data::ReportWrongType(path, "an object", j);
    return;
  }
  data::Read(j, "rescuerSkins", rescuerSkins, path);
  data::Read(j, "rescuerSkins_gray", rescuerSkins_gray, path);
  data::Read(j, "rescueSkins_shadow", rescueSkins_shadow, path);
  data::Read(j, "heliSkins", heliSkins, path);
  data::Read(j, "heliSkins_gray", heliSkins_gray, path);
  data::Read(j, "heliSkins_shadow", heliSkins_shadow, path);

  std::vector<SkinPair> order;
  const bool has = data::ForEachObject(j, "bigPrizeOrder", path, [&](const Json& e, const std::string& p) {
    int type = 0, idx = 0;
    data::Read(e, "type", type, p);
    data::Read(e, "idx", idx, p);
    if ((type != int(SkinType::Rescuer) && type != int(SkinType::Heli)) || idx < 0 || idx >= kSkinCount) {
      log::ErrorF("Wrong Type : {} is not a skin (type {}, idx {})", p, type, idx);
      // Leaves only the callback, so this entry is skipped and the ones accepted before it stay.
      return;
    }
    order.emplace_back(SkinType(type), idx);
  });
  if (has) bigPrizeOrder = std::move(order);

  for (auto [key, arr] : {std::pair{"needGemCostArr", &needGemCostArr}, std::pair{"needCoinCostArr", &needCoinCostArr}}) {
    // Read into a copy, so that an empty result can be refused without losing the current prices.
    std::vector<int> v = *arr;
    data::Read(j, key, v, path);
    if (v.empty()) log::ErrorF("Wrong Type : {} is empty; keeping the current prices", data::KeyPath(path, key));
    else *arr = std::move(v);
  }
}

}  // namespace ri
