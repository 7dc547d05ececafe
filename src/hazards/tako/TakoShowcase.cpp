#include "hazards/tako/TakoShowcase.h"

#include "hazards/tako/Tako.h"
#include "level/Prefabs.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

// Keeps its octopus striking at `target` (there is no team to find here),
// or kills it `deathAt` frames in.
struct Drive : Component {
  ObjRef target;
  int deathAt = -1, frames = 0;
  void OnFrame() override {
    Tako* t = Object().GetComponent<Tako>();
    if (!t) return;
    ++frames;
    if (deathAt >= 0) {
      if (frames == deathAt) t->Dead();
      return;
    }
    if (GameObject* g = target.Get()) t->StrikeAt(*g);
  }
  std::string_view TypeName() const override { return "Drive"; }
};

Tako* ShowTako(World& w, const Vec3& pos, float radius, Tako::Skin skin) {
  GameObject* o = CreateTemplateCopy(w, "tako", nullptr);
  o->SetPosition(pos);
  auto* t = o->GetComponent<Tako>();
  if (!t) return nullptr;
  t->areaRadius = radius;
  t->skin = skin;
  t->RefreshSkin();
  return t;
}

}  // namespace

void BuildTakoShowcase(World& w, const Vec3& at) {
  // Striking at a rescuer in its area in front of it.
  if (Tako* t = ShowTako(w, at + Vec3(-2.0f, 0, -1.0f), 1.0f, Tako::Skin::red)) {
    t->AddArea(at + Vec3(-2.0f, 0, 1.8f), 1.2f);
    GameObject* r = CreateTemplateCopy(w, "rescuer", nullptr);
    r->SetPositionAndRotation(at + Vec3(-2.0f, 0, 1.8f), AngleAxis(180, {0, 1, 0}));
    t->Object().AddComponent<Drive>()->target = r;
  }
  // White, guarding two areas behind it (it faces away from their middle).
  if (Tako* t = ShowTako(w, at + Vec3(1.6f, 0, 0.2f), 0.8f, Tako::Skin::white)) {
    t->AddArea(at + Vec3(0.6f, 0, -2.4f), 1.0f);
    t->AddArea(at + Vec3(2.6f, 0, -2.4f), 0.9f);
  }
  // Painted dead: the burst, the model gone, the discs faded.
  if (Tako* t = ShowTako(w, at + Vec3(1.6f, 0, 3.0f), 1.0f, Tako::Skin::red))
    t->Object().AddComponent<Drive>()->deathAt = 30;
}

}  // namespace ri
