// Cell geometry of the staggered grid: from the scalar nodes X(1..NI) and
// Y(1..NJ), mirror nodes included, GEOM derives the U and V node positions,
// the radius factors, node-to-node distances and the cell widths of the
// scalar, U and V grids.  It writes only the grid group.
#pragma once

namespace flowdesk {

void GEOM();

}  // namespace flowdesk
