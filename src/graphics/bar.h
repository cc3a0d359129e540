// The two drawing aids of the problem sketch: a rectangle with optional
// hatching (the tube wall) and a dashed line (the symmetry axis).
#pragma once

namespace flowdesk {

// Rectangle from (x0, y0) along the angle (degrees) for length l and across
// it for width w; the first h of the width hatched in pattern 2 (parallel to
// one diagonal), 3 (the other) or 4 (both) with about `density` lines per
// plot unit of length.
void BAR(float x0, float y0, float angle, float w, float l, float h, int pattern, int density);

// Dashed line from the pen position to (x, y), dashes and gaps of length dash.
void DASHP(float x, float y, float dash);

}  // namespace flowdesk
