// Node velocities from the staggered faces.  The weights follow the node
// positions, not the face midpoints, so on a stretched grid the node value
// leans toward the nearer face as the program has always taken it.
#include "solver/node_velocity.h"

#include "solver/store.h"

namespace flowdesk {

float FX(int I) { return (X(I) - X(I - 1)) / (X(I + 1) - X(I - 1)); }
float FY(int J) { return (Y(J) - Y(J - 1)) / (Y(J + 1) - Y(J - 1)); }

float UP(int I, int J) {
  const float fx = FX(I);
  return (1.0f - fx) * U(I, J) + fx * U(I + 1, J);
}

float VP(int I, int J) {
  const float fy = FY(J);
  return (1.0f - fy) * V(I, J) + fy * V(I, J + 1);
}

}  // namespace flowdesk
