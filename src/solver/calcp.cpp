// Pressure correction: the mass imbalance of every scalar cell drives an
// equation for PP whose coefficients come from DU and DV of the momentum
// equations; the solved PP corrects U and V and, relaxed by URFP and shifted
// so the reference node keeps its value, the pressure P.  PP is left at 0.
#include <cmath>

#include "common/vector_clones.h"
#include "solver/equation_parts.h"
#include "solver/equations.h"
#include "solver/hooks.h"
#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

// The mass imbalance of each cell, kept for the ordered sum.
Field SMP_P;

// DU and DV are 0 on the inlet, outlet, axis and wall faces (the momentum
// equations never write them there), so those faces drop out by themselves.
// The cells are independent, so they go rows at a time with I fastest; the
// mass residual is then summed in the order that fixes its rounding, I outer.
template <bool TRANSIENT>
FLOWDESK_VECTOR_CLONES void assemble_p() {
  for (int J = 2; J <= NJM1; ++J) {
    FLOWDESK_INDEPENDENT_NODES
    for (int I = 2; I <= NIM1; ++I) {
      const Real AN_A = RV(J + 1) * SEW(I);
      const Real AS_A = RV(J) * SEW(I);
      const Real AEW_A = R(J) * SNS(J);
      const Real VOL = R(J) * SNS(J) * SEW(I);

      const Real DENN = Real(0.5) * (DEN(I, J) + DEN(I, J + 1));
      const Real DENS = Real(0.5) * (DEN(I, J) + DEN(I, J - 1));
      const Real DENE = Real(0.5) * (DEN(I, J) + DEN(I + 1, J));
      const Real DENW = Real(0.5) * (DEN(I, J) + DEN(I - 1, J));

      AN(I, J) = DENN * AN_A * DV(I, J + 1);
      AS(I, J) = DENS * AS_A * DV(I, J);
      AE(I, J) = DENE * AEW_A * DU(I + 1, J);
      AW(I, J) = DENW * AEW_A * DU(I, J);

      const Real CN = DENN * V(I, J + 1) * AN_A;
      const Real CS = DENS * V(I, J) * AS_A;
      const Real CE = DENE * U(I + 1, J) * AEW_A;
      const Real CW = DENW * U(I, J) * AEW_A;

      Real APN = Real(0.0);
      Real APO = Real(0.0);
      if constexpr (TRANSIENT) {
        APN = DEN(I, J) * VOL / DT;
        APO = DENOLD(I, J) * VOL / DT;
      }
      const Real SMP = APN - APO + CN - CS + CE - CW;
      SP(I, J) = Real(0.0);
      SU(I, J) = -SMP;
      SMP_P(I, J) = SMP;
    }
  }
  RESM = Real(0.0);
  for (int I = 2; I <= NIM1; ++I) {
    for (int J = 2; J <= NJM1; ++J) RESM = RESM + std::fabs(SMP_P(I, J));
  }
}

// The correction equation is not relaxed: URFP acts on P instead.
FLOWDESK_VECTOR_CLONES void centre_p() {
  for (int J = 2; J <= NJM1; ++J) {
    for (int I = 2; I <= NIM1; ++I) {
      AP(I, J) = AN(I, J) + AS(I, J) + AE(I, J) + AW(I, J) - SP(I, J);
    }
  }
}

// The inlet face U(2,J) and the axis face V(I,2) keep their values although
// their cells take part in the equation; the outlet and wall faces lie
// beyond the loop.  Each correction reads only PP, so U and V are corrected
// one after the other, in rows.
FLOWDESK_VECTOR_CLONES void correct_velocities() {
  for (int J = 2; J <= NJM1; ++J) {
    for (int I = 3; I <= NIM1; ++I) U(I, J) = U(I, J) + DU(I, J) * (PP(I - 1, J) - PP(I, J));
  }
  for (int J = 3; J <= NJM1; ++J) {
    for (int I = 2; I <= NIM1; ++I) V(I, J) = V(I, J) + DV(I, J) * (PP(I, J - 1) - PP(I, J));
  }
}

// Shift by the correction at the reference node so that its pressure never
// moves, and clear PP so the next solve starts from 0 again.
FLOWDESK_VECTOR_CLONES void correct_pressure() {
  const Real PPREF = PP(IPREF, JPREF);
  for (int J = 2; J <= NJM1; ++J) {
    for (int I = 2; I <= NIM1; ++I) {
      P(I, J) = P(I, J) + URFP * (PP(I, J) - PPREF);
      PP(I, J) = Real(0.0);
    }
  }
}

}  // namespace

void CALCP() {
  if (STEADY)
    assemble_p<false>();
  else
    assemble_p<true>();
  hooks.MODP();
  centre_p();
  solve_equation(ISOLP, 2, 2, NIM1, NJM1, PP, LITERP, SWTOLP);
  correct_velocities();
  correct_pressure();
}

FLOWDESK_REAL_END
}  // namespace flowdesk
