/*
 * Turns the live state of the record, the UI and the tutorial into JSON for the run report, and
 * finds the screen point of a named UI object. Each report starts from a global reference and
 * returns null when that is unset. Below that level, entries for a missing page, button or actor
 * are left out, so a reader must test for a key before using it.
 */
#include "app/UiReport.h"

#include <vector>

#include "actors/Helicopter.h"
#include "actors/RescueTeam.h"
#include "core/G.h"
#include "meta/RetryButton.h"
#include "meta/SkinButton.h"
#include "meta/SkinPage.h"
#include "meta/SkipButton.h"
#include "meta/TutorUI.h"
#include "meta/TreasurePage.h"
#include "meta/UIManager.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {

// A page id without a case gives "none", the same text UiReport uses when no modal page shows, so
// a new page needs its case here to be visible in the report.
const char* PageName(PageId id) {
  switch (id) {
    case PageId::cover: return "cover";
    case PageId::complete: return "complete";
    case PageId::failed: return "failed";
    case PageId::skins: return "skins";
    case PageId::unlock: return "unlock";
    case PageId::swipe: return "swipe";
    case PageId::treasure: return "treasure";
    case PageId::levelSelect: return "levelSelect";
    case PageId::tutor: return "tutor";
  }
  return "none";
}

// Gives the indices of the unlocked skins in rising order, not one flag per skin: with 0 and 3
// unlocked the result is [0, 3].
Json Unlocked(const Record& rec, bool heli) {
  Json a = Json::array();
  for (int i = 0; i < Record::kSkinCount; ++i)
    if (heli ? rec.IsUnlockHeliSkin(i) : rec.IsUnlockRescuerSkin(i)) a.push_back(i);
  return a;
}

// Depth-first search that tries an object's children before the object itself, so a match deeper
// in the tree wins over its parent. An inactive object hides its whole subtree. Null is accepted,
// which lets the caller pass on a failed canvas lookup.
GameObject* FindShown(GameObject* o, std::string_view name) {
  if (!o || !o->ActiveSelf()) return nullptr;
  // Later children draw on top: look from the last.
  const auto& kids = o->Children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (GameObject* f = FindShown(*it, name)) return f;
  return o->Name() == name ? o : nullptr;
}

// The treasure room once visited in this run: the visits so far, its prize
// and where it lies, what each chest held (null while closed), the keys lit,
// the buttons up and the icons still flying.
Json TreasureReport(const TreasurePage& t) {
  Json r = Json::object();
  r["shown"] = t.Shown();
  if (const Record* rec = G::record) r["visits"] = rec->treasurePageOpenCount;
  r["prizeAt"] = t.bigPrizeIdx;
  r["prize"] = t.hasBigPrize ? Json{{"kind", t.currSkinType == SkinType::Heli ? "heli" : "rescuer"},
                                    {"idx", t.currSkinIdx}}
                             : Json(nullptr);
  Json chests = Json::array();
  for (const Ref<TreasureSlot>& s : t.slots) {
    const TreasureSlot* slot = s.Get();
    // A closed or vanished slot still adds a null, which keeps each chest's position in the list
    // equal to its slot index.
    if (slot && slot->isOpened)
      chests.push_back(std::string(slot->PrizeType()) + ":" + std::to_string(slot->PrizeValue()));
    else
      chests.push_back(nullptr);
  }
  r["chests"] = std::move(chests);
  r["opened"] = t.OpenedCount();
  int lit = 0;
  for (const Ref<TreasureKey>& k : t.keys)
    if (const TreasureKey* key = k.Get(); key && key->IsOn()) ++lit;
  r["keysLit"] = lit;
  Json buttons = Json::array();
  // A missing button counts as not up.
  const auto up = [](const UIButton* b) { return b && b->Object().ActiveSelf(); };
  if (up(t.rewardBtn)) buttons.push_back("reward");
  if (up(t.noThanksBtn)) buttons.push_back("noThanks");
  if (up(t.nextBtn)) buttons.push_back("next");
  r["buttons"] = std::move(buttons);
  r["iconsFlying"] = t.Flying().FlyingCount();
  return r;
}

}  // namespace

