// Whole-field solver for the five-point equations of the coefficient group:
// a strongly implicit (approximate LU) factorisation with cancellation
// parameter SIPALF, alternating orderings and a residual-minimising step.
#pragma once

#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// Exactly NSWP iterations (none for NSWP <= 0) on I = IST..IEND,
// J = JST..JEND, fewer (at least one) when a stop request is seen during a
// run (see solver/stop.h); may set SIPALF to 0 for the rest of the case.
void SIMSOL(int IST, int JST, int IEND, int JEND, Field& PHI, int NSWP);

FLOWDESK_REAL_END
}  // namespace flowdesk
