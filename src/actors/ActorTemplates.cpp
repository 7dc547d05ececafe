/*
 * Makes the rescue actors' objects in code and ties those builders to their named templates. Each
 * Build function creates a tagged root, puts colliders and components on it, hangs the model
 * beneath it and stores the resulting pointers in the actor's own component; a value missing from
 * the template falls back to the default written here. RegisterActorTemplates binds the builders
 * to the prefab entries, so copies can be made from then on. RegisterActorPlacers is a separate
 * path: it hands over functions that find the actor component on an object already built and pass
 * placement data to it.
 */
#include "actors/ActorTemplates.h"

#include "actors/ActorModels.h"
#include "actors/Cave.h"
#include "actors/Goal.h"
#include "actors/GoalModule.h"
#include "actors/Raft.h"
#include "actors/Helicopter.h"
#include "platform/anim/Animator.h"
#include "actors/ModelKit.h"
#include "actors/Rescuer.h"
#include "actors/RescuerModel.h"
#include "actors/Star.h"
#include "actors/Stretcher.h"
#include "actors/Sufferer.h"
#include "core/G.h"
#include "core/PrefabData.h"
#include "hazards/Hazard.h"
#include "level/ActorPlacers.h"
#include "platform/components/Collider.h"
#include "platform/components/NavMeshSource.h"
#include "platform/render/Mesh.h"
#include "platform/components/Rigidbody.h"

