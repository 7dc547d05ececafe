#pragma once
// Who died in the level being played and what killed them, in the order it
// happened, for the run report. Every death (a rescuer, the sufferer, a
// beast, a hunter) is written here by the code that kills, as {who, killer,
// attempt}. The log starts again when a level starts as new, and keeps at
// most kMaxEntries of one level (the first ones; later ones are only
// counted), so a long session's memory stays flat.
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace ri {

struct DeathEntry {
  std::string who;     // "rescuer0", "suffer", "beast 2 (wolf)", ...
  std::string killer;  // what struck: "beast 1 (bear)", "spear", "tornado", ...
  int attempt = 0;     // the level flow's retry count at the time
};

class DeathLog {
 public:
  static constexpr size_t kMaxEntries = 256;
  static void Add(std::string who, std::string killer);
  static void Clear();
  // Deaths not kept since the last Clear.
  static size_t Dropped();
  static const std::vector<DeathEntry>& Entries();
  // [{"who", "killer", "attempt"}, ...]
  static Json ToJson();
};

}  // namespace ri
