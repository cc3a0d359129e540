// The velocity at a scalar node, taken from the two faces either side of it
// with the grid's own weights.  The exports, the result files and the vector
// plot all read it from here, so they show the same numbers at every node.
#pragma once

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// Weight of the east face at node I and of the north face at node J:
// FX = (X(I)-X(I-1))/(X(I+1)-X(I-1)), FY likewise in Y.  Interior nodes only
// (2 <= I <= NI-1, 2 <= J <= NJ-1); a mirror node has a face on one side.
Real FX(int I);
Real FY(int J);

// UP = (1-FX)*U(I,J) + FX*U(I+1,J) and VP = (1-FY)*V(I,J) + FY*V(I,J+1),
// at an interior node.
Real UP(int I, int J);
Real VP(int I, int J);

FLOWDESK_REAL_END
}  // namespace flowdesk
