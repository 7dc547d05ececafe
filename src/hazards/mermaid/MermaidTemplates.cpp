/*
 * Builds the mermaid's object tree out of primitive parts and registers that builder under the
 * name "mermaid". The builder assembles body, notes and stone, gives the moving joints to a rig
 * that the Animator runs as its pose, and reads optional overrides from the template's JSON.
 * Hearts and further stones are not made at that point: the Mermaid component receives two
 * closures that build them on demand. The rig learns what she is doing only through two animator
 * bools, so their names must be the same where they are declared and where they are read.
 */
#include "hazards/mermaid/MermaidTemplates.h"

#include <cmath>
#include <memory>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/HazardTags.h"
#include "hazards/mermaid/Mermaid.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

constexpr Vec4 kHeartColor{1.0f, 0.32f, 0.55f, 1.0f};

// Sways while she sits, raises her arms and rocks while singing, lies flat
// while diving.
struct MermaidRig {
  ObjRef upper, armL, armR, tail, notes;
  float time = 0;
  void operator()(Animator& a, float dt) {
    // The clock is not reset when she starts or stops singing or swimming; the sines go on from
    // the current time with another size and speed.
    time += dt;
    const bool singing = a.GetBool("isSinging");
    const bool swimming = a.GetBool("isSwimming");
    if (GameObject* u = upper.Get())
      u->SetLocalRotation(AngleAxis((singing ? 14.0f : 5.0f) * std::sin(time * (singing ? 4.0f : 1.5f)), {0, 0, 1}));
    // Singing swings the arms between 100 and 140 degrees, otherwise they rest at 20. The right
    // arm takes the negated angle, which mirrors the left.
    const float lift = singing ? 120.0f + 20.0f * std::sin(time * 6.0f) : 20.0f;
    if (GameObject* l = armL.Get()) l->SetLocalRotation(AngleAxis(lift, {0, 0, 1}));
    if (GameObject* r = armR.Get()) r->SetLocalRotation(AngleAxis(-lift, {0, 0, 1}));
    if (GameObject* t = tail.Get())
      t->SetLocalRotation(AngleAxis(swimming ? 25.0f * std::sin(time * 10.0f) : 10.0f * std::sin(time * 2.0f), {1, 0, 0}));
    if (GameObject* n = notes.Get()) {
      // A full turn takes 4 s, while the height moves between 1.75 and 2.05.
      n->SetLocalRotation(AngleAxis(time * 90.0f, {0, 1, 0}));
      n->SetLocalPosition({0, 1.9f + 0.15f * std::sin(time * 3.0f), 0});
    }
  }
};

// Used for the stone under the mermaid and, through `stonePrefab`, for the wander stones, so a
// change here alters both alike.
GameObject* BuildStone(World& w, GameObject* parent) {
  GameObject* s = w.CreateObject("stone", parent);
  s->AddComponent<MermaidStone>();
  AddPart(w, P::sphere, "rock", s, Rgb(120, 118, 125), {{0, 0.05f, 0}, {1.1f, 0.5f, 0.9f}});
  AddPart(w, P::sphere, "rock", s, Rgb(95, 92, 100), {{0.3f, 0.0f, 0.2f}, {0.6f, 0.35f, 0.5f}});
  return s;
}

