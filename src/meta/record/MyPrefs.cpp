/*
 * Reads and writes the game's stored preferences through one current store: the one given to
 * SetStore, or else a private in-memory one. The general getters and setters keep two copies of a
 * value under suffixed keys and trust it only when both agree. The level select, gizmo and
 * interstitial values are single entries under their plain keys and skip that comparison.
 */
#include "meta/record/MyPrefs.h"

#include <cmath>

#include "platform/core/Log.h"

namespace ri {

namespace {

PrefsStore* gStore = nullptr;

// Created on first use and then shared by later calls.
PrefsStore& OwnStore() {
  static PrefsStore* own = [] {
    auto* s = new PrefsStore();  // lives for the whole process
    s->OpenInMemory();
    return s;
  }();
  return *own;
}

}  // namespace

// Returns null for a key not in the table.
const PrefKey* FindPrefKey(std::string_view key) {
  for (const PrefKey& k : kPrefKeys) {
    if (key == k.key) return &k;
  }
  return nullptr;
}

MyPrefs::Batch& MyPrefs::Batch::SetInt(std::string_view key, int value) {
  // Both copies go into the same batch, so a value is not queued with only one of them.
  batch_.SetInt(CopyAKey(key), value).SetInt(CopyBKey(key), value);
  return *this;
}

MyPrefs::Batch& MyPrefs::Batch::SetString(std::string_view key, std::string_view value) {
  batch_.SetString(CopyAKey(key), value).SetString(CopyBKey(key), value);
  return *this;
}

void MyPrefs::SetStore(PrefsStore* store) { gStore = store; }

void MyPrefs::Reset() {
  // Only forgets the given store; its contents stay as they are.
  gStore = nullptr;
  OwnStore().OpenInMemory();  // a new in-memory database: nothing kept
}

PrefsStore& MyPrefs::Store() { return gStore ? *gStore : OwnStore(); }

std::string MyPrefs::CopyAKey(std::string_view key) { return std::string(key) + prefkeys::CopyA; }
std::string MyPrefs::CopyBKey(std::string_view key) { return std::string(key) + prefkeys::CopyB; }

namespace {
void WarnDisagree(std::string_view key) {
  log::ErrorF("Warning: the two stored copies of {} disagree (one was lost or edited); reading its default", key);
}
}  // namespace

int MyPrefs::GetInt(std::string_view key, int defValue) {
  const PrefsStore& s = Store();
  const int a = s.GetInt(CopyAKey(key), defValue);
  const int b = s.GetInt(CopyBKey(key), defValue);
  // When neither copy exists both reads give the default, so they agree and nothing is logged.
  // With a default of 0, one copy of 5 and the other missing compare as 5 and 0, and the result is
  // 0.
  if (a == b) return a;
  WarnDisagree(key);
  return defValue;
}

std::string MyPrefs::GetString(std::string_view key, std::string_view defValue) {
  const PrefsStore& s = Store();
  std::string a = s.GetString(CopyAKey(key), defValue);
  const std::string b = s.GetString(CopyBKey(key), defValue);
  if (a == b) return a;
  WarnDisagree(key);
  return std::string(defValue);
}

bool MyPrefs::SetInt(std::string_view key, int value) { return Write(Batch().SetInt(key, value)); }

bool MyPrefs::SetString(std::string_view key, std::string_view value) {
  return Write(Batch().SetString(key, value));
}

// An empty batch counts as success without touching the store.
bool MyPrefs::Write(const Batch& batch) { return batch.Empty() || Store().Write(batch.batch_); }

int MyPrefs::GetLevelSelectStateMode() {
  const int stored = Store().GetInt(prefkeys::LevelSelectStateMode, 0);
  // -1 gives (-1 + 3) % 3 = 2, and 5 gives 2 as well.
  const int m = (stored % 3 + 3) % 3;  // negative numbers wrap into the range too
  if (m != stored)
    log::ErrorF("Stored {} {} is not a mode (0..2); using {}", prefkeys::LevelSelectStateMode, stored, m);
  return m;
}

// The mode is stored as given; the getter brings it into range.
bool MyPrefs::SetLevelSelectStateMode(int mode) { return Store().SetInt(prefkeys::LevelSelectStateMode, mode); }

float MyPrefs::GetLevelSelectViewY() {
  const float y = Store().GetFloat(prefkeys::LevelSelectViewY, 1.0f);
  return std::isfinite(y) ? y : 1.0f;  // a scroll position must be a number
}

bool MyPrefs::SetLevelSelectViewY(float y) { return Store().SetFloat(prefkeys::LevelSelectViewY, y); }

// On when nothing is stored; a stored number other than 1 reads as off.
bool MyPrefs::GetShowGizmos() { return Store().GetInt(prefkeys::ShowGizmos, 1) == 1; }

bool MyPrefs::SetShowGizmos(bool on) { return Store().SetInt(prefkeys::ShowGizmos, on ? 1 : 0); }

// Tells a counter that was never stored from one whose value equals the caller's default.
bool MyPrefs::HasInterstitialCounter() { return Store().HasKey(prefkeys::InterstitialCounter); }

int MyPrefs::GetInterstitialCounter(int defValue) { return Store().GetInt(prefkeys::InterstitialCounter, defValue); }

bool MyPrefs::SetInterstitialCounter(int value) { return Store().SetInt(prefkeys::InterstitialCounter, value); }

}  // namespace ri
