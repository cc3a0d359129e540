// Pieces every equation builder shares: the hybrid coefficient of a face,
// the second pass (centre coefficient, node residual, relaxation), the
// ordered residual sum with its guard for fixed nodes, and the hand-over to
// the chosen linear solver.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/vector_clones.h"
#include "solver/adisol.h"
#include "solver/simsol.h"
#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// The neighbour coefficient of a face whose mass flux C leaves the cell
// towards that neighbour (the north and east faces; the south and west ones
// pass -C, whose flux enters) with diffusion conductance D.  Hybrid:
// central differences while the diffusion outweighs half the face flow,
// upwind with the diffusion dropped beyond that.  Central: always D - C/2,
// which the deferred correction of the double-precision build aims at.
// Negating C is exact, so a south face gives the very bits of
// max(|C/2|, D) + C/2.
inline Real hybrid(Real C, Real D) { return std::max(std::fabs(Real(0.5) * C), D) - Real(0.5) * C; }
inline Real central(Real C, Real D) { return D - Real(0.5) * C; }

// A node's mass flows out through its north and east faces and in through
// its south and west ones (C), and the faces' diffusion conductances (D),
// as each equation forms them.
struct Faces {
  Real CN, CS, CE, CW, DN, DS, DE, DW;
};

// The node's hybrid neighbour coefficients.
[[gnu::always_inline]] inline void hybrid_neighbours(int I, int J, const Faces& f) {
  AN(I, J) = hybrid(f.CN, f.DN);
  AS(I, J) = hybrid(-f.CS, f.DS);
  AE(I, J) = hybrid(f.CE, f.DE);
  AW(I, J) = hybrid(-f.CW, f.DW);
}

// Central differences by deferred correction: the hybrid coefficients stay
// in the matrix, and the central minus the hybrid flux of the last iterate
// of PHI goes into the node's source SORCE, so that a converged field is
// the central one.  Only the double-precision build has the choice.
[[gnu::always_inline]] inline Real with_deferred_correction(Real SORCE, const Field& PHI, int I,
                                                            int J, const Faces& f) {
  const Real PHIP = PHI(I, J);
  return SORCE + (central(f.CN, f.DN) - AN(I, J)) * (PHI(I, J + 1) - PHIP) +
         (central(-f.CS, f.DS) - AS(I, J)) * (PHI(I, J - 1) - PHIP) +
         (central(f.CE, f.DE) - AE(I, J)) * (PHI(I + 1, J) - PHIP) +
         (central(-f.CW, f.DW) - AW(I, J)) * (PHI(I - 1, J) - PHIP);
}

// The second pass over I1..NIM1 x J1..NJM1, rows at a time: the centre
// coefficient from the neighbours and SP, the node residual of PHI kept in
// RESOR for the ordered sum, then the relaxation by URF of AP and SU.  A
// velocity also gets its pressure-correction factor DPHI (DU, DV): AP is not
// relaxed yet and AP + SP is the sum of the neighbours, so with the last
// step DPHI becomes its face area / (AP/URF - sum of neighbours).  Inlined
// into each equation's own loop, which the vector unit then takes whole.
template <bool VELOCITY>
[[gnu::always_inline]] inline void relax_nodes(const Field& PHI, Field& RESOR, Field* DPHI, int I1,
                                               int J1, Real URF) {
  for (int J = J1; J <= NJM1; ++J) {
    FLOWDESK_INDEPENDENT_NODES
    for (int I = I1; I <= NIM1; ++I) {
      Real APP = AN(I, J) + AS(I, J) + AE(I, J) + AW(I, J) - SP(I, J);
      if constexpr (VELOCITY)
        (*DPHI)(I, J) = (*DPHI)(I, J) / (APP - URF * (APP + SP(I, J)) + Real(1.0E-20));
      RESOR(I, J) = AN(I, J) * PHI(I, J + 1) + AS(I, J) * PHI(I, J - 1) + AE(I, J) * PHI(I + 1, J) +
                    AW(I, J) * PHI(I - 1, J) - APP * PHI(I, J) + SU(I, J);
      APP = APP / URF;
      AP(I, J) = APP;
      SU(I, J) = SU(I, J) + (Real(1.0) - URF) * APP * PHI(I, J);
      if constexpr (VELOCITY) (*DPHI)(I, J) = (*DPHI)(I, J) * URF;
    }
  }
}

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
