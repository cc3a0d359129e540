// Why a calculation may have diverged, from the values of the case: the
// message points the student at the causes that fit (relaxation factors
// above 1, a strongly non-Newtonian viscosity update relaxed too little, a
// flow beyond the laminar range) instead of always at the same one.
#include "problem/diverge.h"

#include <cstdio>
#include <string>
#include <vector>

#include "solver/hooks.h"
#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

std::string value(Real v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// Where the user changes URFVIS (no dialogue offers it), as the problem
// names the place: "line 71 of PROB.INP".
std::string urfvis_place() { return hooks.value_place("URFVIS"); }

// Relaxation factors above 1 over-correct every iteration.
void over_relaxed(std::vector<std::string>& causes) {
  std::string which;
  auto add = [&](bool solved, const char* name, Real f) {
    if (solved && f > Real(1.0)) which += (which.empty() ? "" : ", ") + std::string(name) + " " + value(f);
  };
  add(INCALU, "URFU", URFU);
  add(INCALV, "URFV", URFV);
  add(INCALP, "URFP", URFP);
  add(INCALT, "URFT", URFT);
  add(INPRO, "URFVIS", URFVIS);
  if (which.empty()) return;
  const bool viscosity = which.find("URFVIS") != std::string::npos;
  causes.push_back("relaxation factors above 1 (" + which + "): lower them (Edit Prob, Solution Params" +
                   (!viscosity               ? ")"
                    : urfvis_place().empty() ? "; URFVIS in the problem file)"
                                             : "; URFVIS on " + urfvis_place() + ")"));
}

// Far from n = 1 the viscosity swings by orders of magnitude between
// iterations unless its update is damped.
void stiff_viscosity(std::vector<std::string>& causes) {
  if (!INPRO || URFVIS <= Real(0.5) || URFVIS > Real(1.0) || (POWN >= Real(0.6) && POWN <= Real(1.5))) return;
  causes.push_back(std::string("a strongly ") + (POWN < Real(1.0) ? "shear-thinning" : "shear-thickening") +
                   " fluid (POWN " + value(POWN) + ") with the viscosity update relaxed by URFVIS " +
                   value(URFVIS) + ": lower URFVIS" +
                   (urfvis_place().empty() ? "" : " (" + urfvis_place() + ")") + " to 0.3 or less");
}

// Tube flow stops being laminar near a Reynolds number of 2000.
void beyond_laminar(std::vector<std::string>& causes) {
  constexpr Real laminar_limit = Real(2000.0);
  if (!(REYN > laminar_limit)) return;
  causes.push_back("a Reynolds number of " + value(REYN) +
                   ", beyond laminar tube flow (about 2000): lower UIN or DENSIT, or raise CONSK");
}

}  // namespace

std::string divergence_causes() {
  std::vector<std::string> causes;
  over_relaxed(causes);
  stiff_viscosity(causes);
  beyond_laminar(causes);
  if (causes.empty())
    return "Relaxation factors that suit another case may be too large for this one: lower URFU, "
           "URFV and URFP (Edit Prob, Solution Params) and start again.";
  std::string text = causes.size() == 1 ? "Likely cause: " : "Likely causes: ";
  for (std::size_t k = 0; k < causes.size(); ++k) text += (k ? "; " : "") + causes[k];
  return text + ".";
}

FLOWDESK_REAL_END
}  // namespace flowdesk
