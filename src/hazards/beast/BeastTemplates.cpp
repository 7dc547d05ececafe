/*
 * Builds the objects for the beast, its bait, the crumbs and the fight smoke, and hooks the
 * builders into PrefabData by name. Template JSON supplies tags, collider sizes and scales, with
 * defaults here for the gaps. The beast and bait builders wire their component references as soon
 * as the parts exist, then call RefreshSkin so that the model shown follows the skin.
 */
#include "hazards/beast/BeastTemplates.h"

#include <cmath>
#include <memory>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/beast/Beast.h"
#include "hazards/beast/BeastModels.h"
#include "hazards/HazardTags.h"
#include "hazards/beast/Meat.h"
#include "navigation/PathFinderAgent.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

// The type is tested before the read, so a number under "tag" gives the fallback just as a missing
// tag does.
std::string TagOf(const Json& v, std::string_view fallback) {
  const Json* t = JsonField(v, "tag");
  return t && t->is_string() ? t->get<std::string>() : std::string(fallback);
}

// The fight: a dust cloud that churns, with stars and flying tufts.
struct FightCloud : Component {
  float t = 0;
  void OnFrame() override {
    t += GetWorld().GetClock().dt;
    const std::vector<GameObject*>& kids = Object().Children();
    for (size_t i = 0; i < kids.size(); ++i) {
      const float k = float(i);
      // The factor swings between 0.75 and 1.25, so a puff goes from 0.525 to 0.875. The 1.7 step
      // in phase keeps neighbours from swelling together.
      const float s = 1.0f + 0.25f * std::sin(t * 14.0f + k * 1.7f);
      // This replaces the scale outright, so 0.18 and 0.7 have to match the sizes given in
      // BuildFightingSmoke, and the part name "star" picks between them.
      kids[i]->SetLocalScale(Vec3(s * (kids[i]->Name() == "star" ? 0.18f : 0.7f)));
    }
    Object().SetLocalRotation(AngleAxis(t * 260.0f, {0, 1, 0}));
  }
  std::string_view TypeName() const override { return "FightCloud"; }
};

// A tagged object with a sphere trigger of the template's "collider" radius.
GameObject* TaggedTrigger(World& w, GameObject* parent, const Json& v, const char* name, std::string_view tag,
                          float radius, const Vec3& centre) {
  GameObject* root = w.CreateObject(name, parent);
  root->SetTag(TagOf(v, tag));
  const Json* c = JsonField(v, "collider");
  auto* s = root->AddComponent<SphereCollider>();
  // JsonField takes a reference, so a template without "collider" must be caught before the lookup
  // of its radius.
  s->SetRadius(FloatFromJson(c ? JsonField(*c, "radius") : nullptr, radius));
  s->SetCenter(centre);
  s->SetTrigger(true);
  return root;
}

GameObject* BuildFightingSmoke(World& w, GameObject* parent, const Json& v) {
  GameObject* root = TaggedTrigger(w, parent, v, "fightingSmoke", tags::Fighting, 0.8f, Vec3(0));
  // The parts hang on their own pivot because FightCloud spins its object and rescales every
  // child; the root with its trigger stays still.
  GameObject* cloud = AddPivot(w, "cloud", root);
  const Vec3 spots[] = {{0, 0, 0},      {0.35f, 0.1f, 0.1f}, {-0.3f, 0.15f, -0.1f}, {0.1f, 0.3f, 0.25f},
                        {-0.1f, 0.25f, -0.3f}, {0.2f, -0.1f, -0.3f}, {-0.25f, -0.1f, 0.3f}};
  for (const Vec3& p : spots) AddPart(w, P::sphere, "puff", cloud, Rgb(190, 178, 160), {p * 1.3f, Vec3(0.7f)});
  const Vec3 stars[] = {{0.5f, 0.45f, 0}, {-0.45f, 0.5f, 0.2f}, {0, 0.55f, -0.5f}};
  for (const Vec3& p : stars) AddPart(w, P::sphere, "star", cloud, Rgb(255, 215, 40), {p * 1.4f, Vec3(0.18f)});
  cloud->AddComponent<FightCloud>();
  return root;
}

GameObject* BuildBeast(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("beast", parent);
  root->SetTag(TagOf(v, tags::Beast));
  auto* body = root->AddComponent<Rigidbody>();
  body->SetFrozen(true);
  const Json* c = JsonField(v, "collider");
  const Vec3 size = Vec3FromJson(c ? JsonField(*c, "size") : nullptr, {0.5f, 0.6f, 0.9f});
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize(size);
  // Lifts the box by half its height so that its bottom rests at the root: 0.6 high gives a centre
  // at 0.3 and a span from 0 to 0.6.
  box->SetCenter({0, size.y * 0.5f, 0});
  GameObject* model = AddPivot(w, "model", root);
  std::array<ObjRef, Beast::kSkinCount> skins;
  for (int i = 0; i < Beast::kSkinCount; ++i) {
    GameObject* m = BuildBeastModel(w, model, Beast::Skin(i));
    // Scales the model alone; the box collider keeps the template's size.
    m->SetLocalScale(FloatFromJson(JsonField(v, "modelScale"), 1.0f));
    m->SetActive(i == 0);
    // The slot must equal the number of the skin built into it.
    skins[size_t(i)] = m;
  }
  auto* agent = root->AddComponent<PathFinderAgent>();
  agent->ReadSpeeds(v);
  auto* b = root->AddComponent<Beast>();
  b->agent = agent;  // its parts now: a batched copy creates its components later
  b->rigid = body;
  b->model = model;
  b->skins = skins;
  b->RefreshSkin();
  return root;
}

GameObject* BuildMeat(World& w, GameObject* parent, const Json& v) {
  GameObject* root = TaggedTrigger(w, parent, v, "meat", tags::Meat, 0.4f, {0, 0.2f, 0});
  auto* m = root->AddComponent<Meat>();
  m->meat = BuildMeatModel(w, root, false);
  m->fish = BuildMeatModel(w, root, true);
  // Comes after both models are set, since RefreshSkin passes over an empty reference and would
  // leave that model as built.
  m->RefreshSkin();
  return root;
}

// Both kinds of leftovers are built into each copy; Meat::OnEaten then shows the one that fits the
// bait.
GameObject* BuildMeatCrumbs(World& w, GameObject* parent) {
  GameObject* root = w.CreateObject("meatCrumbs", parent);
  auto* c = root->AddComponent<MeatCrumbs>();
  c->meatCrumbs = BuildCrumbsModel(w, root, false);
  c->fishCrumbs = BuildCrumbsModel(w, root, true);
  return root;
}

template <class F>
void Register(PrefabData& data, std::string_view name, F build) {
  // A name that PrefabData doesn't hold is skipped silently, and no prefab is added for it.
  if (Prefab* p = data.Find(name)) p->build = std::move(build);
}

}  // namespace

void RegisterBeastTemplates(PrefabData& data) {
  data.SetBuilder("beast", BuildBeast);
  data.SetBuilder("meat", BuildMeat);
  Register(data, "meatCrumbs", [](World& w, GameObject* parent) { return BuildMeatCrumbs(w, parent); });
  // The values are copied into the builder at registration, so later edits to the template data
  // don't reach the smoke.
  Register(data, "fightingSmoke", [v = data.Values("fightingSmoke")](World& w, GameObject* parent) {
    return BuildFightingSmoke(w, parent, v);
  });
}

}  // namespace ri
