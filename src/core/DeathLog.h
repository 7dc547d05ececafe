#pragma once
// Who died in this run and what killed them, in the order it happened, for
// the run report. Every death (a rescuer, the sufferer, a beast, a hunter)
// is written here by the code that kills, as {who, killer, attempt}.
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
  static void Add(std::string who, std::string killer);
  static void Clear();
  static const std::vector<DeathEntry>& Entries();
  // [{"who", "killer", "attempt"}, ...]
  static Json ToJson();
};

}  // namespace ri
