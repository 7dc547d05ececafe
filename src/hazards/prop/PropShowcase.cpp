#include "hazards/prop/PropShowcase.h"

#include "hazards/prop/Props.h"
#include "level/Prefabs.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

template <class T>
T* Place(World& w, std::string_view name, const Vec3& pos, std::string skin = "", std::string color = "") {
  GameObject* o = CreateTemplateCopy(w, name, nullptr);
  auto* h = o ? o->GetComponent<T>() : nullptr;
  if (!h) return nullptr;
  TrapJata j;
  j.pos = Vector3Ser(pos);
  j.skinName = std::move(skin);
  j.colorName = std::move(color);
  h->SetJata(j);
  return h;
}

// Explodes its bomb every few seconds, a fresh one each time.
struct Rebomb : Component {
  Vec3 at{0};
  float t = 0;
  Ref<Bomb> bomb;
  static constexpr float kPeriod = 2.5f;
  void OnFirstFrame() override { Again(); }
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    if (Bomb* b = bomb.Get(); b && !b->hasExploded && t > 1.2f) b->Explode();
    if (t >= kPeriod) Again();
  }
  void Again() {
    t = 0;
    if (Bomb* b = bomb.Get()) GetWorld().Destroy(&b->Object());
    bomb = Place<Bomb>(GetWorld(), "bomb", at);
  }
  std::string_view TypeName() const override { return "Rebomb"; }
};

// Shows the poison pool whatever the showcase's theme.
struct PoisonLook : Component {
  void OnFrame() override {
    Boiling* b = Object().GetComponent<Boiling>();
    if (!b || !b->lava || !b->poison) return;
    b->lava->SetActive(false);
    b->poison->SetActive(true);
  }
  std::string_view TypeName() const override { return "PoisonLook"; }
};

}  // namespace

void BuildPropShowcase(World& w, const Vec3& at) {
  // The three fires and a skull.
  Place<Fire>(w, "fire", at + Vec3(-3, 0, 4));
  Place<Fire>(w, "fire", at + Vec3(-1, 0, 4), "fieldFire", "red");
  Place<Fire>(w, "fire", at + Vec3(1.2f, 0, 4), "fieldFire");
  Place<Skull>(w, "skull", at + Vec3(3.2f, 0, 4));
  // The three fogs.
  Place<Fog>(w, "fog", at + Vec3(-2.6f, 0, 1.3f), "", "white");
  Place<Fog>(w, "fog", at + Vec3(0, 0, 1.3f), "", "gray");
  Place<Fog>(w, "fog", at + Vec3(2.6f, 0, 1.3f), "", "black");
  // Both smokes and both pools (the poison one as a poison theme shows it).
  Place<Smoke>(w, "smoke", at + Vec3(-3, 0, -1.5f), "soft");
  if (Smoke* s = Place<Smoke>(w, "smoke", at + Vec3(-1, 0, -1.5f), "brust")) s->skinIdx = 1;
  Place<Boiling>(w, "boiling", at + Vec3(1, 0, -1.5f));
  if (Boiling* b = Place<Boiling>(w, "boiling", at + Vec3(3, 0, -1.5f))) b->Object().AddComponent<PoisonLook>();
  // A bomb going off again and again.
  GameObject* holder = w.CreateObject("rebomb");
  holder->AddComponent<Rebomb>()->at = at + Vec3(0, 0, -4);
}

}  // namespace ri
