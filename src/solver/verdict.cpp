// The outcome words for files and scripts; the verdict's sentences are the
// shell's (shell/verdict_text.h).
#include "solver/verdict.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

const char* outcome_name(const RunOutcome& outcome) {
  if (outcome.end == RunEnd::limit && outcome.floor) return "stalled";
  return outcome_name(outcome.end);
}

const char* outcome_name(RunEnd end) {
  switch (end) {
    case RunEnd::converged: return "converged";
    case RunEnd::limit: return "iteration-limit";
    case RunEnd::interrupted: return "interrupted";
    case RunEnd::diverged: return "diverged";
    case RunEnd::report_failed: return "report-failed";
  }
  return "report-failed";
}

FLOWDESK_REAL_END
}  // namespace flowdesk