Json RecordReport(World& w) {
  const Record* rec = G::record;
  if (!rec) return nullptr;
  Json r = Json::object();
  r["coins"] = rec->coinCount();
  r["gems"] = rec->gemCount();
  r["keys"] = rec->keyCount();
  r["rescuerSkin"] = rec->rescuerSkin;
  r["heliSkin"] = rec->heliSkin;
  r["rescuerSkinsUnlocked"] = Unlocked(*rec, false);
  r["heliSkinsUnlocked"] = Unlocked(*rec, true);
  r["hasOpenSkin"] = rec->hasOpenSkin;
  // Read from the stored preferences, not from the record object; 0 stands in when nothing is
  // stored.
  r["storedLevelIdx"] = MyPrefs::GetInt("CurrLevelIdx", 0);
  // What the level's team and helicopter wear now.
  if (const RescueTeam* t = G::team.Get()) r["teamWears"] = t->currSkinIdx;
  if (const Helicopter* h = w.FindComponent<Helicopter>()) r["heliWears"] = h->currSkinIdx;
  return r;
}

Json UiReport() {
  const UIManager* ui = G::ui.Get();
  if (!ui) return nullptr;
  Json r = Json::object();
  // The top-most modal page (one that takes the input); an empty page that
  // is always up does not count.
  const char* page = "none";
  // The loop does not stop at a match: each later one overwrites the name, so the last modal page
  // in the list wins. With skins and then unlock both showing, the result is "unlock". This relies
  // on the list running from bottom to top.
  for (const Ref<UIPage>& p : ui->Pages())
    if (const UIPage* pg = p.Get(); pg && pg->Shown() && pg->Traits().takesInput) page = PageName(pg->Id());
  r["page"] = page;
  if (const SkinPage* sp = ui->skinPage.Get()) {
    r["skinPage"] = sp->CurrentPage();
    r["skinDrawing"] = sp->IsDrawing();
  }
  if (const TreasurePage* t = ui->treasurePage.Get(); t && t->Visited()) r["treasure"] = TreasureReport(*t);
  if (const RetryButton* rb = ui->retryBtn.Get()) r["retryShown"] = rb->Shown();
  // The hint entry is taken from the slide state of the skip button.
  if (const SkipButton* hb = ui->skipBtn.Get()) r["hintShown"] = hb->Slide().Shown();
  if (const SkinButton* sb = ui->skinBtn.Get()) r["skinBadge"] = sb->BadgeShown();
  return r;
}

Json TutorReport() {
  const UIManager* ui = G::ui.Get();
  // One null test covers both a missing UI manager and a manager without an overlay.
  const TutorUI* t = ui ? ui->tutorUI.Get() : nullptr;
  if (!t) return nullptr;
  Json r = Json::object();
  r["id"] = t->LevelTutorId();
  r["step"] = t->step;
  r["open"] = t->isOpen;
  r["shown"] = t->Shown();
  r["played"] = t->played;
  // The hint's ghost line: its strokes and points drawn now.
  r["ghostStrokes"] = t->GhostStrokeCount();
  r["ghostPoints"] = t->GhostPoints().size();
  return r;
}

// A missing canvas, no shown object of that name, or an object without a rectangle all end in an
// empty result. The point comes from the layout at the time of the call, so ask again after the UI
// has moved.
std::optional<Vec2> NamedButtonScreenPoint(World& w, std::string_view name) {
  GameObject* canvas = w.FindObject(G::UICanvasName);
  GameObject* o = FindShown(canvas, name);
  UIRect* r = o ? UIRect::Of(o) : nullptr;
  if (!r) return std::nullopt;
  return r->ScreenBox().Center();
}

}  // namespace ri
