// The watch's state is three numbers of this file: whether a run is on, the
// sweeping counted since the last poll, and the stop once it was seen.
#include "solver/stop.h"

#include "solver/hooks.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

bool watching = false;
bool seen = false;
long swept = 0;

}  // namespace

RunStopWatch::RunStopWatch() {
  watching = true;
  seen = false;
  swept = 0;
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

FLOWDESK_REAL_END
}  // namespace flowdesk
