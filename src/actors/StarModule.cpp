/*
 * Adds arriving collectibles to the level's counts and works out the world point a flying one
 * heads for. AddStar and IconWorldPos both try the callbacks first and then the level UI;
 * IconWorldPos can also fall back on the canvas places that OnCreate loads. Both read the same
 * record, and a flight asks for its target before AddStar raises the count, so the key slot
 * differs by one between them.
 */
#include "actors/StarModule.h"

#include <optional>

#include "core/G.h"
#include "core/PrefabData.h"
#include "meta/record/Record.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/data/JsonRead.h"

namespace ri {

void StarModule::OnCreate() {
  if (starParent.IsNone()) starParent = GetWorld().CreateObject("Stars");
  if (G::prefab) ReadIconPlaces(G::prefab->Values("star"));
}

Record* StarModule::Rec() const { return record ? record : G::record; }

void StarModule::ReadIconPlaces(const Json& values) {
  const auto icons = values.find("hudIcons");
  if (icons == values.end() || !icons->is_object()) return;
  const JsonReader r(*icons, "star.hudIcons");
  // An entry of the wrong form is reported and leaves its place at the default; the other entries
  // are still read.
  const auto place = [&](const Json& j, Vec2& out, std::string_view path) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      ReportWrongJsonType(std::string(path), "[x, y]", j);
      return;
    }
    out = {j[0].get<float>(), j[1].get<float>()};
  };
  if (const Json* c = r.Find("coin")) place(*c, coinIcon, r.KeyPath("coin"));
  if (const Json* g = r.Find("gem")) place(*g, gemIcon, r.KeyPath("gem"));
  // At most three key places are taken; a shorter list leaves the remaining slots at their
  // defaults.
  if (const Json* k = r.Find("keys"); k && k->is_array())
    for (size_t i = 0; i < std::min<size_t>(3, k->size()); ++i) place((*k)[i], keyIcons[i], r.KeyPath("keys"));
}

void StarModule::AddStar(Star::Type type) {
  Record* rec = Rec();
  // The HUD pops the counter the star landed on (through the UI's side of
  // the level port unless a caller asked to be told instead).
  LevelUi* ui = G::levelUi.Get();
  switch (type) {
    case Star::Type::coin:
      if (rec) ++rec->levelCoinCount;
      if (coinPop) coinPop(0);
      else if (ui) ui->PopCounter(LevelUi::Counter::coin, 0);
      break;
    case Star::Type::key:
      if (rec) ++rec->levelKeyCount;
      // The count is read after the increment above, so one less is the slot just filled: a count
      // of 3 pops slot 2. Without a record it is slot 0.
      if (keyPop) keyPop((rec ? rec->keyCount() : 1) - 1);
      else if (ui) ui->PopCounter(LevelUi::Counter::key, (rec ? rec->keyCount() : 1) - 1);
      break;
    case Star::Type::gem:
      if (rec) ++rec->levelGemCount;
      if (diamondPop) diamondPop(0);
      else if (ui) ui->PopCounter(LevelUi::Counter::gem, 0);
      break;
    case Star::Type::star: break;
  }
  // Runs for the star kind too, although that kind raised no count.
  if (refreshMoney) refreshMoney();
  else if (ui) ui->RefreshMoney();
}

Vec3 StarModule::IconWorldPos(Star::Type type, float d) const {
  if (type == Star::Type::star) return Vec3(0);
  const Record* rec = Rec();
  // The key in flight is not counted yet, so the count itself is the next free slot: with one key
  // held it aims at slot 1. Counts above 2 stay on the last slot.
  const int keySlot = std::clamp(rec ? rec->keyCount() : 0, 0, 2);
  if (hudIconWorldPos) return hudIconWorldPos(type, keySlot, d);
  if (const LevelUi* ui = G::levelUi.Get()) {
    const LevelUi::Counter c = type == Star::Type::coin  ? LevelUi::Counter::coin
                               : type == Star::Type::gem ? LevelUi::Counter::gem
                                                         : LevelUi::Counter::key;
    // An empty answer from the UI falls through to the canvas places below.
    if (const std::optional<Vec3> p = ui->CounterWorldPos(c, keySlot, d)) return *p;
  }
  World& w = GetWorld();
  RenderSystem& rs = w.System<RenderSystem>();
  SceneCamera* cam = rs.MainCamera();
  if (!cam) return Vec3(0);
  const Vec2 place = type == Star::Type::coin ? coinIcon : type == Star::Type::gem ? gemIcon : keyIcons[keySlot];
  // Both axes scale by the width. On a 540 by 960 screen the scale is 0.5, so a place of (760,
  // 110) becomes (380, 905), with y flipped because canvas places count down from the top.
  const float scale = float(rs.ScreenWidth()) / kReferenceWidth;
  const Vec2 screen(place.x * scale, float(rs.ScreenHeight()) - place.y * scale);
  const Ray ray = cam->Synced().ScreenToRay(screen);
  // Measured from the camera's position, so a d of 0 gives the camera's own place.
  return cam->Object().Position() + ray.direction * d;
}

}  // namespace ri
