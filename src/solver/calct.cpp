// Temperature equation on the scalar cells: hybrid convection and diffusion
// with the diffusion coefficient GAMT, transient and mass-imbalance terms, the
// boundary hook, the residual sum, under-relaxation and the ISOLT solver.
// Boundary temperatures enter as fixed values through the neighbour terms.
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
Field RESOR_T;

// Independent nodes: visited with I fastest, a row at a time through the
// vector unit, the transient terms chosen once per call.
template <bool TRANSIENT, bool DEFERRED>
FLOWDESK_VECTOR_CLONES void assemble_t() {
  for (int J = 2; J <= NJM1; ++J) {
    for (int I = 2; I <= NIM1; ++I) {
      const Real AN_A = RV(J + 1) * SEW(I);
      const Real AS_A = RV(J) * SEW(I);
      const Real AEW_A = R(J) * SNS(J);
      const Real VOL = R(J) * SNS(J) * SEW(I);

      const Real CN = Real(0.5) * (DEN(I, J) + DEN(I, J + 1)) * V(I, J + 1) * AN_A;
      const Real CS = Real(0.5) * (DEN(I, J) + DEN(I, J - 1)) * V(I, J) * AS_A;
      const Real CE = Real(0.5) * (DEN(I, J) + DEN(I + 1, J)) * U(I + 1, J) * AEW_A;
      const Real CW = Real(0.5) * (DEN(I, J) + DEN(I - 1, J)) * U(I, J) * AEW_A;

      const Real GAMN = Real(0.5) * (GAMT(I, J) + GAMT(I, J + 1));
      const Real GAMS = Real(0.5) * (GAMT(I, J) + GAMT(I, J - 1));
      const Real GAME = Real(0.5) * (GAMT(I, J) + GAMT(I + 1, J));
      const Real GAMW = Real(0.5) * (GAMT(I, J) + GAMT(I - 1, J));

      const Real DN = GAMN * AN_A / DYNP(J);
      const Real DS = GAMS * AS_A / DYPS(J);
      const Real DE = GAME * AEW_A / DXEP(I);
      const Real DW = GAMW * AEW_A / DXPW(I);

      const Faces faces{CN, CS, CE, CW, DN, DS, DE, DW};
      hybrid_neighbours(I, J, faces);

      Real APN = Real(0.0);
      Real APO = Real(0.0);
      if constexpr (TRANSIENT) {
        APN = DEN(I, J) * VOL / DT;
        APO = DENOLD(I, J) * VOL / DT;
      }
      Real SORCE = APO * TOLD(I, J);
      Real SPP = -APO;

      const Real SMP = APN - APO + CN - CS + CE - CW;
      const Real CP = std::max(Real(0.0), SMP);
      SORCE = SORCE + CP * T(I, J);
      SPP = SPP - CP;

      // Central differences by deferred correction, as for U and V.
      if constexpr (DEFERRED) SORCE = with_deferred_correction(SORCE, T, I, J, faces);

      SU(I, J) = SORCE;
      SP(I, J) = SPP;
    }
  }
}

// Centre coefficient, node residual and relaxation rows at a time; the
// residual sum then in the fixed order I outer, J inner.
FLOWDESK_VECTOR_CLONES void relax_t() {
  relax_nodes<false>(T, RESOR_T, nullptr, 2, 2, URFT);
  REST = residual_sum(RESOR_T, 2, 2, NIM1, NJM1,
                      [](int I, int J) { return R(J) * SNS(J) * SEW(I); });
}

// The steady or the transient equation, with or without the deferred
// correction.
template <bool DEFERRED>
void assemble_t_for() {
  if (STEADY)
    assemble_t<false, DEFERRED>();
  else
    assemble_t<true, DEFERRED>();
}

}  // namespace

void CALCT() {
#ifdef FLOWDESK_DOUBLE
  if (CENTRAL)
    assemble_t_for<true>();
  else
    assemble_t_for<false>();
#else
  assemble_t_for<false>();
#endif
  hooks.MODT();
  relax_t();
  solve_equation(ISOLT, 2, 2, NIM1, NJM1, T, LITERT, SWTOLT);
}

FLOWDESK_REAL_END
}  // namespace flowdesk
