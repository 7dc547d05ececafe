/*
 * Places the still hazards of a level and keeps the visible look of each in step with its state. A
 * hazard is filled either by SetJata from trap data or by FromJson from a saved record, and those
 * with several looks then call RefreshSkin, which switches child objects on and off. Fire, fog and
 * smoke save their skin as a number through WithSkin and read it back through ReadSkin. The bomb
 * matches its trigger radius to its scale, and the boiling pool takes its look from the current
 * theme.
 */
#include "hazards/prop/Props.h"

#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

constexpr const char* kBombScaleError = "Bomb scale not above 0: taken as 1";

// An empty reference is skipped, so a template may leave out any of its look objects.
void Show(ObjRef& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

template <class Names>
int IndexOf(const Names& names, std::string_view name, int fallback) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  return fallback;
}

// The record's transform (position, yaw, scale) and its skin number, within range.
int ReadSkin(Hazard& h, const JsonRecord& json, int count) {
  // The qualified name calls the base version directly. A virtual call would land in the FromJson
  // that called ReadSkin and recurse without end.
  h.Hazard::FromJson(json);
  const auto* j = std::get_if<GimicJson>(&json);
  // With a count of 3, a stored 7 becomes 2 and -1 becomes 0, so the callers' casts to Skin give a
  // declared value.
  return j ? std::clamp(j->skin, 0, count - 1) : 0;
}

JsonRecord WithSkin(const Hazard& h, int skin) {
  // TransformJson supplies the rest of the record, so a skinned prop adds just its number.
  GimicJson j = h.TransformJson();
  j.skin = skin;
  return j;
}

}  // namespace

// ---- Fire ----

Fire::Skin Fire::SkinOf(std::string_view skinName, std::string_view colorName) {
  if (skinName != kFireSkinNames[1]) return Skin::softFire;
  return colorName == "red" ? Skin::fieldFire_red : Skin::fieldFire_yellow;
}

// Both field skins show fire1, with redFire or yellowFire on top for the colour. The soft fire
// shows fire0 alone.
void Fire::RefreshSkin() {
  Show(fire0, skin == Skin::softFire);
  Show(fire1, skin != Skin::softFire);
  Show(redFire, skin == Skin::fieldFire_red);
  Show(yellowFire, skin == Skin::fieldFire_yellow);
  lastSkin = int(skin);
}

void Fire::SetJata(const TrapJata& jata) {
  jata_ = jata;
  // The record's position holds the offset once already; the fire adds it again.
  Object().SetPosition(jata.pos.ToVec3() + jata.Offset());
  skin = SkinOf(jata.skinName, jata.colorName);
  RefreshSkin();
}

JsonRecord Fire::ToJson() const { return WithSkin(*this, int(skin)); }

void Fire::FromJson(const JsonRecord& json) {
  // Another kind of record leaves the fire as it was, including its position.
  if (!std::get_if<GimicJson>(&json)) return;
  skin = Skin(ReadSkin(*this, json, 3));
  RefreshSkin();
}

void Fire::ReportFields(Json& entry) const { entry["skin"] = std::string(kSkinNames[size_t(skin)]); }

// ---- Fog ----

Fog::Skin Fog::SkinOf(std::string_view colorName) { return Skin(IndexOf(kSkinNames, colorName, 0)); }

void Fog::RefreshSkin() {
  // The index in looks is the Skin value, so the array must keep the order white, gray, black.
  for (size_t i = 0; i < looks.size(); ++i) Show(looks[i], int(i) == int(skin));
  lastSkin = int(skin);
}

void Fog::SetJata(const TrapJata& jata) {
  jata_ = jata;
  Object().SetPosition(jata.pos.ToVec3());
  skin = SkinOf(jata.colorName);
  RefreshSkin();
}

JsonRecord Fog::ToJson() const { return WithSkin(*this, int(skin)); }

void Fog::FromJson(const JsonRecord& json) {
  if (!std::get_if<GimicJson>(&json)) return;
  skin = Skin(ReadSkin(*this, json, 3));
  RefreshSkin();
}

void Fog::ReportFields(Json& entry) const { entry["skin"] = std::string(kSkinNames[size_t(skin)]); }

// ---- Smoke ----

Smoke::Skin Smoke::SkinOf(std::string_view skinName) { return Skin(IndexOf(kSkinNames, skinName, 0)); }

void Smoke::RefreshSkin() {
  Show(smoke0, skin == Skin::soft);
  Show(smoke1, skin == Skin::brust);
  lastSkin = int(skin);
}

void Smoke::SetJata(const TrapJata& jata) {
  jata_ = jata;
  GameObject& o = Object();
  o.SetPosition(jata.pos.ToVec3());
  o.SetLocalRotation(AngleAxis(jata.rotation, {0, 1, 0}));
  o.SetLocalScale(Vec3(jata.scale));
  skin = SkinOf(jata.skinName);
  RefreshSkin();
}

JsonRecord Smoke::ToJson() const { return WithSkin(*this, int(skin)); }

