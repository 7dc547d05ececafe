#include "hazards/mermaid/MermaidShowcase.h"

#include "hazards/mermaid/Mermaid.h"
#include "level/Prefabs.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

// Without a level flow she would never act: this sends her volleys and
// dives on her own rhythm (the one her frame keeps in a level).
struct Rhythm : Component {
  float volley = 0, dive = 0;
  bool sing = false;
  void OnFrame() override {
    Mermaid* m = Object().GetComponent<Mermaid>();
    if (!m) return;
    if (sing) {
      if (m->state != Mermaid::State::sing) m->Sing();
      return;
    }
    if (m->state != Mermaid::State::idle) return;  // a dive goes on by her own frames
    const float dt = GetWorld().GetClock().dt;
    volley += dt;
    if (volley >= m->heartShootTime) {
      volley = 0;
      m->ShootHears();
    }
    if (m->stone1) {
      dive += dt;
      if (dive >= m->swimTime) {
        dive = 0;
        m->Swim();
      }
    }
  }
  std::string_view TypeName() const override { return "Rhythm"; }
};

Mermaid* ShowMermaid(World& w, const Vec3& pos, float yaw) {
  GameObject* o = CreateTemplateCopy(w, "mermaid", nullptr);
  o->SetPositionAndRotation(pos, AngleAxis(yaw, {0, 1, 0}));
  return o->GetComponent<Mermaid>();
}

}  // namespace

void BuildMermaidShowcase(World& w, const Vec3& at) {
  // Rings of six hearts every 1.2 s.
  if (Mermaid* m = ShowMermaid(w, at + Vec3(-1.8f, 0, 0.5f), 180)) {
    m->heartCount = 6;
    m->heartShootTime = 1.2f;
    m->heartFlyDis = 3.5f;
    m->heartFlySpeed = 0.06f;
    auto* r = m->Object().AddComponent<Rhythm>();
    r->volley = 1.1f;
  }
  // Diving between two stones every 2.5 s.
  if (Mermaid* m = ShowMermaid(w, at + Vec3(-1.5f, 0, -2.8f), 180)) {
    m->CreateWanderStones();
    m->stone0->SetPosition(at + Vec3(-1.5f, 0, -2.8f));
    m->stone1->SetPosition(at + Vec3(2.0f, 0, -2.8f));
    m->Object().SetPosition(at + Vec3(-1.5f, 0, -2.8f));
    m->heartCount = 0;
    m->swimTime = 2.5f;
    m->Object().AddComponent<Rhythm>()->dive = 2.0f;
  }
  // Singing.
  if (Mermaid* m = ShowMermaid(w, at + Vec3(2.0f, 0, 2.2f), 200)) m->Object().AddComponent<Rhythm>()->sing = true;
}

}  // namespace ri