namespace ri {

namespace {

// A missing tag and a tag that is not a string both give the fallback, so a bad value in the data
// cannot leave the object without the caller's tag.
std::string TagOf(const Json& v, std::string_view fallback) {
  const Json* t = JsonField(v, "tag");
  return t && t->is_string() ? t->get<std::string>() : std::string(fallback);
}

// A box collider from the template's "collider" values ("size", "trigger").
BoxCollider* AddBox(GameObject* o, const Json& v, const Vec3& size, const Vec3& centre, bool trigger) {
  // Size and trigger fall back separately, so a template may set just one of them. The centre
  // comes from the caller and not from the data: a cave given a height of 2 still sits around y
  // 0.5 and so spans -0.5 to 1.5.
  const Json* c = JsonField(v, "collider");
  auto* b = o->AddComponent<BoxCollider>();
  b->SetSize(Vec3FromJson(c ? JsonField(*c, "size") : nullptr, size));
  b->SetCenter(centre);
  const Json* t = c ? JsonField(*c, "trigger") : nullptr;
  b->SetTrigger(t && t->is_boolean() ? t->get<bool>() : trigger);
  return b;
}

GameObject* BuildRescuer(World& w, GameObject* parent, const Json& v,
                         const std::array<RescuerLook, kRescuerSkinCount>& looks) {
  GameObject* root = w.CreateObject("rescuer", parent);
  root->SetTag(TagOf(v, "Rescuer"));
  // Without a layer in the template the object keeps the layer it was created with.
  if (const Json* l = JsonField(v, "layer"); l && l->is_string()) root->SetLayer(l->get<std::string>());
  auto* body = root->AddComponent<Rigidbody>();
  body->SetFrozen(true);
  const Json* c = JsonField(v, "collider");
  const float radius = FloatFromJson(c ? JsonField(*c, "radius") : nullptr, 0.25f);
  const float height = FloatFromJson(c ? JsonField(*c, "height") : nullptr, 1.0f);
  auto* capsule = root->AddComponent<CapsuleCollider>();
  // A capsule cannot be shorter than its two round caps, so the height is raised to twice the
  // radius when needed. The centre uses the same raised height, which keeps the capsule's foot at
  // the root's origin: radius 0.6 with height 1 gives height 1.2 and centre 0.6.
  capsule->SetShape(radius, std::max(height, 2 * radius));
  capsule->SetCenter({0, std::max(height, 2 * radius) * 0.5f, 0});

  // Just the y of the bone position is used; its x and z have no effect.
  const float spinHeight = Vec3FromJson(JsonField(v, "spinBone"), {0, 0.62f, 0}).y;
  const RescuerModelParts parts = BuildRescuerModel(w, root, looks, spinHeight);
  // The scale goes on the model alone. The capsule sits on the root and keeps the size from the
  // template, so the two have to be tuned together.
  parts.model->SetLocalScale(FloatFromJson(JsonField(v, "modelScale"), 1.0f));
  auto* r = root->AddComponent<Rescuer>();
  r->model = parts.model;
  r->anim = parts.anim;
  r->rigid = body;
  r->coll = capsule;
  r->bones = {parts.spin, parts.upperArmL, parts.lowerArmL, parts.upperArmR, parts.lowerArmR};
  for (int i = 0; i < kRescuerSkinCount; ++i) r->skins[size_t(i)] = parts.skins[size_t(i)];
  r->bodyParts = parts.body;
  r->exclamation = BuildExclamation(w, root, 1.55f);
  r->charm = BuildHearts(w, root, 1.6f);
  r->bodyFire = BuildBodyFire(w, root);
  // The fire is built along with the rescuer but starts hidden, so showing it later needs nothing
  // more than switching it on.
  r->bodyFire->SetActive(false);
  return root;
}

GameObject* BuildStretcher(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("stretcher", parent);
  root->SetTag(TagOf(v, "Untagged"));
  auto* body = root->AddComponent<Rigidbody>();
  body->SetFrozen(true);
  const Json* c = JsonField(v, "collider");
  // AddBox reads this size again, but it is needed here first because the box centre, the model
  // and the default grips all derive from it. Lowering the centre by half the height puts the top
  // of the box at y 0, level with the default grips.
  const Vec3 size = Vec3FromJson(c ? JsonField(*c, "size") : nullptr, {0.6f, 0.2f, 2.4f});
  auto* box = AddBox(root, v, size, {0, -size.y * 0.5f, 0}, false);
  BuildStretcherModel(w, root, size.z, size.x);
  auto* s = root->AddComponent<Stretcher>();
  s->rigid = body;
  s->coll = box;
  const Json* h = JsonField(v, "handles");
  const float hx = size.x * 0.5f, hz = size.z * 0.5f;
  // In a key the first digit picks the end (0 is +z) and the second the side (0 is +x). With the
  // default size, "00" falls back to (0.3, 0, 1.2) and "11" to (-0.3, 0, -1.2). Each grip falls
  // back by itself.
  auto handle = [&](const char* key, const Vec3& fallback) {
    return AddPivot(w, std::string("handle") + key, root, Vec3FromJson(h ? JsonField(*h, key) : nullptr, fallback));
  };
  s->handle00 = handle("00", {hx, 0, hz});
  s->handle01 = handle("01", {-hx, 0, hz});
  s->handle10 = handle("10", {hx, 0, -hz});
  s->handle11 = handle("11", {-hx, 0, -hz});
  return root;
}

GameObject* BuildSuffer(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("suffer", parent);
  root->SetTag(TagOf(v, "Sufferer"));
  AddBox(root, v, {0.55f, 0.3f, 1.3f}, {0, 0.15f, -0.1f}, false);
  const std::array<GameObject*, 5> models = BuildSuffererModels(w, root);
  // As with the rescuer, the box on the root is not scaled. The fields below are filled by index,
  // so their order has to match the order in which BuildSuffererModels returns the models.
  for (GameObject* m : models) m->SetLocalScale(FloatFromJson(JsonField(v, "modelScale"), 1.0f));
  auto* s = root->AddComponent<Sufferer>();
  s->beachMan = models[0];
  s->iceMan = models[1];
  s->girl = models[2];
  s->penguin = models[3];
  s->mermaid = models[4];
  s->blood = BuildBlood(w, root);
  s->blood->SetActive(false);
  return root;
}

GameObject* BuildHelicopter(World& w, GameObject* parent, const Json& v, const std::array<HelicopterLook, 18>& looks) {
  GameObject* root = w.CreateObject("helicopter", parent);
  root->SetTag(TagOf(v, "Untagged"));
  // Name and look are paired by index, and Helicopter::SetSkin later finds the models by these
  // names. No model is hidden here; that happens when the component picks a skin on its first
  // frame.
  for (int i = 0; i < Helicopter::SKIN_COUNT; ++i)
    BuildHelicopterModel(w, root, std::string(Helicopter::kModelNames[size_t(i)]), looks[size_t(i)]);
  root->AddComponent<Helicopter>();
  return root;
}

GameObject* BuildCave(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("cave", parent);
  root->SetTag(TagOf(v, "Cave"));
  // The default is a trigger, so actors can enter the opening instead of being stopped by it.
  AddBox(root, v, {1.2f, 1.0f, 1.2f}, {0, 0.5f, 0.2f}, true);
  BuildCaveModel(w, root);
  root->AddComponent<Cave>();
  return root;
}

GameObject* BuildRaft(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("raft", parent);
  root->SetTag(TagOf(v, "Raft"));
  const Vec3 fwd = Vec3FromJson(JsonField(v, "forward"), {0, 0, 1});
  const Vec3 back = Vec3FromJson(JsonField(v, "back"), {0, 0, -1});
  // The hull reaches 0.2 past each end pivot and is at least 1 long. With the default pivots at z
  // 1 and -1 the length is 2.4.
  const float length = std::max(1.0f, glm::distance(fwd, back) + 0.4f);
  AddBox(root, v, {1.3f, 0.8f, length}, {0, 0.3f, 0}, true);
  BuildRaftModel(w, root, length, 1.25f);
  AddPivot(w, "forward", root, fwd);
  AddPivot(w, "back", root, back);
  const Json* seats = JsonField(v, "seats");
  for (int i = 0; i < 2; ++i) {
    // A missing or short seat list is filled up seat by seat: with one entry, seat 0 uses it and
    // seat 1 goes to z -0.6.
    const Json* s = seats && seats->is_array() && seats->size() > size_t(i) ? &(*seats)[size_t(i)] : nullptr;
    AddPivot(w, "seat" + std::to_string(i), root, Vec3FromJson(s, {0, 0.1f, i == 0 ? 0.6f : -0.6f}));
  }
  // This pivot starts at the back end.
  AddPivot(w, "currGoalPos", root, back);
  // The deck is walkable ground from end to end (a little beyond, onto the
  // shore it lies against), so the team walks on and off it.
  const float half = FloatFromJson(JsonField(v, "deckHalfWidth"), 0.6f);
  const float over = FloatFromJson(JsonField(v, "deckOverhang"), 0.4f);
  // The template may put the forward end at the smaller z, so the ends are sorted first. The
  // defaults give a deck from z -1.4 to 1.4.
  const float z0 = std::min(fwd.z, back.z) - over, z1 = std::max(fwd.z, back.z) + over;
  auto deckMesh = std::make_shared<Mesh>();
  const Vec3 corners[] = {{-half, 0, z0}, {-half, 0, z1}, {half, 0, z0}, {half, 0, z1}};
  const uint32_t tris[] = {0, 1, 2, 2, 1, 3};  // facing up
  deckMesh->SetPositions(corners);
  deckMesh->SetIndices(tris);
  AddPivot(w, "deck", root)->AddComponent<NavMeshSource>()->mesh = std::move(deckMesh);
  auto* raft = root->AddComponent<Raft>();
  raft->backSpeed = FloatFromJson(JsonField(v, "backSpeed"), Raft::kDefaultBackSpeed);
  return root;
}

template <class F>
void Register(PrefabData& data, std::string_view name, F build) {
  // A name the data does not hold is skipped silently, so a template absent from the data simply
  // gets no builder.
  Prefab* p = data.Find(name);
  if (!p) return;
  p->build = std::move(build);
}

}  // namespace

void RegisterActorTemplates(PrefabData& data) {
  // The looks are parsed once, at registration, and kept in the closure; making another rescuer
  // does not read them again.
  Register(data, "rescuer", [v = data.Values("rescuer"), looks = ReadRescuerLooks(data.Values("rescuer"))](
                                World& w, GameObject* parent) { return BuildRescuer(w, parent, v, looks); });
  Register(data, "stretcher",
           [v = data.Values("stretcher")](World& w, GameObject* parent) { return BuildStretcher(w, parent, v); });
  data.SetBuilder("suffer", BuildSuffer);
  Register(data, "helicopter",
           [v = data.Values("helicopter"), looks = ReadHelicopterLooks(data.Values("helicopter"))](
               World& w, GameObject* parent) { return BuildHelicopter(w, parent, v, looks); });
  data.SetBuilder("cave", BuildCave);
  data.SetBuilder("raft", BuildRaft);
  Register(data, "biteSmoke", [](World& w, GameObject* parent) {
    GameObject* p = BuildPuff(w, parent);
    // BuildPuff takes no name, so the copy is named after it is made.
    p->SetName("biteSmoke");
    return p;
  });
}

void RegisterActorPlacers() {
  ActorPlacers p;
  p.staticGoal = [](GameObject& o, float priority) {
    Goal* g = AttachGoal(o, Goal::Type::normal, priority);
    // Without a goal module the object still becomes a goal, but it joins no list and so takes no
    // part in the sorted goals.
    if (GoalModule* gm = G::goals.Get()) gm->AddStaticGoal(g);
  };
  p.collectible = [](GameObject& o, int type) { AttachStar(o, type); };
  p.placeSufferer = [](GameObject& o, const Vec3& pos, const EntityJata& jata) {
    // An object without a Sufferer component is left untouched, here and in readSufferer.
    if (Sufferer* s = o.GetComponent<Sufferer>()) s->SetJata(pos, jata);
  };
  p.readSufferer = [](GameObject& o, const SuffererJson& json) {
    if (Sufferer* s = o.GetComponent<Sufferer>()) s->FromJson(json);
  };
  SetActorPlacers(p);
}

}  // namespace ri
