#include "actors/ActorShowcase.h"

#include <array>
#include <functional>
#include <vector>

#include "actors/Helicopter.h"
#include "actors/HelpMeUI.h"
#include "core/Level.h"
#include "hazards/HazardFamilies.h"
#include "platform/ui/Canvas.h"
#include "actors/ModelKit.h"
#include "actors/Rescuer.h"
#include "actors/Stretcher.h"
#include "actors/Sufferer.h"
#include "level/Prefabs.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/components/SceneCamera.h"
#include "platform/components/SceneLight.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

struct Station {
  Vec3 target;   // the point looked at
  float distance;
};

// The game camera's angle (60 degrees down), at each station's distance:
// the actors' own, then one per hazard family's stand.
constexpr std::array<Station, 7> kActorStations = {{
    {{0, 0.6f, 0}, 7.5f},     // the team carrying the sufferer
    {{0, 0.6f, 9.2f}, 16.5f},  // the rescuer skins, all six rows on a portrait screen
    {{0, 0.2f, 20}, 13.0f},   // the sufferer skins and a help sign
    {{0, 0.6f, 28.5f}, 19.0f},  // helicopters, cave and raft, rotors inside a portrait screen
    {{0, 1.0f, 42}, 14.0f},   // a helicopter taking off
    {{0, 0.0f, 2}, 43.8f},    // the team and a helicopter at game distance
    {{0.5f, 0.5f, 52}, 13.0f},  // a rescuer struck down tumbles
}};

// The first family's stand is built around this point, each next one this
// much further along z.
constexpr Vec3 kFirstStand{0, 0, 64};
constexpr float kStandSpacing = 16.0f;

struct Tour : Component {
  std::vector<Station> stations;
  void OnFrame() override {
    const int64_t f = GetWorld().GetClock().frame;
    const int64_t last = int64_t(stations.size()) - 1;
    const Station& s = stations[size_t(std::min<int64_t>(f / kShowcaseFramesPerStation, last))];
    const Quat rot = EulerToQuat({60, 0, 0});
    Object().SetPositionAndRotation(s.target - Forward(rot) * s.distance, rot);
  }
  std::string_view TypeName() const override { return "Tour"; }
};

// Triggers the take-off of one helicopter when the tour reaches it, and
// again every few seconds.
struct TakeOff : Component {
  Ref<Helicopter> heli;
  int64_t next = 4 * kShowcaseFramesPerStation + 20;
  void OnFrame() override {
    if (GetWorld().GetClock().frame < next) return;
    if (Helicopter* h = heli.Get()) {
      h->SetSkin(h->currSkinIdx);
      h->Fly();
    }
    next += 150;
  }
  std::string_view TypeName() const override { return "TakeOff"; }
};

// Runs its action on its first frame, after the actors' own first frames
// (which put on the player's skins).
struct AfterStart : Component {
  std::function<void()> action;
  void OnFirstFrame() override {
    if (action) action();
  }
  std::string_view TypeName() const override { return "AfterStart"; }
};

void Later(GameObject* o, std::function<void()> action) { o->AddComponent<AfterStart>()->action = std::move(action); }

// Walks in place: the walk animation runs while the object stays.
struct WalkInPlace : Component {
  Ref<Rescuer> r;
  void OnFrame() override {
    if (Rescuer* x = r.Get()) x->SetMoveAnimSpeed(1);
  }
  std::string_view TypeName() const override { return "WalkInPlace"; }
};

// Calls for help over a point when the tour reaches the sufferers.
struct HelpCall : Component {
  Ref<HelpMeUI> ui;
  Vec3 over{0};
  int64_t at = 2 * kShowcaseFramesPerStation + 5;
  void OnFrame() override {
    if (GetWorld().GetClock().frame != at) return;
    HelpMeUI* u = ui.Get();
    if (!u) return;
    if (const auto p = u->WorldToUIPos(over)) u->ShowHelpSign(*p, 1, 1);
  }
  std::string_view TypeName() const override { return "HelpCall"; }
};

// Strikes its rescuer down when the tour arrives: the body is freed and
// pushed from one side, as a hazard's kill does.
struct StrikeDown : Component {
  Ref<Rescuer> r;
  int64_t at = 6 * kShowcaseFramesPerStation + 20;
  void OnFrame() override {
    if (GetWorld().GetClock().frame != at) return;
    Rescuer* x = r.Get();
    if (!x) return;
    x->Dead(Rescuer::kKillWalkSpeed);
    if (Rigidbody* b = x->rigid.Get())
      b->AddForceAtPosition({-1.5f, 2.5f, 0.5f}, x->Object().Position() + Vec3(0.3f, 1.2f, 0), ForceMode::velocityChange);
  }
  std::string_view TypeName() const override { return "StrikeDown"; }
};

GameObject* Copy(World& w, std::string_view templateName, const Vec3& pos, float yaw = 0) {
  GameObject* o = CreateTemplateCopy(w, templateName, nullptr);
  o->SetPositionAndRotation(pos, AngleAxis(yaw, {0, 1, 0}));
  return o;
}

