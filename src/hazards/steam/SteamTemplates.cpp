/*
 * Registers the builders that put together a steam field and a steam hole out of primitive parts.
 * Each builder makes a root object, reads its optional settings from the template's JSON with a
 * fallback for those missing, and adds the component that gives the object its behaviour. The
 * references that component needs, the ground images or the plume, are handed over once the parts
 * exist.
 */
#include "hazards/steam/SteamTemplates.h"

#include <string>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/HazardTags.h"
#include "hazards/steam/Steam.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

const Vec4 kCrust = Rgb(150, 140, 120);
const Vec4 kCrack = Rgb(90, 80, 70);
const Vec4 kHole = Rgb(40, 34, 30);
const Vec4 kSteam = Rgb(245, 245, 250);

// The field: one round shape (its radius half its scale) under two ground
// images, a crust and its cracks; the cracks take the theme's tint.
GameObject* BuildSteam(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("steam", parent);
  const float size = FloatFromJson(JsonField(v, "steamShapeScale"), 2.0f);
  GameObject* shape = AddPivot(w, "SteamShape", root);
  shape->SetLocalScale(size);
  shape->AddComponent<SteamShape>();
  auto* area = root->AddComponent<SteamArea>();
  GameObject* crust = AddPart(w, P::cylinder, "img0", root, kCrust, {{0, 0.012f, 0}, {size, 0.01f, size}});
  GameObject* cracks = AddPivot(w, "img1", root);
  // Each crack runs through the centre, so four bars at 10, 55, 100 and 145 degrees make a star of
  // eight arms. With the default size of 2 a bar is 1.7 long and stays inside the crust.
  for (int i = 0; i < 4; ++i)
    AddPart(w, P::box, "crack", cracks, kCrack, {{0, 0.02f, 0}, {size * 0.85f, 0.01f, 0.05f}, {0, 45.0f * float(i) + 10, 0}});
  area->imgs = {crust, cracks};
  return root;
}

// A hole in the crust with a plume of steam that shows when it bursts.
GameObject* BuildSteamHole(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("steamHole", parent);
  const Json* tag = JsonField(v, "tag");
  root->SetTag(tag && tag->is_string() ? tag->get<std::string>() : std::string(tags::Steam));
  const Json* c = JsonField(v, "collider");
  const float r = FloatFromJson(c ? JsonField(*c, "radius") : nullptr, 0.35f);
  root->AddComponent<Rigidbody>()->SetFrozen(true);
  auto* s = root->AddComponent<SphereCollider>();
  s->SetRadius(r);
  s->SetTrigger(true);
  // With the default r of 0.35 the hole is drawn 0.56 wide and the rim 0.77, around a trigger 0.7
  // wide. The rim sits 0.002 lower, or it would cover the hole.
  AddPart(w, P::cylinder, "hole", root, kHole, {{0, 0, 0}, {1.6f * r, 0.01f, 1.6f * r}});
  AddPart(w, P::cylinder, "rim", root, kCrack, {{0, -0.002f, 0}, {2.2f * r, 0.01f, 2.2f * r}});
  GameObject* fx = AddPivot(w, "steamFX", root);
  for (int i = 0; i < 4; ++i)
    AddPart(w, P::sphere, "puff", fx, kSteam, {{0.05f * float(i % 2), 0.4f + 0.55f * float(i), 0}, Vec3(0.5f + 0.22f * float(i))});
  auto* hole = root->AddComponent<SteamHole>();
  hole->steamFX = fx;
  const Json* shown = JsonField(v, "effectShown");
  if (!(shown && shown->is_boolean() && shown->get<bool>())) fx->SetActive(false);
  return root;
}

}  // namespace

void RegisterSteamTemplates(PrefabData& data) {
  data.SetBuilder("steam", BuildSteam);
  data.SetBuilder("steamHole", BuildSteamHole);
}

}  // namespace ri
