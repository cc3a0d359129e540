// The velocity vector plot of the current plot window.
#pragma once

namespace flowdesk {

// Arrows at the window's nodes, coloured by speed band, with a legend of the
// bands; Escape while drawing ends the plot at once.
void PLOTVECTR();

}  // namespace flowdesk
