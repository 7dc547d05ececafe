/*
 * Lays out a green ground with two steam fields, the right one mirrored, and a single hole over
 * the right field's centre. Each field is a template copy placed through SetJata. The hole is
 * driven by a Puffer on an object of its own, which bursts and closes it by the world clock.
 */
#include "hazards/steam/SteamShowcase.h"

#include "actors/ModelKit.h"
#include "hazards/steam/Steam.h"
#include "level/Prefabs.h"
#include "platform/components/Primitive.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

void ShowField(World& w, const Vec3& pos, int flip) {
  GameObject* o = CreateTemplateCopy(w, "steam", nullptr);
  auto* s = o ? o->GetComponent<SteamArea>() : nullptr;
  if (!s) return;
  TrapJata j;
  j.pos = Vector3Ser(pos);
  j.scale = 1.2f;
  j.flip = flip;
  s->SetJata(j);
}

// Bursts and closes in turn, every two seconds.
struct Puffer : Component {
  Ref<SteamHole> hole;
  float t = 0;
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    SteamHole* h = hole.Get();
    if (!h) return;
    if (t >= 2.0f) {
      t = 0;
      // The next turn decides by `burst`, so closing has to put back both the flag and the plume.
      if (h->burst) {
        h->burst = false;
        if (GameObject* fx = h->steamFX.Get()) fx->SetActive(false);
      } else {
        h->Explode();
      }
    }
  }
  std::string_view TypeName() const override { return "Puffer"; }
};

}  // namespace

void BuildSteamShowcase(World& w, const Vec3& at) {
  CreatePrimitive(w, PrimitiveShape::plane, "steamGround", nullptr, Rgb(120, 170, 90), at + Vec3(0, 0.005f, 0),
                  {10, 1, 7});
  ShowField(w, at + Vec3(-2.5f, 0, 0), 0);
  ShowField(w, at + Vec3(2.5f, 0, 0), -1);
  if (GameObject* h = CreateTemplateCopy(w, "steamHole", nullptr)) {
    h->SetPosition(at + Vec3(2.5f, 0.02f, 0));
    w.CreateObject("puffer")->AddComponent<Puffer>()->hole = h->GetComponent<SteamHole>();
  }
}

}  // namespace ri
