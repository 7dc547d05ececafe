/*
 * Stages three monkeys from the "monkey" template around two rescuers, with one bunch of fruit to
 * hug and one lying loose. A small component on each monkey's object hands it a rescuer every
 * frame and, at a chosen frame count, starts a single hug or jump. The first monkey gets no such
 * frame, so it just watches.
 */
#include "hazards/monkey/MonkeyShowcase.h"

#include "hazards/monkey/Monkey.h"
#include "level/Prefabs.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

// There is no team here: this hands the monkey a rescuer to watch and, at
// `actAt` frames, hugs the given fruit or jumps down onto the rescuer.
struct Cue : Component {
  ObjRef watch;
  Ref<Fruit> fruit;
  int actAt = -1, frames = 0;
  bool jump = false;
  void OnFrame() override {
    Monkey* m = Object().GetComponent<Monkey>();
    if (!m) return;
    // Set before the frame check, so the monkey already has its rescuer when the hug or jump
    // starts.
    m->rescuer = watch;
    // The count is 1 at the first test and meets actAt once, so the action does not repeat; the
    // default -1 is not met.
    if (++frames != actAt) return;
    // A live fruit wins over jump; if the fruit is gone by then and jump is false, nothing
    // happens.
    if (Fruit* f = fruit.Get()) m->Hug(*f);
    else if (jump) m->JumpDown();
  }
  std::string_view TypeName() const override { return "Cue"; }
};

Monkey* ShowMonkey(World& w, const Vec3& pos, const Vec3& target) {
  GameObject* o = CreateTemplateCopy(w, "monkey", nullptr);
  o->SetPosition(pos);
  auto* m = o->GetComponent<Monkey>();
  if (m) m->SetTargetPoint(target);
  return m;
}

}  // namespace

void BuildMonkeyShowcase(World& w, const Vec3& at) {
  GameObject* r = CreateTemplateCopy(w, "rescuer", nullptr);
  r->SetPositionAndRotation(at + Vec3(0.2f, 0, 2.8f), AngleAxis(200, {0, 1, 0}));
  if (Monkey* m = ShowMonkey(w, at + Vec3(-2.3f, 0, 0), at + Vec3(-2.3f, 0, 3.0f)))
    m->Object().AddComponent<Cue>()->watch = r;
  if (Monkey* m = ShowMonkey(w, at + Vec3(0, 0, -1.5f), at + Vec3(0, 0, 3.0f))) {
    GameObject* f = CreateTemplateCopy(w, "fruit", nullptr);
    f->SetPosition(at + Vec3(0.6f, 0, -0.2f));
    auto* c = m->Object().AddComponent<Cue>();
    c->watch = r;
    c->fruit = f->GetComponent<Fruit>();
    c->actAt = 40;
  }
  if (Monkey* m = ShowMonkey(w, at + Vec3(2.3f, 0, 0), at + Vec3(2.3f, 0, 3.0f))) {
    GameObject* v = CreateTemplateCopy(w, "rescuer", nullptr);
    v->SetPositionAndRotation(at + Vec3(2.3f, 0, 2.2f), AngleAxis(180, {0, 1, 0}));
    auto* c = m->Object().AddComponent<Cue>();
    c->watch = v;
    c->jump = true;
    c->actAt = 60;
  }
  GameObject* f = CreateTemplateCopy(w, "fruit", nullptr);
  f->SetPosition(at + Vec3(-1.0f, 0, 3.2f));
}

}  // namespace ri
