/*
 * Keeps the registry of hazards and turns it into level records and back. Hazards enter through
 * Add and leave through Remove; saving, reporting and paint updates walk the list and pass over
 * entries that are gone or being destroyed. Loading starts with Clear, then makes one template
 * copy per usable entry, and the new hazards register themselves.
 */
#include "level/GimmickModule.h"

#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "level/records/Gimic.h"
#include "level/Prefabs.h"
#include "platform/core/Log.h"

namespace ri {

void GimmickModule::OnCreate() { parent = &Object(); }

void GimmickModule::Add(Gimic* gimic) {
  if (!gimic) return;
  // While parent is null the hazard is still registered, but its object stays where it is.
  if (GameObject* p = parent.Get()) gimic->Object().SetParent(p, true);
  // Compared as a Ref, so adding a hazard twice keeps one entry.
  const Ref<Gimic> r(gimic);
  if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

void GimmickModule::Remove(Gimic* gimic) {
  const Ref<Gimic> r(gimic);
  list.erase(std::remove(list.begin(), list.end(), r), list.end());
}

void GimmickModule::Clear() {
  // Emptied before the objects go, so a hazard that calls Remove while being destroyed finds
  // nothing to erase.
  list.clear();
  World& w = GetWorld();
  w.DestroyChildren(parent.Get());
  w.DestroyChildren(minor.Get());
}

std::vector<GimicJson> GimmickModule::ToJsonArray() const {
  std::vector<GimicJson> out;
  out.reserve(list.size());
  for (const Ref<Gimic>& r : list) {
    const Gimic* h = r.Get();
    if (!h || h->IsDestroying()) continue;
    const JsonRecord rec = h->ToJson();
    const auto* g = std::get_if<GimicJson>(&rec);
    out.push_back(g ? *g : GimicJson{});
  }
  return out;
}

JsonRecord GimmickModule::ToJson() const { return ToJsonArray(); }

Json GimmickModule::Report() const {
  // Widened to double before scaling and rounding: 1.23456 becomes 1234.56, then 1235, then 1.235.
  const auto mm = [](float v) { return std::round(double(v) * 1000.0) / 1000.0; };
  Json out = Json::array();
  for (const Ref<Gimic>& r : list) {
    const Gimic* h = r.Get();
    if (!h || h->IsDestroying() || h->Type() == GimicType::rock) continue;
    const Vec3 p = h->Object().Position();
    Json entry = {{"kind", std::string(GimicTypeName(h->Type()))},
                  {"state", std::string(h->StateName())},
                  {"position", {mm(p.x), mm(p.y), mm(p.z)}}};
    h->ReportFields(entry);
    out.push_back(std::move(entry));
  }
  return out;
}

void GimmickModule::OnPaintUpdate(const Vec3& paintedAt) {
  // By index: a hazard told may change the list (none does today).
  for (size_t i = 0; i < list.size(); ++i)
    if (Gimic* h = list[i].Get(); h && !h->IsDestroying()) h->OnPaintUpdate(paintedAt);
}

void GimmickModule::FromJsonArray(const std::vector<GimicJson>& arr) {
  Clear();
  World& w = GetWorld();
  for (const GimicJson& entry : arr) {
    Gimic* h = nullptr;
    if (IsPlaceableGimicType(entry.type)) {
      if (GameObject* o = CreateTemplateCopy(w, TemplateOfGimicType(entry.type), parent.Get()))
        h = o->GetComponent<Gimic>();
    }
    // Null here covers an unplaceable type, a failed copy and a copy without a Gimic component.
    if (!h) {
      log::Error(kNoJsonObjError);
      continue;
    }
    h->FromJson(entry);
  }
}

void GimmickModule::FromJson(const JsonRecord& json) {
  if (const auto* arr = std::get_if<std::vector<GimicJson>>(&json)) {
    FromJsonArray(*arr);
  } else {
    Clear();
  }
}

}  // namespace ri
