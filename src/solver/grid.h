// Node placement along one coordinate direction.  Each generator fills
// XNODE(I1..I2) with node positions inside [XS, XS+XL]; the caller adds the
// mirror nodes outside the interval and GEOM derives faces and cell sizes.
// The shape parameter is taken by reference: its clip reaches the caller.
#pragma once

#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// Uniform: cells of width XL/N, the first node half a cell from XS.
void GRID1(GridArray& XNODE, int NDIM, Real XS, Real XL, int I1, int I2);

// Geometric expansion: each spacing is F times the one before, and the ends
// of the interval fall half-way between the end nodes and their mirrors.
// F is clipped to 0.1..5.
void GRID2(GridArray& XNODE, int NDIM, Real XS, Real XL, int I1, int I2, Real& F);

// Clustering towards both ends, stronger as BETA nears 1.
// BETA is clipped to (1 + 2^-20)..10.
void GRID3(GridArray& XNODE, int NDIM, Real XS, Real XL, int I1, int I2, Real& BETA);

// Clustering about XS + D, stronger for larger TAU.  TAU is clipped to 1e-6..25.
void GRID4(GridArray& XNODE, int NDIM, Real XS, Real XL, Real D, int I1, int I2, Real& TAU);

FLOWDESK_REAL_END
}  // namespace flowdesk
