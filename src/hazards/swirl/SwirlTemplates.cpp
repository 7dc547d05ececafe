#include "hazards/swirl/SwirlTemplates.h"

#include <string>

#include "actors/ModelKit.h"
#include "core/PrefabData.h"
#include "hazards/HazardTags.h"
#include "hazards/swirl/Swirl.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

using P = PrimitiveShape;

const Vec4 kDeep = Rgb(20, 70, 130);
const Vec4 kArm = Rgb(90, 170, 230);
const Vec4 kFoam = Rgb(235, 245, 255);
const Vec4 kScrap = Rgb(140, 110, 70);

// A lump of torn-off ground: a small dynamic box the whirlpool drags down.
GameObject* BuildScrap(World& w, GameObject* parent) {
  GameObject* o = AddPart(w, P::box, "swirlScrap", parent, kScrap, {{0, 0, 0}, Vec3(0.2f)});
  o->SetTag(std::string(tags::SwirlScrap));
  o->AddComponent<BoxCollider>()->SetSize(Vec3(1));
  o->AddComponent<Rigidbody>();
  return o;
}

GameObject* BuildSwirl(World& w, GameObject* parent, const Json& v) {
  GameObject* root = w.CreateObject("swirl", parent);
  const Json* tag = JsonField(v, "tag");
  root->SetTag(tag && tag->is_string() ? tag->get<std::string>() : std::string(tags::Swirl));
  root->AddComponent<Rigidbody>()->SetFrozen(true);
  auto* sphere = root->AddComponent<SphereCollider>();
  sphere->SetTrigger(true);
  sphere->SetRadius(1);
  // The turning surface, one unit of radius (scaled by the radius): a deep
  // centre and curved arms of lighter water round it. The inner pivot
  // undoes the surface's 90 degree tilt, so it turns about the up axis.
  GameObject* quad = AddPivot(w, "turningQuad", root, {0, 0.03f, 0}, {90, 0, 0});
  GameObject* flat = AddPivot(w, "surface", quad, Vec3(0), {-90, 0, 0});
  AddPart(w, P::cylinder, "deep", flat, kDeep, {{0, 0, 0}, {2.0f, 0.01f, 2.0f}});
  for (int arm = 0; arm < 3; ++arm)
    for (int k = 0; k < 4; ++k) {
      const float a = 120.0f * float(arm) + 38.0f * float(k);
      const float r = 0.25f + 0.2f * float(k);
      const Vec3 at = AngleAxis(a, {0, 1, 0}) * Vec3(0, 0.012f, r);
      AddPart(w, P::box, "arm", flat, k == 3 ? kFoam : kArm, {at, {0.32f, 0.01f, 0.08f}, {0, a + 70, 0}});
    }
  GameObject* splash = AddPivot(w, "splash", root);
  for (int i = 0; i < 8; ++i)
    AddPart(w, P::sphere, "drop", splash, kFoam,
            {AngleAxis(45.0f * float(i), {0, 1, 0}) * Vec3(0, 0.3f + 0.15f * float(i % 2), 0.7f), Vec3(0.25f)});
  auto* s = root->AddComponent<Swirl>();
  s->swirlQuad = quad;
  s->splash = splash;
  s->trigger = root;
  s->scrapPrefab = &BuildScrap;
  splash->SetActive(false);
  return root;
}

}  // namespace

void RegisterSwirlTemplates(PrefabData& data) {
  data.SetBuilder("swirl", BuildSwirl);
}

}  // namespace ri
