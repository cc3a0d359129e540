// The convergence history: every outer iteration's normalised residuals and
// monitor values, kept in a buffer sized before the iteration starts (so the
// iteration allocates nothing) and written to RES_HIST.CSV in the case
// folder.  A new run replaces the file; a continued one appends to it, so
// the iteration (and time-step) numbers simply carry on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// One row: where in the run, the four normalised residuals, and U, V, P, T
// at the monitoring node (IMON, JMON).
struct HistoryRow {
  int step = 0;
  int iteration = 0;
  Real mass = 0, u = 0, v = 0, t = 0;
  Real u_mon = 0, v_mon = 0, p_mon = 0, t_mon = 0;
};

constexpr const char* history_file = "RES_HIST.CSV";

// Before a call's first iteration: room for `rows` rows, and whether the
// file is to be started afresh (a new run) at the next write.
void history_begin(std::size_t rows, bool fresh);
// After an iteration: the current residuals and monitor values.  Never
// allocates; a row beyond the room made by history_begin is dropped.
void history_record();
// True when the room is used up, so the caller writes the rows out before
// the next one (a very long run keeps a bounded buffer).
bool history_full();
// The most rows a buffer holds, whatever MAXIT says: a run of more
// iterations writes its history out each time this many are kept.
constexpr std::size_t history_room_limit = 65536;
// The rows kept since the last write, oldest first.
const std::vector<HistoryRow>& history_rows();
// Every row of RES_HIST.CSV in the current folder, for the residual figure
// (empty when there is none; lines that are not rows are passed over).
std::vector<HistoryRow> history_read();
// Append the kept rows to the file (replacing it if fresh) and forget them.
// Throws FileError naming the file.
void history_write();

// The CSV text of one row, numbers that read back to the same float.
std::string history_line(const HistoryRow& row);
extern const char* const history_header;

FLOWDESK_REAL_END
}  // namespace flowdesk
