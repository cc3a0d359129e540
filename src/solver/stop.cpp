// The watch's state is a few numbers of this file: whether a run is on, the
// sweeping counted since the last poll, the stop once it was seen and the
// loop it cut.
#include "solver/stop.h"

#include "solver/hooks.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

bool watching = false;
bool seen = false;
long swept = 0;
SweepCut cut;

}  // namespace

RunStopWatch::RunStopWatch() {
  watching = true;
  seen = false;
  swept = 0;
  cut = SweepCut{};
}

RunStopWatch::~RunStopWatch() { watching = false; }

void stop_watch_new_iteration() { swept = 0; }

bool sweep_stop(long nodes) {
  if (!watching) return false;
  if (seen) return true;
  swept += nodes > 0 ? nodes : 0;
  if (swept < sweep_poll_nodes) return false;
  swept = 0;
  seen = hooks.escape_hit();
  return seen;
}

bool stop_seen() { return seen; }

// The later equations of the same iteration stop at their first check; the
// loop that saw the stop is the one worth reporting.
void note_sweeps_cut(int done, int planned) {
  if (cut.planned == 0) cut = SweepCut{done, planned};
}

SweepCut sweeps_cut() { return cut; }

FLOWDESK_REAL_END
}  // namespace flowdesk
