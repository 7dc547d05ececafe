/*
 * Reads the running game through the G globals and gives it as JSON, either as one snapshot from
 * RescueReport or over time through a TeamTrace. The trace is opened first; Sample is then called
 * with the current time and appends a line whenever one is due. A failed write ends the trace, and
 * the destructor closes a file still open.
 */
#include "app/TeamReport.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>

#include "actors/GoalModule.h"
#include "actors/RescueTeam.h"
#include "core/G.h"
#include "core/Level.h"
#include "meta/record/Record.h"
#include "navigation/NavModule.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

Json Point(const Vec3& p) { return Json::array({JsonFloat(p.x), JsonFloat(p.y), JsonFloat(p.z)}); }

Json Time(double t) { return t < 0 ? Json(nullptr) : Json(JsonFloat(float(t))); }

Json PositionOf(const GameObject* o) { return o ? Point(o->Position()) : Json(nullptr); }

}  // namespace

// A section whose object is absent is left out whole, so a reader must allow for missing keys.
Json RescueReport() {
  Json r = Json::object();
  if (const NavModule* n = G::nav.Get()) {
    r["nav"] = {{"mode", n->mode == NavModule::Mode::followFinger ? "followFinger" : "shortest"},
                {"findGoalIdx", n->findGoalIdx},
                {"moveDis", JsonFloat(n->moveDis)},
                {"corners", n->CornerCount()},
                {"totalLen", JsonFloat(n->TotalLen())},
                {"refreshes", n->refreshCount}};
  }
  if (GoalModule* g = G::goals.Get()) {
    Json goals = g->GoalsReport();
    // The index is the goal's place in the list; ProbeLevel looks for index 0 to find the
    // sufferer.
    for (size_t i = 0; i < goals.size(); ++i) goals[i]["index"] = int(i);
    r["goals"] = std::move(goals);
  }
  if (const Record* rec = G::record) {
    r["money"] = {{"coins", rec->levelCoinCount}, {"gems", rec->levelGemCount}, {"keys", rec->levelKeyCount}};
  }
  if (const Level* l = G::level.Get()) {
    r["pickUpAt"] = Time(l->pickUpAt);
    r["wonAt"] = Time(l->wonAt);
    r["lostAt"] = Time(l->lostAt);
  }
  if (const RescueTeam* t = G::team.Get()) {
    r["team"] = {{"leader", PositionOf(t->Leader())}, {"follower", PositionOf(t->Follower())}};
  }
  return r;
}

TeamTrace::~TeamTrace() {
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (file_ && std::fclose(file_) != 0) log::NoteWriteFailure("trace " + path_, std::strerror(errno));
}

// A write that failed (a full disk): said once, and the trace stops.
void TeamTrace::Failed() {
  // errno is read before fclose, which may change it. Clearing file_ makes later samples return at
  // once and keeps the destructor from closing the file again.
  log::NoteWriteFailure("trace " + path_, std::strerror(errno));
  std::fclose(file_);
  file_ = nullptr;
}

bool TeamTrace::Open(const std::string& path, std::string* err) {
  file_ = std::fopen(path.c_str(), "wb");
  path_ = path;
  if (!file_ && err) *err = std::strerror(errno);
  next_ = 0.0;
  return file_ != nullptr;
}

void TeamTrace::Sample(double now) {
  if (!file_) return;
  // A small tolerance keeps accumulated frame times from skipping a line.
  while (now + 1e-6 >= next_) {
    // Stamped with the due time, not with now. With next_ at 2 intervals and now at 4.5, one call
    // writes the lines for 2, 3 and 4, all with the present positions.
    Json line = Json::object();
    line["t"] = JsonFloat(float(next_));
    const Level* l = G::level.Get();
    line["state"] = l ? int(l->state) : -1;
    const RescueTeam* t = G::team.Get();
    line["leader"] = PositionOf(t ? t->Leader() : nullptr);
    line["follower"] = PositionOf(t ? t->Follower() : nullptr);
    const NavModule* n = G::nav.Get();
    line["findGoalIdx"] = n ? n->findGoalIdx : -1;
    line["moveDis"] = JsonFloat(n ? n->moveDis : 0.0f);
    const std::string text = line.dump() + "\n";
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return Failed();
    next_ += kInterval;
  }
}

}  // namespace ri
