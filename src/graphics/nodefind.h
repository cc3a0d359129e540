// The grid node nearest to a point of the flow domain, for the corners of the
// zoom window.
#pragma once

namespace flowdesk {

// i, j: the interior node nearest to (x, y) (the last one scanned among equals);
// mode 1 then steps one node down-left and mode 2 one node up-right, never
// leaving the interior.  Unchanged when the grid has no interior node.
void NODEFIND(float x, float y, int& i, int& j, int mode);

}  // namespace flowdesk
