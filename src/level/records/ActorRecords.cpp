/*
 * Reads and writes the actor, goal and collectible records. Each record's field list is a generic
 * lambda that names every key once; ReadJsonFields and WriteJsonFields run it over the record, so
 * a field added to a list is both read and written. The order in a list is the order in which the
 * fields are visited.
 */
#include "level/records/ActorRecords.h"

namespace ri {

namespace {
constexpr auto kHeliFields = [](auto& s, auto&& f) {
  f("pos", s.pos);
  f("eulY", s.eulY);
};

constexpr auto kSuffererFields = [](auto& s, auto&& f) {
  f("pos", s.pos);
  f("eulY", s.eulY);
  f("skin", s.skin);
};

// Only rescuer 0 carries a yaw; pos1 has no matching angle in the record.
constexpr auto kRescuerFields = [](auto& s, auto&& f) {
  f("pos0", s.pos0);
  f("pos1", s.pos1);
  f("eulY0", s.eulY0);
};

constexpr auto kGoalFields = [](auto& s, auto&& f) {
  f("pos", s.pos);
  f("priority", s.priority);
};

constexpr auto kStarFields = [](auto& s, auto&& f) {
  f("pos", s.pos);
  f("type", s.type);
};
}  // namespace

void HeliJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kHeliFields); }
Json HeliJson::Write() const { return WriteJsonFields(*this, kHeliFields); }

void SuffererJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kSuffererFields); }
Json SuffererJson::Write() const { return WriteJsonFields(*this, kSuffererFields); }

void RescuerJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kRescuerFields); }
Json RescuerJson::Write() const { return WriteJsonFields(*this, kRescuerFields); }

void GoalJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kGoalFields); }
Json GoalJson::Write() const { return WriteJsonFields(*this, kGoalFields); }

void StarJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kStarFields); }
Json StarJson::Write() const { return WriteJsonFields(*this, kStarFields); }

}  // namespace ri
