// How a run ended, as the solver gives it: the outcome (RunOutcome: the
// end, the iteration, the largest residual and its equation, the rounding
// floor) and its word for files and scripts.  The sentences the student
// reads, with the menu and option words of the interactive program and of
// batch mode, are the shell's (shell/verdict_text.h).
#pragma once

#include "solver/contro.h"
#include "solver/equation_table.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// The outcome as a word for files and scripts: "converged",
// "iteration-limit", "interrupted", "diverged", "report-failed"; and, for
// a run that stopped at MAXIT on the rounding floor, "stalled".
const char* outcome_name(RunEnd end);
const char* outcome_name(const RunOutcome& outcome);

FLOWDESK_REAL_END
}  // namespace flowdesk