// The root carries tag, trigger and component, and the visible parts hang below it, so rocking or
// scaling the model leaves the trigger as it is.
GameObject* BuildHeart(World& w, GameObject* parent, float radius, const std::string& tag) {
  GameObject* root = w.CreateObject("mermaidHeart", parent);
  root->SetTag(tag);
  auto* c = root->AddComponent<SphereCollider>();
  c->SetRadius(radius);
  c->SetTrigger(true);
  GameObject* model = AddPivot(w, "heart", root);
  // Tipped back towards the camera above, so it reads as a heart.
  GameObject* tilt = AddPivot(w, "tilt", model, Vec3(0), {55, 0, 0});
  // One material for each heart, shared by its three parts and kept in `mat`: recolouring it
  // changes the whole heart and no other heart in flight.
  auto mat = std::make_shared<Material>("mermaidHeart", ShaderKind::transparent, kHeartColor);
  // Two lobes and a point, standing up and turning so it reads from above.
  GameObject* lobes[] = {
      AddPart(w, P::sphere, "lobe", tilt, kHeartColor, {{-0.13f, 0.1f, 0}, Vec3(0.3f)}),
      AddPart(w, P::sphere, "lobe", tilt, kHeartColor, {{0.13f, 0.1f, 0}, Vec3(0.3f)}),
      AddPart(w, P::box, "point", tilt, kHeartColor, {{0, -0.05f, 0}, {0.27f, 0.27f, 0.2f}, {0, 0, 45}}),
  };
  for (GameObject* p : lobes)
    if (auto* r = p->GetComponent<MeshRenderer>()) r->SetMaterial(mat);
  model->SetLocalScale(Vec3(1.4f));
  struct Spin : Component {
    float t = 0;
    void OnFrame() override {
      t += GetWorld().GetClock().dt;
      // A gentle rock, not a spin: it keeps facing up.
      Object().SetLocalRotation(AngleAxis(25.0f * std::sin(t * 6.0f), {0, 1, 0}));
    }
    std::string_view TypeName() const override { return "HeartSpin"; }
  };
  model->AddComponent<Spin>();
  auto* h = root->AddComponent<MermaidHeart>();
  h->heart = model;
  h->mat = mat;
  h->color = kHeartColor;
  // A new heart starts out hidden and so counts as gone. Left active it would pass for one in
  // flight, because `doFly` is true by default.
  root->SetActive(false);
  return root;
}

