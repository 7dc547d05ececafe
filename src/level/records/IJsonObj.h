#pragma once
// The interface of objects that write themselves to, and read themselves
// from, the records of a JSON level: the level flow (a LevelJson carrying its
// own part), the hazard container (a GimicJson array), the rescue team, the
// sufferer, the helicopter, the goal module, collectibles and every hazard.
#include <variant>
#include <vector>

#include "level/records/LevelJson.h"

namespace ri {

// The record an IJsonObj hands out or takes. monostate is "none".
using JsonRecord = std::variant<std::monostate, LevelJson, HeliJson, SuffererJson, RescuerJson,
                                std::vector<GoalJson>, GimicJson, std::vector<GimicJson>, StarJson>;

class IJsonObj {
 public:
  virtual ~IJsonObj() = default;
  virtual JsonRecord ToJson() const = 0;
  // Implementations accept only their own record kind and ignore any other.
  virtual void FromJson(const JsonRecord& json) = 0;
};

}  // namespace ri
