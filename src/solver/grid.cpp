// The four node generators.  GRID2 is the one the problem file uses: its first
// spacing is chosen so that the interval end lies half a spacing beyond the
// last node, which makes the mirrored boundary nodes continue the progression.
// All arithmetic is single precision, in the order the formulas are written.
#include "solver/grid.h"

#include <cmath>

#include "common/powers.h"

namespace flowdesk {

namespace {

// Nothing is placed for an empty range or one that leaves the array: the
// problem file is checked before it gets here, so this only guards callers
// that pass nonsense (N = 0 would otherwise divide by zero).
bool range_fits(int NDIM, int I1, int I2) {
  return I1 >= 1 && I2 >= I1 && I2 <= NDIM && I2 <= max_nodes;
}

float clip(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

}  // namespace

void GRID1(GridArray& XNODE, int NDIM, float XS, float XL, int I1, int I2) {
  if (!range_fits(NDIM, I1, I2)) return;
  int N = I2 - I1 + 1;
  float D = XL / static_cast<float>(N);
  XNODE(I1) = XS + 0.5f * D;
  for (int I = I1 + 1; I <= I2; ++I) XNODE(I) = XNODE(I - 1) + D;
}

void GRID2(GridArray& XNODE, int NDIM, float XS, float XL, int I1, int I2, float& F) {
  F = clip(F, 0.1f, 5.0f);
  if (!range_fits(NDIM, I1, I2)) return;
  int N = I2 - I1 + 1;
  float D = XL / static_cast<float>(N);
  // Sum of the N spacings plus the two half spacings at the ends equals XL.
  if (F != 1.0f)
    D = 2.0f * XL * (1.0f - F) /
        (1.0f + F - int_power(F, N, "the grid expansion factor") -
         int_power(F, N + 1, "the grid expansion factor"));
  XNODE(I1) = XS + 0.5f * D;
  D = F * D;
  for (int I = I1 + 1; I <= I2; ++I) {
    XNODE(I) = XNODE(I - 1) + D;
    D = F * D;
  }
}

void GRID3(GridArray& XNODE, int NDIM, float XS, float XL, int I1, int I2, float& BETA) {
  // 1 + 2^-20: close enough to 1 for strong crowding, far enough for a
  // finite (BETA+1)/(BETA-1) in single precision.
  BETA = clip(BETA, 1.0f + 0x1p-20f, 10.0f);
  if (!range_fits(NDIM, I1, I2)) return;
  int N = I2 - I1 + 1;
  for (int K = 1; K <= N; ++K) {
    float ETA = static_cast<float>(K) / static_cast<float>(N + 1);
    float Q = real_power((BETA + 1.0f) / (BETA - 1.0f), 2.0f * ETA - 1.0f,
                         "the grid clustering factor");
    XNODE(I1 + K - 1) = XS + 0.5f * XL * ((1.0f + BETA) * Q - BETA + 1.0f) / (1.0f + Q);
  }
}

void GRID4(GridArray& XNODE, int NDIM, float XS, float XL, float D, int I1, int I2, float& TAU) {
  TAU = clip(TAU, 1.0E-6f, 25.0f);
  if (!range_fits(NDIM, I1, I2)) return;
  int N = I2 - I1 + 1;
  float B = (1.0f / (2.0f * TAU)) * std::log((1.0f + (std::exp(TAU) - 1.0f) * D / XL) /
                                             (1.0f + (std::exp(-TAU) - 1.0f) * D / XL));
  for (int K = 1; K <= N; ++K) {
    float ETA = static_cast<float>(K) / static_cast<float>(N + 1);
    XNODE(I1 + K - 1) = XS + D * (1.0f + std::sinh(TAU * (ETA - B)) / std::sinh(TAU * B));
  }
}

}  // namespace flowdesk
