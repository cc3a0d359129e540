// Line-by-line solver for the five-point equations of the coefficient group:
// alternating-direction sweeps, each line solved exactly by the tridiagonal
// matrix algorithm with its cross-line neighbours taken from the field.
#pragma once

#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// Passes of LISOLI then LISOLJ over I = IST..IEND, J = JST..JEND until the
// residual sum is at most TOL or NSWP passes are done (always at least one),
// or, during a run, until a stop request is seen (see solver/stop.h).
void ADISOL(int IST, int JST, int IEND, int JEND, Field& PHI, int NSWP, Real TOL);

// One sweep over the lines of constant I, west to east, each solved along J.
void LISOLI(int IST, int JST, int IEND, int JEND, Field& PHI);

// One sweep over the lines of constant J, south to north, each solved along I.
void LISOLJ(int IST, int JST, int IEND, int JEND, Field& PHI);

FLOWDESK_REAL_END
}  // namespace flowdesk
