// Power-law viscosity: VIS = K*G^(n-1) from the shear rate G of the local
// velocity field, interpolated to the scalar node from the staggered U and V.
// The update is under-relaxed with URFVIS because the viscosity and the
// velocity field feed each other and a full update can oscillate for n < 1.
#include <cmath>

#include "common/powers.h"
#include "problem/tube.h"
#include "solver/store.h"

namespace flowdesk {

void PLVIS(float& VISL, int I, int J) {
  float FX = (X(I) - X(I - 1)) / (X(I + 1) - X(I - 1));
  float FY = (Y(J) - Y(J - 1)) / (Y(J + 1) - Y(J - 1));

  // U at the node and at its radial neighbours; next to the wall the north
  // value is the no-slip zero, which gives the wall row its shear.
  float UP = (1.0f - FX) * U(I, J) + FX * U(I + 1, J);
  float UN = 0.0f;
  if (J != NJM1) UN = (1.0f - FY) * UP + FY * ((1.0f - FX) * U(I, J + 1) + FX * U(I + 1, J + 1));
  float US = (1.0f - FY) * ((1.0f - FX) * U(I, J - 1) + FX * U(I + 1, J - 1)) + FY * UP;

  // V at the node and at its axial neighbours.
  float VP = (1.0f - FY) * V(I, J) + FY * V(I, J + 1);
  float VE = (1.0f - FX) * VP + FX * ((1.0f - FY) * V(I + 1, J) + FY * V(I + 1, J + 1));
  float VW = (1.0f - FX) * ((1.0f - FY) * V(I - 1, J) + FY * V(I - 1, J + 1)) + FX * VP;

  float DY = YV(J + 1) - YV(J);
  float DX = XU(I + 1) - XU(I);
  float DUDR = (UN - US) / DY;
  float DVDR = (V(I, J + 1) - V(I, J)) / DY;
  float DUDX = (U(I + 1, J) - U(I, J)) / DX;
  float DVDX = (VE - VW) / DX;

  // The hoop strain VP/r counts whatever the geometry flag says.
  float HOOP = VP / Y(J);
  float SHEAR = DVDX + DUDR;
  float G2 = 2.0f * (DVDR * DVDR + HOOP * HOOP + DUDX * DUDX) + SHEAR * SHEAR;
  float G = std::sqrt(G2);

  // At rest the power law has no value for n < 1; the node keeps its own.
  if (G > 0.0f) VISL = CONSK * real_power(G, POWN - 1.0f, "the power-law viscosity");
  else VISL = VIS(I, J);
}

void PROPS() {
  for (int I = 2; I <= NIM1; ++I)
    for (int J = 2; J <= NJM1; ++J) {
      float VISL = 0.0f;
      PLVIS(VISL, I, J);
      VIS(I, J) = URFVIS * VISL + (1.0f - URFVIS) * VIS(I, J);
    }
}

}  // namespace flowdesk
