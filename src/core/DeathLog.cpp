/*
 * Keeps the deaths in one static list, created on first use, that all the functions here share.
 */
#include "core/DeathLog.h"

#include "core/G.h"
#include "core/Level.h"
#include "platform/scene/GameObject.h"  // Ref<T>::Get

namespace ri {

namespace {
std::vector<DeathEntry>& Log() {
  static std::vector<DeathEntry> entries;
  return entries;
}
}  // namespace

void DeathLog::Add(std::string who, std::string killer) {
  const Level* lv = G::level.Get();
  // The retry count is copied now, so later retries don't change old entries; without a live level
  // it is 0.
  Log().push_back({std::move(who), std::move(killer), lv ? lv->retryCount : 0});
}

void DeathLog::Clear() { Log().clear(); }

// Returns the list itself, so a later Add or Clear changes what the caller sees.
const std::vector<DeathEntry>& DeathLog::Entries() { return Log(); }

Json DeathLog::ToJson() {
  Json out = Json::array();
  for (const DeathEntry& e : Log()) out.push_back({{"who", e.who}, {"killer", e.killer}, {"attempt", e.attempt}});
  return out;
}

}  // namespace ri
