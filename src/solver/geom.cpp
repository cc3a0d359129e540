// GEOM, step by step.  The end entries that no cell uses are set to zero on
// purpose: an equation builder that strays onto them then sees a cell of no
// size rather than a stale one.  Areas and volumes are per radian in the
// axisymmetric case (the 2*pi cancels) and per unit depth in the plane case.
#include "solver/geom.h"

#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

void GEOM() {
  // A grid outside 3..48 nodes never reaches a calculation (the problem file
  // and the grid-size check refuse it); do not index past the arrays for it.
  if (NI < 3 || NI > max_nodes || NJ < 3 || NJ > max_nodes) return;
  NIM1 = NI - 1;
  NJM1 = NJ - 1;

  // Radius factors: the radial coordinate itself in a tube, 1 in a channel.
  for (int J = 1; J <= NJ; ++J) R(J) = AXISYM ? Y(J) : Real(1.0);

  // Distances between scalar nodes.
  DXPW(1) = Real(0.0);
  DXEP(NI) = Real(0.0);
  for (int I = 1; I <= NIM1; ++I) {
    DXEP(I) = X(I + 1) - X(I);
    DXPW(I + 1) = DXEP(I);
  }
  DYPS(1) = Real(0.0);
  DYNP(NJ) = Real(0.0);
  for (int J = 1; J <= NJM1; ++J) {
    DYNP(J) = Y(J + 1) - Y(J);
    DYPS(J + 1) = DYNP(J);
  }

  // Scalar cells end half-way to each neighbour; the mirror nodes have none.
  SEW(1) = Real(0.0);
  SEW(NI) = Real(0.0);
  for (int I = 2; I <= NIM1; ++I) SEW(I) = Real(0.5) * (DXEP(I) + DXPW(I));
  SNS(1) = Real(0.0);
  SNS(NJ) = Real(0.0);
  for (int J = 2; J <= NJM1; ++J) SNS(J) = Real(0.5) * (DYNP(J) + DYPS(J));

  // U nodes sit on the west faces; XU(2) is the inlet and XU(NI) the outlet.
  XU(1) = Real(0.0);
  for (int I = 2; I <= NI; ++I) XU(I) = Real(0.5) * (X(I) + X(I - 1));
  DXPWU(1) = Real(0.0);
  DXPWU(2) = Real(0.0);
  DXEPU(1) = Real(0.0);
  DXEPU(NI) = Real(0.0);
  for (int I = 2; I <= NIM1; ++I) {
    DXEPU(I) = XU(I + 1) - XU(I);
    DXPWU(I + 1) = DXEPU(I);
  }
  SEWU(1) = Real(0.0);
  SEWU(2) = Real(0.0);
  for (int I = 3; I <= NIM1; ++I) SEWU(I) = Real(0.5) * (DXEPU(I) + DXPWU(I));

  // V nodes sit on the south faces; YV(2) is the axis, YV(NJ) the wall.
  // RCV is the radius factor of the south face of a V cell.
  YV(1) = Real(0.0);
  RV(1) = Real(0.0);
  for (int J = 2; J <= NJ; ++J) {
    YV(J) = Real(0.5) * (Y(J) + Y(J - 1));
    RV(J) = Real(0.5) * (R(J) + R(J - 1));
    RCV(J) = Real(0.5) * (RV(J) + RV(J - 1));
  }
  DYPSV(1) = Real(0.0);
  DYPSV(2) = Real(0.0);
  DYNPV(NJ) = Real(0.0);
  for (int J = 2; J <= NJM1; ++J) {
    DYNPV(J) = YV(J + 1) - YV(J);
    DYPSV(J + 1) = DYNPV(J);
  }
  SNSV(1) = Real(0.0);
  SNSV(2) = Real(0.0);
  SNSV(NJ) = Real(0.0);
  for (int J = 3; J <= NJM1; ++J) SNSV(J) = Real(0.5) * (DYNPV(J) + DYPSV(J));
}

FLOWDESK_REAL_END
}  // namespace flowdesk
