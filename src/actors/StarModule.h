#pragma once
// Counts collected stars into the player record's level money and tells
// the top bar. Also answers where each kind's counter is, as a world point
// at a given distance from the main camera: the top bar's own answer once
// it exists (hudIconWorldPos when set, else the UI's counters through
// G.levelUi), until then
// the counter's place on the canvas from the `star` template's values.
#include <functional>

#include "actors/Star.h"
#include "platform/core/MathUtil.h"
#include "platform/data/Json.h"
#include "platform/scene/Component.h"

namespace ri {

class Record;

class StarModule : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;  // canvas units across

  ObjRef starParent;  // made as "Stars" when none was given
  // The record counted into; null: G.record.
  Record* record = nullptr;

  // ---- top bar (unset: the UI's counters through G.levelUi, when there is a UI) ----
  std::function<void(int)> coinPop, diamondPop, keyPop;
  std::function<void()> refreshMoney;
  // The world point at distance d from the camera under a counter's icon
  // (keySlot: the key slot for keys). Unset: the canvas places below.
  std::function<Vec3(Star::Type, int keySlot, float d)> hudIconWorldPos;
  // Canvas places of the counters, canvas units from the top-left corner.
  Vec2 coinIcon{760, 110}, gemIcon{960, 110};
  Vec2 keyIcons[3] = {{440, 230}, {540, 230}, {640, 230}};

  // Reads "hudIcons" {"coin": [x, y], "gem": [x, y], "keys": [[x, y] x 3]}.
  void ReadIconPlaces(const Json& templateValues);

  // One collected star of that kind has arrived: coin, gem and key raise the
  // level count by one and pop their icon; the star kind counts nothing.
  void AddStar(Star::Type type);
  // The flight target of a kind (the star kind: the world origin).
  Vec3 IconWorldPos(Star::Type type, float d) const;

  std::string_view TypeName() const override { return "StarModule"; }

 protected:
  void OnCreate() override;

 private:
  Record* Rec() const;
};

}  // namespace ri
