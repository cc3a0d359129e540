// Node velocities from the staggered faces.  The weights follow the node
// positions, not the face midpoints, so on a stretched grid the node value
// leans toward the nearer face as the program has always taken it.
#include "solver/node_velocity.h"

#include "solver/store.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

Real FX(int I) { return (X(I) - X(I - 1)) / (X(I + 1) - X(I - 1)); }
Real FY(int J) { return (Y(J) - Y(J - 1)) / (Y(J + 1) - Y(J - 1)); }

Real UP(int I, int J) {
  const Real fx = FX(I);
  return (Real(1.0) - fx) * U(I, J) + fx * U(I + 1, J);
}

Real VP(int I, int J) {
  const Real fy = FY(J);
  return (Real(1.0) - fy) * V(I, J) + fy * V(I, J + 1);
}

FLOWDESK_REAL_END
}  // namespace flowdesk
