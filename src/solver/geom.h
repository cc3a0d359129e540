// Cell geometry of the staggered grid: from the scalar nodes X(1..NI) and
// Y(1..NJ), mirror nodes included, GEOM derives the U and V node positions,
// the radius factors, node-to-node distances and the cell widths of the
// scalar, U and V grids.  It writes only the grid group.
#pragma once

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

void GEOM();

FLOWDESK_REAL_END
}  // namespace flowdesk