void Smoke::FromJson(const JsonRecord& json) {
  if (!std::get_if<GimicJson>(&json)) return;
  skin = Skin(ReadSkin(*this, json, 2));
  RefreshSkin();
}

void Smoke::ReportFields(Json& entry) const { entry["skin"] = std::string(kSkinNames[size_t(skin)]); }

void Smoke::OnFrame() {
  // This switch is separate from skin: it starts at 0, and neither SetJata nor FromJson changes
  // it.
  if (skinIdx != 1) return;
  tick += GetWorld().GetClock().dt;
  if (tick < kBurstPeriod) return;
  // The overshoot is dropped, not carried over: at 3.49 s a frame of 0.02 s gives 3.51, and
  // counting begins again from 0. Restarts therefore come slightly more than 3.5 s apart.
  tick = 0;
  // Hidden and shown again at once: the burst starts over (a soft smoke's
  // hidden burst stays hidden).
  GameObject* b = smoke1.Get();
  if (!b || !b->ActiveSelf()) return;
  b->SetActive(false);
  b->SetActive(true);
}

void TempSmokeBurst::OnFirstFrame() { StartSequence(Loop()); }

// Runs as a coroutine begun on the first frame. A full round takes 3 s plus the hidden frame.
Task TempSmokeBurst::Loop() {
  for (;;) {
    co_await WaitSeconds{kPeriod};
    if (GameObject* t = targetObj.Get()) t->SetActive(false);
    co_await WaitFrame{};
    // The target is looked up again after the wait, since it may have been destroyed in between.
    if (GameObject* t = targetObj.Get()) t->SetActive(true);
  }
}

// ---- Bomb ----

void Bomb::OnCreate() {
  Hazard::OnCreate();
  // A collider already assigned is kept. Without one, SetRadius has no effect.
  if (!sphereCollider) sphereCollider = Object().GetComponent<SphereCollider>();
}

float Bomb::LocalRadius(float scale) {
  // Written as a negated test so that NaN is caught along with zero and negative scales.
  if (!(scale > 0)) {
    log::Error(kBombScaleError);
    scale = 1;
  }
  // The object's scale multiplies the local radius, so the fixed part is divided by it first. At
  // scale 2 this gives 0.3 / 2 + 0.5 = 0.65 locally, which is 1.3 in the world, or 0.3 + 0.5 x 2.
  return kRadiusBase / scale + kRadiusLocal;
}

void Bomb::SetRadius(float scale) {
  if (SphereCollider* c = sphereCollider.Get()) c->SetRadius(LocalRadius(scale));
}

void Bomb::SetJata(const TrapJata& jata) {
  jata_ = jata;
  GameObject& o = Object();
  o.SetPosition(jata.pos.ToVec3());
  const float s = jata.scale > 0 ? jata.scale : 1.0f;
  o.SetLocalScale(Vec3(s));
  // The raw scale is passed, not s, so that LocalRadius can log a bad value. Both places fall back
  // to 1 and stay in agreement.
  SetRadius(jata.scale);
}

void Bomb::FromJson(const JsonRecord& json) {
  if (!std::get_if<GimicJson>(&json)) return;
  Hazard::FromJson(json);
  // Read before the correction below, for the same reason as in SetJata. The x axis stands for all
  // three because the scale is uniform.
  const float s = Object().LocalScale().x;
  if (!(s > 0)) Object().SetLocalScale(Vec3(1));
  SetRadius(s);
}

void Bomb::Explode() {
  // This ends the danger through IsDanger and changes StateName. Nothing in this class sets it
  // back.
  hasExploded = true;
  if (Animator* a = anim.Get()) a->SetTrigger("Action");
}

// ---- Boiling ----

void Boiling::RefreshSkin() {
  const ThemeMainType t = CurrentThemeMainType();
  // Exactly one of the two pools is asked to show, whatever the theme.
  Show(poison, t == ThemeMainType::poison);
  Show(lava, t != ThemeMainType::poison);
  lastThemeType = t;
}

void Boiling::SetJata(const TrapJata& jata) {
  jata_ = jata;
  Object().SetPosition(jata.pos.ToVec3());
  Object().SetLocalScale(Vec3(jata.scale));
  RefreshSkin();
}

void Boiling::FromJson(const JsonRecord& json) {
  if (!std::get_if<GimicJson>(&json)) return;
  Hazard::FromJson(json);
  RefreshSkin();
}

void Boiling::ReportFields(Json& entry) const {
  const GameObject* p = poison.Get();
  // Reports what is really shown, not what the theme asks for. A pool without a poison object
  // reports lava.
  entry["skin"] = p && p->ActiveSelf() ? "poison" : "lava";
}

// ---- Skull ----

void Skull::SetJata(const TrapJata& jata) {
  jata_ = jata;
  GameObject& o = Object();
  o.SetPosition(jata.pos.ToVec3());
  o.SetLocalRotation(AngleAxis(jata.rotation, {0, 1, 0}));
  o.SetLocalScale(Vec3(jata.scale));
}

}  // namespace ri
