// The four node generators.  GRID2 is the one the problem file uses: its first
// spacing is chosen so that the interval end lies half a spacing beyond the
// last node, which makes the mirrored boundary nodes continue the progression.
// All arithmetic is single precision, in the order the formulas are written.
#include "solver/grid.h"

#include <cmath>

#include "common/powers.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

// Nothing is placed for an empty range or one that leaves the array: the
// problem file is checked before it gets here, so this only guards callers
// that pass nonsense (N = 0 would otherwise divide by zero).
bool range_fits(int NDIM, int I1, int I2) {
  return I1 >= 1 && I2 >= I1 && I2 <= NDIM && I2 <= max_nodes;
}

Real clip(Real value, Real lo, Real hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

}  // namespace

void GRID1(GridArray& XNODE, int NDIM, Real XS, Real XL, int I1, int I2) {
  if (!range_fits(NDIM, I1, I2)) return;
  int N = I2 - I1 + 1;
  Real D = XL / static_cast<Real>(N);
  XNODE(I1) = XS + Real(0.5) * D;
  for (int I = I1 + 1; I <= I2; ++I) XNODE(I) = XNODE(I - 1) + D;
}

void GRID2(GridArray& XNODE, int NDIM, Real XS, Real XL, int I1, int I2, Real& F) {
  F = clip(F, Real(0.1), Real(5.0));
  if (!range_fits(NDIM, I1, I2)) return;
  int N = I2 - I1 + 1;
  Real D = XL / static_cast<Real>(N);
  // Sum of the N spacings plus the two half spacings at the ends equals XL.
  if (F != Real(1.0))
    D = Real(2.0) * XL * (Real(1.0) - F) /
        (Real(1.0) + F - int_power(F, N, "the grid expansion factor") -
         int_power(F, N + 1, "the grid expansion factor"));
  XNODE(I1) = XS + Real(0.5) * D;
  D = F * D;
  for (int I = I1 + 1; I <= I2; ++I) {
    XNODE(I) = XNODE(I - 1) + D;
    D = F * D;
  }
}

void GRID3(GridArray& XNODE, int NDIM, Real XS, Real XL, int I1, int I2, Real& BETA) {
  // 1 + 2^-20: close enough to 1 for strong crowding, far enough for a
  // finite (BETA+1)/(BETA-1) in single precision.
  BETA = clip(BETA, Real(1.0) + Real(0x1p-20), Real(10.0));
  if (!range_fits(NDIM, I1, I2)) return;
  int N = I2 - I1 + 1;
  for (int K = 1; K <= N; ++K) {
    Real ETA = static_cast<Real>(K) / static_cast<Real>(N + 1);
    Real Q = real_power((BETA + Real(1.0)) / (BETA - Real(1.0)), Real(2.0) * ETA - Real(1.0),
                         "the grid clustering factor");
    XNODE(I1 + K - 1) = XS + Real(0.5) * XL * ((Real(1.0) + BETA) * Q - BETA + Real(1.0)) / (Real(1.0) + Q);
  }
}

void GRID4(GridArray& XNODE, int NDIM, Real XS, Real XL, Real D, int I1, int I2, Real& TAU) {
  TAU = clip(TAU, Real(1.0E-6), Real(25.0));
  if (!range_fits(NDIM, I1, I2)) return;
  int N = I2 - I1 + 1;
  Real B = (Real(1.0) / (Real(2.0) * TAU)) * std::log((Real(1.0) + (std::exp(TAU) - Real(1.0)) * D / XL) /
                                             (Real(1.0) + (std::exp(-TAU) - Real(1.0)) * D / XL));
  for (int K = 1; K <= N; ++K) {
    Real ETA = static_cast<Real>(K) / static_cast<Real>(N + 1);
    XNODE(I1 + K - 1) = XS + D * (Real(1.0) + std::sinh(TAU * (ETA - B)) / std::sinh(TAU * B));
  }
}

FLOWDESK_REAL_END
}  // namespace flowdesk
