/*
 * Reads the tutorial tables from JSON and plays tutorial moments from them. The small readers each
 * check one kind of entry and return false when it is malformed; ReadText logs and drops that
 * entry and keeps its neighbours. At run time a moment's name leads to a list of pairs, and those
 * that fit the tutorial's current step are shown. The lookups hand out views into the tables, not
 * copies, so a view must not be kept across another ReadText.
 */
#include "core/Tutorial.h"

#include <cmath>
#include <cstdlib>

#include "core/G.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRead.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

// A number written as 51.0 parses as floating point and is refused, so get<int> has no fraction to
// drop.
bool IsInt(const Json& j) { return j.is_number_integer() || j.is_number_unsigned(); }

// [tutorIdx, animIdx] or [tutorIdx, animIdx, step].
bool ReadPair(const Json& j, TutorPair& out) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
  for (const Json& v : j)
    if (!IsInt(v)) return false;
  out.tutorIdx = j[0].get<int>();
  out.animIdx = j[1].get<int>();
  // A step of -1 means the pair applies at every step; ShowTutorMoment takes a negative step as a
  // match.
  out.step = j.size() == 3 ? j[2].get<int>() : -1;
  return true;
}

bool ReadHint(const Json& j, TutorPaintHint& out) {
  if (!j.is_object()) return false;
  const auto tutor = j.find("tutorIdx"), anim = j.find("animIdx"), x = j.find("x"), z = j.find("z");
  if (tutor == j.end() || anim == j.end() || x == j.end() || z == j.end()) return false;
  if (!IsInt(*tutor) || !IsInt(*anim) || !x->is_number() || !z->is_number()) return false;
  out.pair.tutorIdx = tutor->get<int>();
  out.pair.animIdx = anim->get<int>();
  out.pair.step = -1;
  if (const auto step = j.find("step"); step != j.end()) {
    if (!IsInt(*step)) return false;
    out.pair.step = step->get<int>();
  }
  // The second component of pos holds the file's z, not a height.
  out.pos = {x->get<float>(), z->get<float>()};
  // Catches numbers too large for a float, such as 1e300, which would otherwise end up as an
  // infinite position.
  return std::isfinite(out.pos.x) && std::isfinite(out.pos.y);
}

// [[x, z], [x, z], ...]: two or more finite points.
bool ReadStroke(const Json& j, std::vector<Vec2>& out) {
  if (!j.is_array() || j.size() < 2) return false;
  for (const Json& p : j) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    const Vec2 v{p[0].get<float>(), p[1].get<float>()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    // Points read before a bad one stay in out, so the caller passes an empty vector and discards
    // it on failure.
    out.push_back(v);
  }
  return true;
}

// "51": [stroke, ...], at least one stroke.
bool ReadAnimation(const std::string& key, const Json& j, TutorAnimation& out) {
  char* end = nullptr;
  const long idx = std::strtol(key.c_str(), &end, 10);
  // The whole key must be a number: "51" gives 51, while "51a" stops at the letter and is refused.
  // The upper bound also rejects overflow, where strtol returns its largest value, and keeps the
  // cast to int exact.
  if (key.empty() || *end || idx < 0 || idx > 1000000) return false;
  if (!j.is_array() || j.empty()) return false;
  out.animIdx = int(idx);
  for (const Json& s : j) {
    std::vector<Vec2> stroke;
    if (!ReadStroke(s, stroke)) return false;
    out.strokes.push_back(std::move(stroke));
  }
  return true;
}

// A positive, finite number into `v`; anything else keeps it.
bool ReadTiming(const Json& j, const char* name, float& v) {
  const auto it = j.find(name);
  // A missing timing is no error; the value already in v stands.
  if (it == j.end()) return true;
  // The comparison is negated so that a NaN fails it as well.
  if (!it->is_number() || !(it->get<float>() > 0) || !std::isfinite(it->get<float>())) return false;
  v = it->get<float>();
  return true;
}

}  // namespace

// Returns the first match, or null for an unknown index. The pointer goes into the animations
// vector and is valid only until that vector changes.
const TutorAnimation* TutorialTables::Animation(int animIdx) const {
  for (const TutorAnimation& a : animations)
    if (a.animIdx == animIdx) return &a;
  return nullptr;
}

std::span<const TutorPair> TutorialTables::Pairs(std::string_view name) const {
  for (const Moment& m : moments)
    if (m.name == name) return m.pairs;
  return {};
}

