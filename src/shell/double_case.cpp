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

double d(float v) { return static_cast<double>(v); }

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
  c.AXISYM = s.AXISYM;
  c.STEADY = s.STEADY;
  c.NI = s.NI;
  c.NJ = s.NJ;
  c.XLTUBE = d(s.XLTUBE);
  c.RTUBE = d(s.RTUBE);
  c.XRATIO = d(s.XRATIO);
  c.YRATIO = d(s.YRATIO);
  c.UIN = d(s.UIN);
  c.NSTEP = s.NSTEP;
  c.DT = d(s.DT);
  c.INCALU = s.INCALU;
  c.INCALV = s.INCALV;
  c.INCALP = s.INCALP;
  c.INCALT = s.INCALT;
  c.INPRO = s.INPRO;
  c.DENSIT = d(s.DENSIT);
  c.CONSK = d(s.CONSK);
  c.POWN = d(s.POWN);
  c.PRANDL = d(s.PRANDL);
  c.REYN = d(r.REYN);
  c.MAXIT = s.MAXIT;
  c.SORMAX = d(s.SORMAX);
  c.RNORMT = d(s.RNORMT);
  c.URFU = d(s.URFU);
  c.URFV = d(s.URFV);
  c.URFP = d(s.URFP);
  c.URFT = d(s.URFT);
  c.URFVIS = d(s.URFVIS);
  c.IPREF = s.IPREF;
  c.JPREF = s.JPREF;
  c.ISOLU = s.ISOLU;
  c.ISOLV = s.ISOLV;
  c.ISOLP = s.ISOLP;
  c.ISOLT = s.ISOLT;
  c.SIPALF = d(s.SIPALF);
  c.LITERU = s.LITERU;
  c.LITERV = s.LITERV;
  c.LITERP = s.LITERP;
  c.LITERT = s.LITERT;
  c.SWTOLU = d(s.SWTOLU);
  c.SWTOLV = d(s.SWTOLV);
  c.SWTOLP = d(s.SWTOLP);
  c.SWTOLT = d(s.SWTOLT);
  c.IMON = s.IMON;
  c.JMON = s.JMON;
  c.NITPRI = s.NITPRI;
  c.NSTPRI = s.NSTPRI;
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
