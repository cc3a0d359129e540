// The iteration control: one "Solve Prob" from the first iteration (or the
// next one, when a run is continued) to convergence, the iteration limit,
// an interruption, or a diverging field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/floor.h"
#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

enum class RunEnd {
  converged,     // the largest normalised residual reached SORMAX
  limit,         // MAXIT iterations without convergence (the warning was written)
  interrupted,   // Escape (or Ctrl-C in batch mode) after a completed iteration
  diverged,      // a residual or a field value stopped being a finite number
  report_failed  // the report file could not be opened or written
};

struct RunOutcome {
  RunEnd end = RunEnd::converged;
  // What went wrong, in the user's words: the divergence or report message,
  // and each result or flow-field file that could not be written.
  std::vector<std::string> problems;
  // Where it ended: NITER and ITSTEP at the end, the largest normalised
  // residual of the last iteration and its equation (see equation_table.h).
  int iterations = 0;
  int steps = 0;
  Real largest = Real(0.0);
  int equation = 0;
  // Time marching: the steps this call ran, and how many of them stopped at
  // MAXIT without converging.
  int steps_run = 0;
  int steps_at_limit = 0;
  // Iterations this call made, and whether the end-of-run save (SAVFLD)
  // wrote them to a flow-field file: the shell warns of unsaved work.
  int iterations_made = 0;
  bool saved = false;
  // A steady run that stopped at MAXIT with its residuals levelled off at
  // the rounding floor (floor.h): what the floor is.  Empty otherwise.
  std::optional<RoundingFloor> floor;
};

RunOutcome CONTRO();

// Cell geometry, initial fields and properties, as before a run starts.  A
// continued run (NEWRUN false: a flow field was read) keeps its axial
// velocity, which the initial fields would otherwise reset to the plug
// profile, so that reading a flow field really continues it.
void rebuild_case();

FLOWDESK_REAL_END
}  // namespace flowdesk
