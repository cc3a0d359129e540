// The batch run in double precision: the case as INPUT read it goes to the
// double-precision solver (shell/double_run.h), whose calculation lines,
// report, result files and history are those of an ordinary run.  The
// verdict, the results box and the summary are then made by the ordinary
// code from the run's numbers, which the single-precision store shows.
#include <cstdio>
#include <string>

#include "common/errors.h"
#include "problem/theory.h"
#include "shell/batch.h"
#include "shell/double_case.h"
#include "shell/double_run.h"
#include "shell/summary.h"
#include "shell/verdict_text.h"
#include "solver/contro.h"
#include "solver/store.h"
#include "solver/verdict.h"

namespace flowdesk {

namespace {

float f(double v) { return static_cast<float>(v); }

RunEnd end_of(DoubleEnd end) {
  switch (end) {
    case DoubleEnd::converged: return RunEnd::converged;
    case DoubleEnd::limit: return RunEnd::limit;
    case DoubleEnd::interrupted: return RunEnd::interrupted;
    case DoubleEnd::diverged: return RunEnd::diverged;
    case DoubleEnd::report_failed: break;
  }
  return RunEnd::report_failed;
}

RunOutcome outcome_of(const DoubleResult& r) {
  RunOutcome o;
  o.end = end_of(r.end);
  o.problems = r.problems;
  o.iterations = r.iterations;
  o.steps = r.steps;
  o.steps_run = r.steps;
  o.largest = f(r.largest);
  o.equation = r.equation;
  o.iterations_made = r.iterations;
  o.saved = r.saved;
  return o;
}

TheoryComparison comparison_of(const DoubleTheory& t) {
  TheoryComparison c;
  c.entry.DEVEL = t.entry_found;
  c.entry.LCALC = f(t.entry_length);
  c.entry.LANAL = f(t.entry_simple);
  c.entry.ERR = f(t.entry_simple_error);
  if (t.entry_published) c.published.length = f(*t.entry_published);
  c.published.source = t.published_source;
  c.published.range = t.published_range;
  c.published.in_range = t.published_in_range;
  c.has_gradient = t.has_gradient;
  c.dpdx_computed = f(t.dpdx);
  c.dpdx_analytic = f(t.dpdx_analytic);
  c.dpdx_x = f(t.dpdx_x);
  c.centre_computed = f(t.centre);
  c.centre_analytic = f(t.centre_analytic);
  c.centre_x = f(t.centre_x);
  c.centre_r = f(t.centre_r);
  c.flow_ratio = f(t.flow_ratio);
  return c;
}

int status_of(const RunOutcome& o, int signal) {
  for (const std::string& p : o.problems) std::fprintf(stderr, "flowdesk: %s\n", p.c_str());
  switch (o.end) {
    case RunEnd::interrupted: return exit_signal(signal);
    case RunEnd::diverged: return exit_diverged;
    case RunEnd::report_failed: return exit_error;
    case RunEnd::limit: return o.problems.empty() ? exit_limit : exit_error;
    case RunEnd::converged: break;
  }
  return o.problems.empty() ? exit_ok : exit_error;
}

}  // namespace

int run_batch_double(const BatchOptions& options, const BatchIo& io) {
  DoubleCase c = double_case_from_input("PROB.INP", options.overrides);
  c.scheme = options.central ? Convection::central : Convection::hybrid;
  static const BatchIo* active = nullptr;
  active = &io;
  DoubleRunOptions run;
  run.window_line = io.record;
  run.progress = [](int, double) { return active->stop_signal() == 0; };
  run.write_files = true;
  run.restart = options.restart;
  const DoubleResult r = run_double(c, run);

  // The single-precision store shows where the run ended, for the verdict
  // and the summary.
  NITER = r.iterations;
  ITSTEP = r.steps;
  RESM = f(r.mass);
  RESU = f(r.u);
  RESV = f(r.v);
  REST = f(r.t);
  const RunOutcome outcome = outcome_of(r);
  int status = status_of(outcome, io.stop_signal());

  std::printf("\n");
  for (const std::string& line : verdict_lines(outcome, false)) std::printf("%s\n", line.c_str());
  std::optional<TheoryComparison> theory;
  if (r.theory) {
    theory = comparison_of(*r.theory);
    std::printf("\nResults against theory (double precision, %d x %d)\n", c.NI, c.NJ);
    for (const std::string& line : results_lines(*theory, results_standing(outcome)))
      std::printf("%s\n", line.c_str());
  }
  if (!options.summary.empty()) {
    try {
      write_summary(options.summary, outcome, theory, options.overrides, true);
    } catch (const FileError& e) {
      std::fprintf(stderr, "flowdesk: %s\n", e.what());
      if (status == exit_ok || status == exit_limit) status = exit_error;
    }
  }
  std::printf("%s.\n", verdict_title(outcome).c_str());
  const int signal = io.stop_signal();
  return signal != 0 ? exit_signal(signal) : status;
}

}  // namespace flowdesk
