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

// The published development length for this fluid and geometry, if one
// applies, and its source in words.
struct PublishedLength {
  std::optional<Real> length;
  std::string source;
};
PublishedLength published_entry_length();

struct TheoryComparison {
  EntryLength entry;
  PublishedLength published;
  // -dP/dx on the row next to the axis (J = 2) at one station of
  // RES_PRS.DAT, half-way through the developed part of the tube.
  Real dpdx_computed = Real(0.0), dpdx_analytic = Real(0.0), dpdx_x = Real(0.0);
  // The axial velocity on that row at the nearest station of RES_VEL.DAT,
  // against the developed profile at the same radius (the node nearest the
  // axis; U(I,1) mirrors it).
  Real centre_computed = Real(0.0), centre_analytic = Real(0.0), centre_x = Real(0.0);
  // Mass flow through the outlet face over FLOWIN.
  Real flow_ratio = Real(0.0);
  bool has_gradient = false;  // NI >= 4: there is a station to take it at
};
TheoryComparison compare_with_theory();

// The results box: at most 60 characters a line.  An unconverged run's
// numbers are marked provisional.
std::vector<std::string> results_lines(const TheoryComparison& c, bool provisional);

FLOWDESK_REAL_END
}  // namespace flowdesk
