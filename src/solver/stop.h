// A stop request (Escape, Ctrl-C, a kill, a closed terminal) seen inside the
// sweep loops of the linear solvers: with large sweep counts one iteration
// can take long, and the poll between iterations alone would leave the user
// waiting for it.  The escape hook is asked only after a fixed amount of
// sweeping within one iteration (a poll redraws the screen and reads the
// keyboard), so ordinary iterations never poll inside, and a poll that finds
// nothing changes nothing.  Once seen, a stop stays seen until the run ends.
#pragma once

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// Node updates of one iteration's sweeping between two polls: a few
// milliseconds of work on any grid.
inline constexpr long sweep_poll_nodes = 1L << 20;

// Held by CONTRO for a call: only a run is watched, so a solver called on
// its own (a test, a benchmark) never polls.  Starts with no stop seen.
class RunStopWatch {
 public:
  RunStopWatch();
  ~RunStopWatch();
  RunStopWatch(const RunStopWatch&) = delete;
  RunStopWatch& operator=(const RunStopWatch&) = delete;
};

// A new outer iteration: the sweeping counted so far is forgotten (the
// iteration control polls once per iteration itself).
void stop_watch_new_iteration();

// The solvers, before a further sweep over NODES nodes: true when a stop
// has been seen in this run, which ends the sweeping.
bool sweep_stop(long nodes);

// Whether a sweep loop saw a stop in this run (the iteration control then
// ends the run as for Escape).
bool stop_seen();

FLOWDESK_REAL_END
}  // namespace flowdesk
