// Boundary conditions of the tube: the hooks run after an equation builder
// has formed the neighbour coefficients and sources and before it forms AP.
// The wall and the axis cut a link (and add the wall shear as an implicit
// source); the outlet takes the upstream profile shifted to carry FLOWIN.
#include "problem/tube.h"
#include "solver/store.h"

namespace flowdesk {

void MODU() {
  // Wall: U is zero on the wall itself, half a cell beyond the last row of
  // nodes, so the shear VIS*U/DYN acts on the wall face as an implicit source.
  float DYN = YV(NJ) - Y(NJM1);
  for (int I = 3; I <= NIM1; ++I) {
    SP(I, NJM1) = SP(I, NJM1) - VIS(I, NJM1) / DYN * SEWU(I) * RV(NJ);
    AN(I, NJM1) = 0.0f;
  }

  // Axis: zero gradient across it.
  for (int I = 1; I <= NI; ++I) {
    U(I, 1) = U(I, 2);
    AS(I, 2) = 0.0f;
  }

  // Outlet: shift the upstream profile uniformly instead of scaling it, so
  // the flow keeps its own shape and only the mass balance is imposed.
  float AT = 0.0f, FLOW = 0.0f;
  for (int J = 2; J <= NJM1; ++J) {
    float A = 0.5f * (DEN(NIM1, J) + DEN(NIM1 - 1, J)) * R(J) * SNS(J);
    AT = AT + A;
    FLOW = FLOW + A * U(NIM1, J);
  }
  float UINC = (FLOWIN - FLOW) / AT;
  for (int J = 2; J <= NJM1; ++J) U(NI, J) = U(NIM1, J) + UINC;
}

void MODV() {
  // The radial velocity is zero on the wall face J = NJ and the axis face J = 2.
  for (int I = 2; I <= NIM1; ++I) AN(I, NJM1) = 0.0f;
  for (int I = 2; I <= NIM1; ++I) AS(I, 3) = 0.0f;
}

void MODP() {}

void MODT() {}

}  // namespace flowdesk
