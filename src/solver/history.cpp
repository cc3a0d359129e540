// The history buffer is reserved by history_begin from the number of
// iterations the call can make, so recording a row is a plain store.  Rows
// are written with nine significant digits, which a float needs to read
// back to itself exactly.
#include "solver/history.h"

#include <cstdio>
#include <fstream>

#include "common/errors.h"
#include "common/replace_file.h"
#include "common/text_file.h"
#include "solver/equation_table.h"
#include "solver/report.h"
#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

std::vector<HistoryRow> rows;
bool fresh_file = true;
// A rewrite at the start that failed, reported by the next write.
std::string pending_error;

}  // namespace

const char* const history_header = "step,iteration,mass,u,v,t,U_mon,V_mon,P_mon,T_mon";

namespace {

// A continued run goes on from the field it restored, which need not be
// where the history ends: a field saved at iteration 60 and continued to 80
// without a save, then continued from the save again; or a kill between the
// end of a run's history and its save.  The flow field records its own
// iteration (time step) and every row its own, so instead of making two
// writes one (which no file system offers), the two are reconciled here:
// the rows after the field's position are dropped before the first new
// row, and the numbers never repeat whatever order they were left in.
void drop_rows_after_the_field() {
  std::vector<HistoryRow> all = history_read();
  std::vector<HistoryRow> kept;
  for (const HistoryRow& r : all)
    if (STEADY ? r.iteration <= NITER : r.step <= ITSTEP) kept.push_back(r);
  if (kept.size() == all.size()) return;
  std::string text = std::string(history_header) + "\n";
  for (const HistoryRow& r : kept) text += history_line(r) + "\n";
  try {
    replace_file(history_file, text);
  } catch (const ReplaceError& e) {
    pending_error = "cannot write the file \"" + std::string(history_file) + "\": " + e.detail();
  }
}

}  // namespace

void history_begin(std::size_t count, bool fresh) {
  rows.clear();
  rows.reserve(count < history_room_limit ? count : history_room_limit);
  fresh_file = fresh;
  pending_error.clear();
  if (!fresh) drop_rows_after_the_field();
}

void history_record() {
  if (rows.size() == rows.capacity()) return;
  HistoryRow row{ITSTEP, NITER, 0, 0, 0, 0, U(IMON, JMON), V(IMON, JMON), P(IMON, JMON),
                 T(IMON, JMON)};
  for (const Equation& eq : equations) row.*eq.column = *eq.residual;
  rows.push_back(row);
}

bool history_full() { return rows.size() == rows.capacity(); }

const std::vector<HistoryRow>& history_rows() { return rows; }

// Enough digits to read every number back exactly, in either precision.
#ifdef FLOWDESK_DOUBLE
#define HISTORY_OUT "%.17g"
#define HISTORY_IN "%lg"
#else
#define HISTORY_OUT "%.9g"
#define HISTORY_IN "%g"
#endif

std::string history_line(const HistoryRow& r) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%d,%d," HISTORY_OUT "," HISTORY_OUT "," HISTORY_OUT "," HISTORY_OUT
                "," HISTORY_OUT "," HISTORY_OUT "," HISTORY_OUT "," HISTORY_OUT, r.step,
                r.iteration, static_cast<double>(r.mass), static_cast<double>(r.u),
                static_cast<double>(r.v), static_cast<double>(r.t), static_cast<double>(r.u_mon),
                static_cast<double>(r.v_mon), static_cast<double>(r.p_mon),
                static_cast<double>(r.t_mon));
  return buf;
}

void history_write() {
  if (!pending_error.empty()) {
    const std::string e = pending_error;
    pending_error.clear();
    throw FileError(e);
  }
#ifdef FLOWDESK_DOUBLE
  if (files_discarded) {
    rows.clear();
    return;
  }
#endif
  std::FILE* probe = fresh_file ? nullptr : std::fopen(history_file, "r");
  const bool header = fresh_file || probe == nullptr;
  if (probe) std::fclose(probe);
  if (fresh_file) {
    // A new run's history replaces the old one whole, so a full disk or a
    // kill leaves the previous run's history rather than half of this one.
    // Later writes of the run append, as the report does: the file grows
    // while the run goes on.
    std::string text = std::string(history_header) + "\n";
    for (const HistoryRow& r : rows) text += history_line(r) + "\n";
    replace_file(history_file, text);
  } else {
    TextFile f;
    f.open(history_file, true);
    if (header) f.line(history_header);
    for (const HistoryRow& r : rows) f.line(history_line(r));
    f.close();
  }
  fresh_file = false;
  rows.clear();
}

std::vector<HistoryRow> history_read() {
  std::vector<HistoryRow> out;
  std::ifstream in(history_file);
  std::string line;
  while (std::getline(in, line)) {
    HistoryRow r;
    char tail = 0;
    const int got = std::sscanf(line.c_str(), "%d,%d," HISTORY_IN "," HISTORY_IN "," HISTORY_IN "," HISTORY_IN
                                "," HISTORY_IN "," HISTORY_IN "," HISTORY_IN "," HISTORY_IN "%c",
                                &r.step,
                                &r.iteration, &r.mass, &r.u, &r.v, &r.t, &r.u_mon, &r.v_mon,
                                &r.p_mon, &r.t_mon, &tail);
    if (got == 10) out.push_back(r);
  }
  return out;
}

FLOWDESK_REAL_END
}  // namespace flowdesk
