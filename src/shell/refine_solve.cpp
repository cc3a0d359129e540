// The study's solver: one grid of the current case solved by the
// double-precision compilation of the solver and the tube problem.  The
// case is taken from the store, so that the interactive program studies
// the case as it stands (after Alter Problem, say), with the grid, the
// scheme and the study's settings put in its place.
#include <algorithm>
#include <string>

#include "shell/double_run.h"
#include "shell/refine.h"
#include "solver/hooks.h"
#include "solver/store.h"

namespace flowdesk {

namespace {

// Every value of the case as the store holds it.
DoubleCase case_from_store() {
  DoubleCase c;
#define FLOWDESK_FROM_STORE(name) c.name = widened(name);
  FLOWDESK_DOUBLE_CASE_VALUES(FLOWDESK_FROM_STORE)
#undef FLOWDESK_FROM_STORE
  c.REYN = widened(REYN);
  c.IPREF = IPREF;
  c.JPREF = JPREF;
  c.IMON = IMON;
  c.JMON = JMON;
  return c;
}

}  // namespace

GridSolve solve_double_grid(const StudyGrid& grid, const StudySettings& settings,
                            const DoubleFields* coarser) {
  DoubleCase c = case_from_store();
  c.NI = grid.NI;
  c.NJ = grid.NJ;
  c.XRATIO = grid.XRATIO;
  c.YRATIO = grid.YRATIO;
  c.scheme = settings.scheme == "hybrid" ? Convection::hybrid : Convection::central;
  c.URFU = settings.URFU;
  c.URFV = settings.URFV;
  c.URFP = settings.URFP;
  c.SORMAX = settings.SORMAX;
  c.MAXIT = settings.MAXIT;
  // The monitoring node where it is on the case's grid, in the interior of
  // every finer one.
  c.IMON = std::min(c.IMON, c.NI - 1);
  c.JMON = std::min(c.JMON, c.NJ - 1);
  DoubleRunOptions o;
  o.start_from = coarser;
  o.progress = [](int, double) { return !hooks.escape_hit(); };
  const DoubleResult r = run_double(c, o);
  GridSolve s;
  s.iterations = r.iterations;
  s.converged = r.end == DoubleEnd::converged;
  s.stopped = r.end == DoubleEnd::interrupted;
  if (r.end == DoubleEnd::diverged || r.end == DoubleEnd::report_failed) {
    s.failure = "the grid " + std::to_string(grid.NI) + " x " + std::to_string(grid.NJ) + " diverged" +
                (r.problems.empty() ? std::string(".") : ": " + r.problems.front());
    return s;
  }
  if (r.theory) {
    const DoubleTheory& t = *r.theory;
    if (t.entry_found) s.value[study_entry] = t.entry_length;
    if (t.has_gradient) s.value[study_dpdx] = t.dpdx;
    s.value[study_centre] = t.centre;
  }
  s.fields = r.fields;
  return s;
}

}  // namespace flowdesk
