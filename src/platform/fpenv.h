// The floating-point environment FLOWDESK runs in: underflow gives zero (the
// residual clamps and the solvers rely on it), and test programs may trap the
// invalid, divide-by-zero and overflow exceptions to catch a fault where it
// happens rather than as a NaN much later.
#pragma once

namespace flowdesk {

void set_underflow_to_zero();
// Trap (SIGFPE) on invalid, divide-by-zero and overflow; false turns it off.
void set_fp_traps(bool on);

}  // namespace flowdesk
