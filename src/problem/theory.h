// The fully developed solution the computed flow is held against, and the
// comparison a finished run shows: entry length (computed, the problem's own
// correlation and the best published one), the developed pressure gradient,
// the centre-line velocity near the outlet and the outflow against FLOWIN.
// A tube (AXISYM) uses the power-law pipe solution, a plane channel the
// power-law solution between two walls, with RTUBE as the half height.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/contro.h"
#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// (computed - analytic) * 100 / analytic; an analytic zero is replaced by
// SMALL, and a computed zero against it is no error at all.
Real percent_error(Real computed, Real analytic);

// The developed profile u(r) for the current case (r from the axis or the
// mid-plane), its centre value, and -dP/dx.
Real analytic_velocity(Real r);
Real developed_axis_velocity();
Real analytic_gradient();

// Where the axis velocity first passes 0.99 of its developed value.
struct EntryLength {
  bool DEVEL = false;
  Real XDEV = Real(0.0), LCALC = Real(0.0), LANAL = Real(0.0), ERR = Real(0.0);
};
EntryLength entry_length();

// The published development length for this fluid and geometry: its value
// (none when no correlation has a form for them), its source in words (or
// why there is none), the range it was fitted for, and whether the case
// lies inside it.  Outside, the value is shown without a verdict.
struct PublishedLength {
  std::optional<Real> length;
  std::string source;
  std::string range;
  bool in_range = false;
};
PublishedLength published_entry_length();

// The problem's own correlation 0.0575 Re D (RES_LE.DAT) is the large-Re
// law of a Newtonian pipe; where it holds, and whether this case is there.
extern const char* const classic_range;
bool classic_in_range();

struct TheoryComparison {
  EntryLength entry;
  bool classic_holds = false;  // classic_in_range() for the case
  PublishedLength published;
  // -dP/dx on the row next to the axis (J = 2) at one station of
  // RES_PRS.DAT, half-way through the developed part of the tube.
  Real dpdx_computed = Real(0.0), dpdx_analytic = Real(0.0), dpdx_x = Real(0.0);
  // The axial velocity on that row at the nearest station of RES_VEL.DAT,
  // against the developed profile at the same radius centre_r (the node
  // nearest the axis, Y(2); U(I,1) mirrors it).
  Real centre_computed = Real(0.0), centre_analytic = Real(0.0), centre_x = Real(0.0), centre_r = Real(0.0);
  // Mass flow through the outlet face over FLOWIN.
  Real flow_ratio = Real(0.0);
  bool has_gradient = false;  // NI >= 4: there is a station to take it at
};
TheoryComparison compare_with_theory();

// How far the numbers of a finished run are final: converged; stopped at
// MAXIT while still changing (provisional); or stopped at MAXIT with the
// residuals levelled off at the rounding floor, the field no longer
// changing in this arithmetic.
enum class ResultsStanding { converged, provisional, rounding_floor };
// The standing of a finished run's results.
ResultsStanding results_standing(const RunOutcome& outcome);

// The results box: at most 68 characters a line (the calculation window).
std::vector<std::string> results_lines(const TheoryComparison& c, ResultsStanding standing);

FLOWDESK_REAL_END
}  // namespace flowdesk
