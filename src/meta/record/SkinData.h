#pragma once
// The skin table of the bundle "InGameData" (file SkinData.json): the
// pictures of the 18 rescuer and 18 helicopter skins, the shop prices and the
// order in which the treasure room gives its prize skins.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/JsonRead.h"

namespace ri {

enum class SkinType : int { Rescuer = 0, Heli = 1 };

// One skin of one kind.
struct SkinPair {
  SkinType type = SkinType::Rescuer;
  int idx = 0;
  SkinPair() = default;
  SkinPair(SkinType t, int i) : type(t), idx(i) {}
  friend bool operator==(const SkinPair&, const SkinPair&) = default;
  // Keys "type" (0 rescuer, 1 helicopter) and "idx".
  void Read(const JsonReader& r);
};

struct SkinData {
  static constexpr int kSkinCount = 18;     // skins per kind
  static constexpr int kShopSkinCount = 9;  // 0..8 shop skins, 9..17 prize skins

  // Sprite names per skin index: picture, greyed picture (not owned), shadow.
  std::vector<std::string> rescuerSkins, rescuerSkins_gray, rescueSkins_shadow;
  std::vector<std::string> heliSkins, heliSkins_gray, heliSkins_shadow;
  // Prize order of the treasure room; empty: the built-in order, made on first use.
  std::vector<SkinPair> bigPrizeOrder;
  std::vector<int> needGemCostArr{10, 10, 20, 40, 60, 80, 100, 120, 140};   // rescuer prices (gems)
  std::vector<int> needCoinCostArr{25, 25, 50, 100, 150, 200, 250, 300, 350};  // helicopter prices (coins)

  // The prize order, built in as 18 alternating rescuer and helicopter prize
  // skins when the table gives none.
  const std::vector<SkinPair>& GetBirPrizeOrder();
  static std::vector<SkinPair> DefaultBigPrizeOrder();

  // Price of the next shop skin when `ownedShopSkins` (1..9, skin 0 counted)
  // are owned: the price array at that index, clamped to its last entry.
  int GetNeedGemCost(int ownedShopSkins) const { return CostAt(needGemCostArr, ownedShopSkins); }
  int GetNeedCoinCost(int ownedShopSkins) const { return CostAt(needCoinCostArr, ownedShopSkins); }

  // Reads over the current values. Prize pairs that name no skin are
  // reported and dropped; an empty price array is reported and keeps the
  // current prices.
  void Read(const JsonReader& r);

 private:
  static int CostAt(const std::vector<int>& arr, int n);
};

}  // namespace ri
