// Pieces every equation builder ends with: the ordered residual sum with its
// guard for fixed nodes, and the hand-over to the chosen linear solver.
#pragma once

#include <cmath>

#include "solver/adisol.h"
#include "solver/simsol.h"
#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// Sum of |RESOR| over I1..I2 (outer) and J1..J2 (inner): the one order that
// fixes the rounding of the residual.  A node the hook has fixed through a
// huge SP would swamp the sum, so its residual is scaled back by GREAT*VOL.
// `volume(I, J)` gives the cell volume as the equation forms it.
template <class Volume>
Real residual_sum(const Field& RESOR, int I1, int J1, int I2, int J2, Volume volume) {
  Real sum = Real(0.0);
  for (int I = I1; I <= I2; ++I) {
    for (int J = J1; J <= J2; ++J) {
      const Real VOL = volume(I, J);
      Real r = RESOR(I, J);
      if (-SP(I, J) > Real(0.5) * GREAT * VOL) r = r / (GREAT * VOL);
      sum = sum + std::fabs(r);
    }
  }
  return sum;
}

// Solve PHI on IST..IEND x JST..JEND with the solver ISOL selects: 1 the
// alternating line solver, 2 the whole-field solver, anything else none.
inline void solve_equation(int ISOL, int IST, int JST, int IEND, int JEND, Field& PHI, int LITER,
                           Real SWTOL) {
  if (ISOL == 1)
    ADISOL(IST, JST, IEND, JEND, PHI, LITER, SWTOL);
  else if (ISOL == 2)
    SIMSOL(IST, JST, IEND, JEND, PHI, LITER);
}

FLOWDESK_REAL_END
}  // namespace flowdesk
