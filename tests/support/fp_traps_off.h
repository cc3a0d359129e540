// Scope guard for the few tests that make non-finite values on purpose (a
// diverging case must be detected, not trapped).
#pragma once

#include "platform/fpenv.h"

namespace flowdesk::testing {

struct FpTrapsOff {
  FpTrapsOff() { set_fp_traps(false); }
  ~FpTrapsOff() { set_fp_traps(true); }
  FpTrapsOff(const FpTrapsOff&) = delete;
  FpTrapsOff& operator=(const FpTrapsOff&) = delete;
};

}  // namespace flowdesk::testing
