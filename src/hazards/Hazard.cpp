#include "hazards/Hazard.h"

#include "core/G.h"
#include "level/GimmickModule.h"
#include "platform/scene/GameObject.h"

namespace ri {

void Hazard::OnCreate() {
  if (GimmickModule* gm = G::gimmick.Get()) gm->Add(this);
}

void Hazard::OnDestroyed() {
  if (GimmickModule* gm = G::gimmick.Get()) gm->Remove(this);
}

void Hazard::SetJata(const TrapJata& jata) {
  jata_ = jata;
  GameObject& o = Object();
  o.SetPosition(jata.pos.ToVec3());
  o.SetRotation(AngleAxis(jata.rotation, {0, 1, 0}));
  o.SetLocalScale(jata.scale);
}

JsonRecord Hazard::ToJson() const {
  if (type_ == GimicType::cave) return std::monostate{};
  GimicJson j = extras_;
  j.type = type_;
  const GameObject& o = Object();
  j.ApplyToJson(o.Position(), o.Rotation(), o.LocalScale());
  j.eulY = SavedYaw(o.Rotation());
  return j;
}

void Hazard::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  extras_ = *j;
  GameObject& o = Object();
  o.SetPositionAndRotation(j->Position(), j->Rotation());
  o.SetLocalScale(j->Scale());
}

}  // namespace ri