void Team(World& w, const Vec3& at, bool carrying, int skin) {
  GameObject* r0 = Copy(w, "rescuer", at + Vec3(0, 0, 1.55f));
  GameObject* r1 = Copy(w, "rescuer", at + Vec3(0, 0, -1.55f));
  GameObject* st = Copy(w, "stretcher", at);
  Rescuer* a = r0->GetComponent<Rescuer>();
  Rescuer* b = r1->GetComponent<Rescuer>();
  Stretcher* s = st->GetComponent<Stretcher>();
  if (!a || !b || !s) return;
  s->Attach(a, b);
  for (Rescuer* x : {a, b}) {
    Ref<Rescuer> ref = x;
    Later(&x->Object(), [ref, skin] {
      if (Rescuer* y = ref.Get()) y->SetSkin(skin);
    });
    x->Object().AddComponent<WalkInPlace>()->r = x;
  }
  if (carrying) {
    GameObject* suf = Copy(w, "suffer", at);
    s->sufferer = suf->GetComponent<Sufferer>();
    s->isCarrySufferer = true;
    if (Sufferer* x = s->sufferer.Get()) x->OnPick();
  }
}

}  // namespace

void BuildActorShowcase(World& w) {
  GameObject* cam = w.CreateObject("Main Camera");
  auto* sc = cam->AddComponent<SceneCamera>();
  sc->camera.fieldOfView = 45;
  sc->camera.backgroundColor = Rgb(70, 170, 230);
  auto* tour = cam->AddComponent<Tour>();
  tour->stations.assign(kActorStations.begin(), kActorStations.end());
  std::vector<std::pair<const ShowcaseStand*, Vec3>> stands;
  for (const HazardFamily* f : HazardFamilies()) {
    if (!f->showcase.build) continue;
    const Vec3 at = kFirstStand + Vec3(0, 0, kStandSpacing * float(stands.size()));
    stands.emplace_back(&f->showcase, at);
    tour->stations.push_back({at + f->showcase.look, f->showcase.distance});
  }
  GameObject* sun = w.CreateObject("Directional Light");
  sun->SetEuler({50, -30, 0});
  sun->AddComponent<SceneLight>();
  // From z = -10 to 6 past the last stand (70 with one or none).
  const float groundEnd = kFirstStand.z + 6.0f + kStandSpacing * float(std::max<size_t>(stands.size(), 1) - 1);
  GameObject* ground = CreatePrimitive(w, PrimitiveShape::plane, "Ground", nullptr, Rgb(120, 215, 90),
                                       {0, 0, (groundEnd - 10.0f) * 0.5f}, {30, 1, groundEnd + 10.0f});
  ground->AddComponent<BoxCollider>()->SetSize({1, 0.02f, 1});
  CreatePrimitive(w, PrimitiveShape::plane, "Road", nullptr, Rgb(240, 225, 170), {0, 0.005f, 1}, {2.4f, 1, 9});

  // 0: the team with the sufferer on the stretcher.
  Team(w, {0, 0, 0}, true, 0);
  // 1: every rescuer skin, three rows of six.
  for (int i = 0; i < Rescuer::SKIN_COUNT; ++i) {
    GameObject* r = Copy(w, "rescuer", {-1.8f + 1.8f * float(i % 3), 0, 14.5f - 1.9f * float(i / 3)}, 180);
    Ref<Rescuer> ref = r->GetComponent<Rescuer>();
    Later(r, [ref, i] {
      if (Rescuer* x = ref.Get()) x->SetSkin(i);
    });
  }
  // 2: the sufferer skins.
  for (int i = 0; i < Sufferer::kSkinCount; ++i) {
    GameObject* s = Copy(w, "suffer", {-3.2f + 1.6f * float(i), 0, 20}, 180);
    if (Sufferer* x = s->GetComponent<Sufferer>()) {
      x->skin = Sufferer::Skin(i);
      if (i == 1) x->Bitten({2, 0, 18});
    }
  }
  // The help sign over the first sufferer (signs live while a level does).
  w.CreateObject("Level")->AddComponent<Level>();
  Canvas* canvas = CreateCanvas(w, "UICanvas");
  auto* call = canvas->Object().AddComponent<HelpCall>();
  call->ui = CreateHelpMeUI(w, &canvas->Object());
  call->over = {0, 0, 20};
  // 3: helicopters, a cave and a raft.
  for (int i = 0; i < 6; ++i) {
    GameObject* h = Copy(w, "helicopter", {-3.2f + 3.2f * float(i % 3), 0, 33.5f - 3.5f * float(i / 3)}, 200);
    Ref<Helicopter> ref = h->GetComponent<Helicopter>();
    Later(h, [ref, i] {
      if (Helicopter* x = ref.Get()) x->SetSkin(i * 3 + (i % 3));
    });
  }
  Copy(w, "cave", {-1.8f, 0, 25.5f}, 180);
  Copy(w, "raft", {2.0f, 0, 25.5f}, 90);
  // 4: a helicopter taking off, and the next team.
  GameObject* h = Copy(w, "helicopter", {-2, 0, 42}, 30);
  Ref<Helicopter> flyer = h->GetComponent<Helicopter>();
  Later(h, [flyer] {
    if (Helicopter* x = flyer.Get()) x->SetSkin(9);
  });
  h->AddComponent<TakeOff>()->heli = h->GetComponent<Helicopter>();
  Team(w, {3, 0, 42}, false, 7);
  // 6: a rescuer struck down.
  GameObject* victim = Copy(w, "rescuer", {1.0f, 0, 52}, 200);
  victim->AddComponent<StrikeDown>()->r = victim->GetComponent<Rescuer>();
  Team(w, {2.8f, 0, 52}, false, 3);
  // 7 on: the hazard families' stands.
  for (const auto& [stand, at] : stands) stand->build(w, at);
}

}  // namespace ri