void TutorialTables::ReadText(std::string_view text, std::string_view name) {
  Json j;
  // Text that does not parse leaves the tables as they were. After that each section stands alone:
  // one that is absent or of the wrong type keeps its old content, and one of the right type
  // replaces it, less its malformed entries.
  if (!ParseJsonRecordText(text, j, name)) return;
  const std::string root(name);
  if (const auto hints = j.find("paintHints"); hints != j.end()) {
    if (!hints->is_array()) {
      log::ErrorF("Wrong Format : {}.paintHints (an array)", root);
    } else {
      paintHints.clear();
      for (size_t i = 0; i < hints->size(); ++i) {
        TutorPaintHint h;
        if (ReadHint((*hints)[i], h)) paintHints.push_back(h);
        else log::ErrorF("Wrong Format : {}.paintHints[{}] (tutorIdx, animIdx, x, z and an optional step)", root, i);
      }
    }
  }
  if (const auto as = j.find("animations"); as != j.end()) {
    if (!as->is_object()) {
      log::ErrorF("Wrong Format : {}.animations (an object of stroke lists)", root);
    } else {
      animations.clear();
      for (auto it = as->begin(); it != as->end(); ++it) {
        TutorAnimation a;
        if (ReadAnimation(it.key(), *it, a)) animations.push_back(std::move(a));
        else log::ErrorF("Wrong Format : {}.animations.{} (strokes of two or more [x, z] points)", root, it.key());
      }
    }
  }
  if (const auto f = j.find("finger"); f != j.end()) {
    // Works on a copy so that the timings change together or not at all: a good speed next to a
    // press of -1 leaves both as they were.
    TutorFingerTiming t = finger;
    if (!f->is_object() || !ReadTiming(*f, "speed", t.speed) || !ReadTiming(*f, "press", t.press) ||
        !ReadTiming(*f, "lift", t.lift) || !ReadTiming(*f, "rest", t.rest))
      log::ErrorF("Wrong Format : {}.finger (positive speed, press, lift, rest)", root);
    else finger = t;
  }
  if (const auto ms = j.find("moments"); ms != j.end()) {
    if (!ms->is_object()) {
      log::ErrorF("Wrong Format : {}.moments (an object of pair lists)", root);
      // Leaving the function is fine only because this is the last section; one added below would
      // be skipped.
      return;
    }
    moments.clear();
    for (auto it = ms->begin(); it != ms->end(); ++it) {
      if (!it->is_array()) {
        log::ErrorF("Wrong Format : {}.moments.{} (a list of pairs)", root, it.key());
        continue;
      }
      Moment m{it.key(), {}};
      for (size_t i = 0; i < it->size(); ++i) {
        TutorPair p;
        if (ReadPair((*it)[i], p)) m.pairs.push_back(p);
        else log::ErrorF("Wrong Format : {}.moments.{}[{}] ([tutorIdx, animIdx] or [tutorIdx, animIdx, step])", root,
                         it.key(), i);
      }
      // A moment whose pairs were all refused is still stored, with an empty list, and then shows
      // nothing, like an unknown name.
      moments.push_back(std::move(m));
    }
  }
}

TutorialTables LoadTutorialTables(const std::string& path) {
  TutorialTables t;
  std::string text, error;
  if (!ReadFileText(path, text, &error)) {
    log::ErrorF("Can't read the tutorial tables {}: {}; no tutorial moments", path, error);
    return t;
  }
  // The name given here heads the paths in the format errors, as in Tutorials.paintHints[0].
  t.ReadText(text, "Tutorials");
  return t;
}

Tutorial& Tutorial::None() {
  // Built on the first call and shared by all callers, so the reference stays valid until the
  // program exits.
  static Tutorial none;
  return none;
}

void ShowTutorMoment(std::string_view name) {
  const TutorialData* data = G::tutorials.Get();
  if (!data) return;
  Tutorial& t = *G::tutorial;
  // Read once before the loop, so every pair is judged by the same step even if showing one
  // changes it. At step 2, the pairs [3, 51], [3, 52, 2] and [3, 53, 1] show animations 51 and 52.
  const int step = t.Step();
  for (const TutorPair& p : data->tables.Pairs(name))
    if (p.step < 0 || p.step == step) t.ShowByAnimIdx(p.tutorIdx, p.animIdx);
}

std::span<const TutorPaintHint> TutorPaintHints() {
  const TutorialData* data = G::tutorials.Get();
  // Without loaded data the span is empty, so callers can loop over it without a test.
  return data ? std::span<const TutorPaintHint>(data->tables.paintHints) : std::span<const TutorPaintHint>();
}

}  // namespace ri
