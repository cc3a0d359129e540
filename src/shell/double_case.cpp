// The case of a double-precision run, taken from the problem file and the
// --set values as the ordinary reader checks them: every fault but a grid
// above the 48 nodes of the single-precision store stops it, and a grid
// above the double store's limit is refused with the lines it came from.
#include <cmath>
#include <string>

#include "common/errors.h"
#include "problem/input.h"
#include "shell/double_case.h"

namespace flowdesk {

namespace {

void check_double_grid(const ProbRead& r, const std::string& file) {
  if (r.values.NI <= max_double_nodes && r.values.NJ <= max_double_nodes) return;
  throw InputError(file + ": the grid is larger than a double-precision run takes (" +
                   grid_limit_note(r) + "); expected at most " + std::to_string(max_double_nodes) +
                   " x " + std::to_string(max_double_nodes) + " nodes.");
}

}  // namespace

DoubleCase double_case_from_input(const std::string& file, std::span<const Override> overrides) {
  const ProbRead r = read_problem(file, overrides);
  for (const ProbFault& f : r.faults)
    if (!f.beyond_grid) throw InputError(f.text);
  const ProbCase& s = r.values;
  check_double_grid(r, file);
  DoubleCase c;
#define FLOWDESK_FROM_FILE(name) c.name = widened(s.name);
  FLOWDESK_DOUBLE_CASE_VALUES(FLOWDESK_FROM_FILE)
#undef FLOWDESK_FROM_FILE
  c.XRATIO = widened(s.XRATIO);
  c.YRATIO = widened(s.YRATIO);
  c.REYN = widened(r.REYN);
  c.IPREF = s.IPREF;
  c.JPREF = s.JPREF;
  c.IMON = s.IMON;
  c.JMON = s.JMON;
  c.RESFIL = s.RESFIL;
  c.SAVFLD = s.SAVFLD;
  c.OUTFIL = s.OUTFIL;
  return c;
}

double stretch_ratio_for(double ratio, int from, int to) {
  if (from <= 3 || to <= 3 || ratio == 1.0) return ratio;
  return std::pow(ratio, static_cast<double>(from - 3) / static_cast<double>(to - 3));
}

}  // namespace flowdesk
