#include "hazards/beast/BeastShowcase.h"

#include <cmath>

#include "hazards/AttackRange.h"
#include "hazards/beast/Beast.h"
#include "hazards/beast/Meat.h"
#include "level/Prefabs.h"
#include "navigation/PathFinderAgent.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

// Paces its object back and forth along x, so the beast on it walks or runs.
struct Pace : Component {
  Vec3 origin{0};
  float speed = 2, reach = 0.8f, t = 0;
  void OnFirstFrame() override { origin = Object().Position(); }
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    const float x = reach * std::sin(t * speed / reach);
    Object().SetPosition(origin + Vec3(x, 0, 0));
    Object().SetRotation(AngleAxis(std::cos(t * speed / reach) >= 0 ? 90.0f : 270.0f, {0, 1, 0}));
  }
  std::string_view TypeName() const override { return "Pace"; }
};

// Holds a beast in a fight or a meal once its own first frame has reset it;
// a meal starts on the first frame, after the bait took its theme's skin.
struct Hold : Component {
  Beast::State state = Beast::State::fight;
  Ref<Meat> meal;
  bool fish = false;
  void OnFrame() override {
    Beast* b = Object().GetComponent<Beast>();
    if (!b) return;
    b->state = state;
    if (Meat* m = meal.Get()) {
      m->skin = fish ? Meat::Skin::fish : Meat::Skin::meat;
      m->RefreshSkin();
      m->OnEaten(*b);
      meal = Ref<Meat>();
    }
  }
  std::string_view TypeName() const override { return "Hold"; }
};

Beast* ShowBeast(World& w, Beast::Skin skin, const Vec3& pos, float yaw) {
  GameObject* o = CreateTemplateCopy(w, "beast", nullptr);
  o->SetPositionAndRotation(pos, AngleAxis(yaw, {0, 1, 0}));
  auto* b = o->GetComponent<Beast>();
  if (!b) return nullptr;
  b->skin = skin;
  b->RefreshSkin();
  b->agent->SetWanderPos(pos, pos);  // something to head for: no missing-target log
  return b;
}

}  // namespace

void BuildBeastShowcase(World& w, const Vec3& at) {
  // The six skins: the upper row walks, the lower row runs.
  for (int i = 0; i < Beast::kSkinCount; ++i) {
    const float x = -5.5f + 2.2f * float(i);
    if (Beast* b = ShowBeast(w, Beast::Skin(i), at + Vec3(x, 0, 3), 90)) b->Object().AddComponent<Pace>();
    if (Beast* b = ShowBeast(w, Beast::Skin(i), at + Vec3(x, 0, 0.5f), 90)) {
      b->agent->state = PathFinderAgent::State::run;
      auto* p = b->Object().AddComponent<Pace>();
      p->speed = 6;
    }
  }
  // A fight between a wolf and a puma.
  Beast* a = ShowBeast(w, Beast::Skin::wolf, at + Vec3(-3.6f, 0, -2.5f), 90);
  Beast* b = ShowBeast(w, Beast::Skin::puma, at + Vec3(-2.4f, 0, -2.5f), 270);
  if (a && b) {
    GameObject* smoke = CreateTemplateCopy(w, "fightingSmoke", nullptr);
    smoke->SetPosition(at + Vec3(-3.0f, 0.5f, -2.5f));
    a->fightingSmoke = b->fightingSmoke = smoke;
    a->Object().AddComponent<Hold>();
    b->Object().AddComponent<Hold>();
  }
  // A bear at a fish and a wolf at its meat.
  const struct {
    Beast::Skin skin;
    float x;
    bool fish;
  } kMeals[] = {{Beast::Skin::bear, 0.2f, true}, {Beast::Skin::wolf, 2.4f, false}};
  for (const auto& m : kMeals) {
    GameObject* bait = CreateTemplateCopy(w, "meat", nullptr);
    bait->SetPosition(at + Vec3(m.x + 0.75f, 0, -2.5f));
    if (Beast* e = ShowBeast(w, m.skin, at + Vec3(m.x, 0, -2.5f), 90)) {
      auto* h = e->Object().AddComponent<Hold>();
      h->state = Beast::State::eat;
      h->meal = bait->GetComponent<Meat>();
      h->fish = m.fish;
    }
  }
  // The attack ranges a hunter or a shark lays on the ground.
  GameObject* sector = w.CreateObject("attackRangeSector");
  sector->SetPositionAndRotation(at + Vec3(-2.0f, 0, -6.8f), AngleAxis(0, {0, 1, 0}));
  sector->AddComponent<AttackRange>()->SetRange(90, 2.2f);
  GameObject* line = w.CreateObject("attackRangeLine");
  line->SetPositionAndRotation(at + Vec3(2.5f, 0, -7.0f), AngleAxis(0, {0, 1, 0}));
  line->AddComponent<AttackRange>()->SetAsLine(3.2f);
}

}  // namespace ri