GameObject* BuildMermaid(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("mermaid", parent);
  auto* m = root->AddComponent<Mermaid>();
  // Built facing -z; turned so her face is along her forward axis.
  GameObject* model = AddPivot(w, "model", root, Vec3(0), {0, 180, 0});
  MermaidRig rig;
  const Vec4 skin = Rgb(250, 210, 180), tailC = Rgb(40, 190, 170), hair = Rgb(230, 90, 50);
  GameObject* tail = AddPivot(w, "tail", model, {0, 0.35f, 0});
  rig.tail = tail;
  AddPart(w, P::capsule, "tail", tail, tailC, {{0, 0, 0.25f}, {0.42f, 0.3f, 0.42f}, {70, 0, 0}});
  AddPart(w, P::capsule, "tailTip", tail, tailC, {{0, -0.1f, 0.62f}, {0.28f, 0.2f, 0.28f}, {80, 0, 0}});
  AddPart(w, P::cone, "fin", tail, Rgb(30, 150, 200), {{0.12f, -0.1f, 0.9f}, {0.3f, 0.35f, 0.12f}, {0, 0, -60}});
  AddPart(w, P::cone, "fin", tail, Rgb(30, 150, 200), {{-0.12f, -0.1f, 0.9f}, {0.3f, 0.35f, 0.12f}, {0, 0, 60}});
  GameObject* upper = AddPivot(w, "upper", model, {0, 0.5f, 0});
  rig.upper = upper;
  AddPart(w, P::capsule, "body", upper, skin, {{0, 0.25f, 0}, {0.36f, 0.22f, 0.3f}});
  AddPart(w, P::sphere, "shell", upper, Rgb(250, 130, 170), {{-0.09f, 0.35f, -0.13f}, Vec3(0.16f)});
  AddPart(w, P::sphere, "shell", upper, Rgb(250, 130, 170), {{0.09f, 0.35f, -0.13f}, Vec3(0.16f)});
  AddPart(w, P::sphere, "head", upper, skin, {{0, 0.72f, 0}, Vec3(0.42f)});
  AddPart(w, P::sphere, "hair", upper, hair, {{0, 0.8f, 0.1f}, {0.44f, 0.34f, 0.4f}});
  AddPart(w, P::capsule, "hairBack", upper, hair, {{0, 0.5f, 0.2f}, {0.36f, 0.25f, 0.16f}});
  for (const float x : {-0.09f, 0.09f})
    AddPart(w, P::sphere, "eye", upper, Rgb(30, 40, 90), {{x, 0.72f, -0.2f}, Vec3(0.08f)});
  for (const float side : {-1.0f, 1.0f}) {
    // The pivot is the shoulder and the arm hangs 0.2 below it, so the rig's turn about z swings
    // the arm instead of spinning it in place.
    GameObject* arm = AddPivot(w, side < 0 ? "armL" : "armR", upper, {0.2f * side, 0.4f, 0});
    AddPart(w, P::capsule, "arm", arm, skin, {{0.0f, -0.2f, 0}, {0.1f, 0.12f, 0.1f}});
    (side < 0 ? rig.armL : rig.armR) = arm;
  }
  // The song: notes circling above her.
  GameObject* notes = AddPivot(w, "singing", root, {0, 1.9f, 0});
  // Three notes at 0, 120 and 240 degrees on a circle of radius 0.55, each 0.12 higher than the
  // one before: note 1 is at about (-0.28, 0.12, 0.48).
  for (int i = 0; i < 3; ++i) {
    const float a = glm::radians(120.0f * float(i));
    const Vec3 p(0.55f * std::cos(a), 0.12f * float(i), 0.55f * std::sin(a));
    AddPart(w, P::sphere, "note", notes, Rgb(255, 90, 160), {p, {0.2f, 0.16f, 0.2f}});
    AddPart(w, P::box, "stem", notes, Rgb(255, 90, 160), {p + Vec3(0.08f, 0.17f, 0), {0.04f, 0.34f, 0.04f}});
  }
  rig.notes = notes;
  auto* anim = model->AddComponent<Animator>();
  anim->DeclareBool("isSinging", false);
  anim->DeclareBool("isSwimming", false);
  // Comes after the last joint is assigned, the notes included, since `rig` is a local of this
  // function.
  anim->SetPose(rig);
  GameObject* stone = BuildStone(w, root);
  stone->SetLocalPosition({0, -0.1f, 0});
  const Json* ht = JsonField(v, "heartTemplate");
  const Json* hc = ht ? JsonField(*ht, "collider") : nullptr;
  const float radius = FloatFromJson(hc ? JsonField(*hc, "radius") : nullptr, 0.3f);
  const Json* tagJ = ht ? JsonField(*ht, "tag") : nullptr;
  // A tag that is absent or not a string falls back to the one the family's contact row is keyed
  // by.
  const std::string tag = tagJ && tagJ->is_string() ? tagJ->get<std::string>() : std::string(tags::MermaidHeart);
  // Radius and tag are captured by value because the closure is called after this function has
  // returned.
  m->mermaidHeartPrefab = [radius, tag](World& ww, GameObject* p) { return BuildHeart(ww, p, radius, tag); };
  m->stonePrefab = [](World& ww, GameObject* p) { return BuildStone(ww, p); };
  // Entries that are not a pair of numbers are skipped: [[0, 0.4], [0.5], [1, 0.2]] gives two
  // points. With no usable entry the component keeps its default curve.
  if (const Json* curve = JsonField(v, "swimCurve"); curve && curve->is_array()) {
    std::vector<std::pair<float, float>> pts;
    for (const Json& k : *curve)
      if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
        pts.emplace_back(k[0].get<float>(), k[1].get<float>());
    if (!pts.empty()) m->swimCurve = AnimationCurve::FromPoints(pts);
  }
  m->anim = anim;
  m->singObj = notes;
  m->stone = stone;
  notes->SetActive(false);
  return root;
}

}  // namespace

// The name has to match the one passed to CreateTemplateCopy, as the showcase does.
void RegisterMermaidTemplates(PrefabData& data) {
  data.SetBuilder("mermaid", BuildMermaid);
}

}  // namespace ri
