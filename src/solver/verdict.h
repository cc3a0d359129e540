// What a run's end means, in the student's words: converged, stopped at the
// iteration limit (which residual is too large, and what to try),
// interrupted, diverged.  The lines go to the calculation window before its
// pause and end the batch run's standard output.
#pragma once

#include <string>
#include <vector>

#include "solver/contro.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// The outcome as a word for files and scripts: "converged",
// "iteration-limit", "interrupted", "diverged", "report-failed".
const char* outcome_name(RunEnd end);

// The equation of the largest normalised residual, in the order the
// convergence test takes them (mass, U, V, temperature; a tie keeps the
// earlier one): 0 mass, 1 U, 2 V, 3 temperature.
int largest_equation(Real RESM_, Real RESU_, Real RESV_, Real REST_);
// "mass", "U-momentum", "V-momentum", "temperature".
const char* equation_label(int equation);

// The verdict: a first line that says how the run ended and at which
// iteration, then what it means or what to try.  Each line fits the
// calculation window (69 characters).  `interactive` chooses how a
// continuation is offered (Solve Prob, or a batch restart).
std::vector<std::string> verdict_lines(const RunOutcome& outcome, bool interactive);

// The short form for the calculation window's title: "Converged at
// iteration 127", "Stopped at MAXIT = 50 (not converged)", ...
std::string verdict_title(const RunOutcome& outcome);

FLOWDESK_REAL_END
}  // namespace flowdesk
