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

double d(float v) { return static_cast<double>(v); }

// Every value of the case as the store holds it.
DoubleCase case_from_store() {
  DoubleCase c;
  c.AXISYM = AXISYM;
  c.STEADY = STEADY;
  c.NI = NI;
  c.NJ = NJ;
  c.XLTUBE = d(XLTUBE);
  c.RTUBE = d(RTUBE);
  c.UIN = d(UIN);
  c.NSTEP = NSTEP;
  c.DT = d(DT);
  c.INCALU = INCALU;
  c.INCALV = INCALV;
  c.INCALP = INCALP;
  c.INCALT = INCALT;
  c.INPRO = INPRO;
  c.DENSIT = d(DENSIT);
  c.CONSK = d(CONSK);
  c.POWN = d(POWN);
  c.PRANDL = d(PRANDL);
  c.REYN = d(REYN);
  c.MAXIT = MAXIT;
  c.SORMAX = d(SORMAX);
  c.RNORMT = d(RNORMT);
  c.URFU = d(URFU);
  c.URFV = d(URFV);
  c.URFP = d(URFP);
  c.URFT = d(URFT);
  c.URFVIS = d(URFVIS);
  c.IPREF = IPREF;
  c.JPREF = JPREF;
  c.ISOLU = ISOLU;
  c.ISOLV = ISOLV;
  c.ISOLP = ISOLP;
  c.ISOLT = ISOLT;
  c.SIPALF = d(SIPALF);
  c.LITERU = LITERU;
  c.LITERV = LITERV;
  c.LITERP = LITERP;
  c.LITERT = LITERT;
  c.SWTOLU = d(SWTOLU);
  c.SWTOLV = d(SWTOLV);
  c.SWTOLP = d(SWTOLP);
  c.SWTOLT = d(SWTOLT);
  c.IMON = IMON;
  c.JMON = JMON;
  c.NITPRI = NITPRI;
  c.NSTPRI = NSTPRI;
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
