#pragma once
// Tests that run a game or build levels start and end on the process values
// of a fresh process (see app/ProcessState.h for what that covers).
#include "app/ProcessState.h"

namespace ri::test {

inline void ResetProcessStatics() { ResetProcessState(); }

}  // namespace ri::test
