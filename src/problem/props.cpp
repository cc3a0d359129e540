// Power-law viscosity: VIS = K*G^(n-1) from the shear rate G of the local
// velocity field, interpolated to the scalar node from the staggered U and V.
// The update is under-relaxed with URFVIS because the viscosity and the
// velocity field feed each other and a full update can oscillate for n < 1.
// PROPS takes the shear rates a row at a time (vector arithmetic, the same
// numbers) and then the power node by node.
#include <cmath>

#include "common/powers.h"
#include "common/vector_clones.h"
#include "problem/tube.h"
#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

// The shear rate of node (I, J); WALL_ROW for the row next to the wall.
// Always inlined, so that a row of them becomes one vector loop.
template <bool WALL_ROW>
[[gnu::always_inline]] inline Real shear_rate(int I, int J) {
  Real FX = (X(I) - X(I - 1)) / (X(I + 1) - X(I - 1));
  Real FY = (Y(J) - Y(J - 1)) / (Y(J + 1) - Y(J - 1));

  // U at the node and at its radial neighbours; next to the wall the north
  // value is the no-slip zero, which gives the wall row its shear.
  Real UP = (Real(1.0) - FX) * U(I, J) + FX * U(I + 1, J);
  Real UN = Real(0.0);
  if constexpr (!WALL_ROW)
    UN = (Real(1.0) - FY) * UP + FY * ((Real(1.0) - FX) * U(I, J + 1) + FX * U(I + 1, J + 1));
  Real US = (Real(1.0) - FY) * ((Real(1.0) - FX) * U(I, J - 1) + FX * U(I + 1, J - 1)) + FY * UP;

  // V at the node and at its axial neighbours.
  Real VP = (Real(1.0) - FY) * V(I, J) + FY * V(I, J + 1);
  Real VE = (Real(1.0) - FX) * VP + FX * ((Real(1.0) - FY) * V(I + 1, J) + FY * V(I + 1, J + 1));
  Real VW = (Real(1.0) - FX) * ((Real(1.0) - FY) * V(I - 1, J) + FY * V(I - 1, J + 1)) + FX * VP;

  Real DY = YV(J + 1) - YV(J);
  Real DX = XU(I + 1) - XU(I);
  Real DUDR = (UN - US) / DY;
  Real DVDR = (V(I, J + 1) - V(I, J)) / DY;
  Real DUDX = (U(I + 1, J) - U(I, J)) / DX;
  Real DVDX = (VE - VW) / DX;

  // The hoop strain VP/r counts whatever the geometry flag says.
  Real HOOP = VP / Y(J);
  Real SHEAR = DVDX + DUDR;
  Real G2 = Real(2.0) * (DVDR * DVDR + HOOP * HOOP + DUDX * DUDX) + SHEAR * SHEAR;
  return std::sqrt(G2);
}

// At rest the power law has no value for n < 1; the node keeps its own.
// A Newtonian fluid (n = 1) has G^0 = 1 exactly, the very value the power
// gives, so the power is not taken for it.
inline Real power_law(Real G, int I, int J) {
  if (!(G > Real(0.0))) return VIS(I, J);
  const Real EXPONENT = POWN - Real(1.0);
  if (EXPONENT == Real(0.0)) return CONSK * Real(1.0);
  return CONSK * real_power(G, EXPONENT, "the power-law viscosity");
}

// The shear rates of one row, independent nodes with I fastest.
template <bool WALL_ROW>
FLOWDESK_VECTOR_CLONES void row_shear_rates(int J, Real* G) {
  FLOWDESK_INDEPENDENT_NODES
  for (int I = 2; I <= NIM1; ++I) G[I] = shear_rate<WALL_ROW>(I, J);
}

}  // namespace

void PLVIS(Real& VISL, int I, int J) {
  const Real G = J == NJM1 ? shear_rate<true>(I, J) : shear_rate<false>(I, J);
  VISL = power_law(G, I, J);
}

// PLVIS reads only velocities and the node's own viscosity, so the visiting
// order does not change the result: rows, with I fastest.
void PROPS() {
  Real G[max_nodes + 1];
  for (int J = 2; J <= NJM1; ++J) {
    if (J == NJM1)
      row_shear_rates<true>(J, G);
    else
      row_shear_rates<false>(J, G);
    for (int I = 2; I <= NIM1; ++I) {
      const Real VISL = power_law(G[I], I, J);
      VIS(I, J) = URFVIS * VISL + (Real(1.0) - URFVIS) * VIS(I, J);
    }
  }
}

FLOWDESK_REAL_END
}  // namespace flowdesk
