// V-momentum equation on the V cells (south faces of the scalar cells): the
// same two passes as the U equation, with the radial stresses and, in the
// axisymmetric case, the hoop stress taken implicitly; then the hook, the
// coefficient DV, the residual sum, under-relaxation and the ISOLV solver.
#include <algorithm>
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

// The residual of each node, kept from the second pass for the ordered sum.
Field RESOR_V;

// As for U, each node of the first pass is independent of the others, so the
// visiting order is free and I runs fastest, a row at a time through the
// vector unit; the transient and the axisymmetric terms are chosen once per
// call, not tested at every node.
template <bool TRANSIENT, bool HOOP, bool DEFERRED>
FLOWDESK_VECTOR_CLONES void assemble_v() {
  for (int J = 3; J <= NJM1; ++J) {
    FLOWDESK_INDEPENDENT_NODES
    for (int I = 2; I <= NIM1; ++I) {
      const Real AN_A = RCV(J + 1) * SEW(I);
      const Real AS_A = RCV(J) * SEW(I);
      const Real AEW_A = RV(J) * SNSV(J);
      const Real VOL = RV(J) * SEW(I) * SNSV(J);

      const Real GN = Real(0.5) * (DEN(I, J + 1) + DEN(I, J)) * V(I, J + 1);
      const Real GP = Real(0.5) * (DEN(I, J) + DEN(I, J - 1)) * V(I, J);
      const Real GS = Real(0.5) * (DEN(I, J - 1) + DEN(I, J - 2)) * V(I, J - 1);
      const Real GE = Real(0.5) * (DEN(I + 1, J) + DEN(I, J)) * U(I + 1, J);
      const Real GSE = Real(0.5) * (DEN(I, J - 1) + DEN(I + 1, J - 1)) * U(I + 1, J - 1);
      const Real GW = Real(0.5) * (DEN(I, J) + DEN(I - 1, J)) * U(I, J);
      const Real GSW = Real(0.5) * (DEN(I, J - 1) + DEN(I - 1, J - 1)) * U(I, J - 1);

      const Real CN = Real(0.5) * (GN + GP) * AN_A;
      const Real CS = Real(0.5) * (GP + GS) * AS_A;
      const Real CE = Real(0.5) * (GE + GSE) * AEW_A;
      const Real CW = Real(0.5) * (GW + GSW) * AEW_A;

      const Real VISE = Real(0.25) * (VIS(I, J) + VIS(I + 1, J) + VIS(I, J - 1) + VIS(I + 1, J - 1));
      const Real VISW = Real(0.25) * (VIS(I, J) + VIS(I - 1, J) + VIS(I, J - 1) + VIS(I - 1, J - 1));

      const Real DN = VIS(I, J) * AN_A / DYNPV(J);
      const Real DS = VIS(I, J - 1) * AS_A / DYPSV(J);
      const Real DE = VISE * AEW_A / DXEP(I);
      const Real DW = VISW * AEW_A / DXPW(I);

      const Faces faces{CN, CS, CE, CW, DN, DS, DE, DW};
      hybrid_neighbours(I, J, faces);

      Real APN = Real(0.0);
      Real APO = Real(0.0);
      if constexpr (TRANSIENT) {
        APN = Real(0.5) * (DEN(I, J) + DEN(I, J - 1)) * VOL / DT;
        APO = Real(0.5) * (DENOLD(I, J) + DENOLD(I, J - 1)) * VOL / DT;
      }
      Real SORCE = APO * VOLD(I, J);
      Real SPP = -APO;

      const Real SMP = APN - APO + CN - CS + CE - CW;
      const Real CP = std::max(Real(0.0), SMP);
      SORCE = SORCE + CP * V(I, J);
      SPP = SPP - CP;

      DV(I, J) = Real(0.5) * (AN_A + AS_A);
      SORCE = SORCE + (P(I, J - 1) - P(I, J)) * DV(I, J);

      // The hoop stress of a radial velocity, 2*VIS*V/r**2 per unit volume
      // (the same factor 2 of the stress tensor as the radial normal stress),
      // acts like a sink proportional to V itself, so it goes into SP where
      // it strengthens AP.
      if constexpr (HOOP) SPP = SPP - Real(2.0) * VIS(I, J) * VOL / (RV(J) * RV(J));

      const Real DUDYP = (U(I + 1, J) - U(I + 1, J - 1)) / DYPS(J);
      const Real DUDYM = (U(I, J) - U(I, J - 1)) / DYPS(J);
      SORCE = SORCE + (VISE * DUDYP - VISW * DUDYM) / SEW(I) * VOL;
      const Real DVDYP = (V(I, J + 1) - V(I, J)) / SNS(J);
      const Real DVDYM = (V(I, J) - V(I, J - 1)) / SNS(J - 1);
      SORCE = SORCE + (VIS(I, J) * R(J) * DVDYP - VIS(I, J - 1) * R(J - 1) * DVDYM) /
                          (R(J) * SNS(J)) * VOL;

      // Central differences by deferred correction.
      if constexpr (DEFERRED) SORCE = with_deferred_correction(SORCE, V, I, J, faces);

      SU(I, J) = SORCE;
      SP(I, J) = SPP;
    }
  }
}

// Centre coefficient, DV, node residual and relaxation rows at a time; the
// residual sum then in the fixed order I outer, J inner.
FLOWDESK_VECTOR_CLONES void relax_v() {
  relax_nodes<true>(V, RESOR_V, &DV, 2, 3, URFV);
  RESV = residual_sum(RESOR_V, 2, 3, NIM1, NJM1,
                      [](int I, int J) { return RV(J) * SEW(I) * SNSV(J); });
}

// The steady or the transient equation, plane or axisymmetric, with or
// without the deferred correction.
template <bool DEFERRED>
void assemble_v_for() {
  if (STEADY) {
    if (AXISYM)
      assemble_v<false, true, DEFERRED>();
    else
      assemble_v<false, false, DEFERRED>();
  } else {
    if (AXISYM)
      assemble_v<true, true, DEFERRED>();
    else
      assemble_v<true, false, DEFERRED>();
  }
}

}  // namespace

void CALCV() {
#ifdef FLOWDESK_DOUBLE
  if (CENTRAL)
    assemble_v_for<true>();
  else
    assemble_v_for<false>();
#else
  assemble_v_for<false>();
#endif
  hooks.MODV();
  relax_v();
  solve_equation(ISOLV, 2, 3, NIM1, NJM1, V, LITERV, SWTOLV);
}

FLOWDESK_REAL_END
}  // namespace flowdesk
