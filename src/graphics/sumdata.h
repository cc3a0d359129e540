// The sketch of the tube-flow case for the Problem menu.
#pragma once

#include <string>

namespace flowdesk {

// Grid, inlet, outlet, dashed axis, hatched wall, the monitoring and
// fixed-pressure nodes, and the case data as text; waits for a key.
void SUMDATA();

// A number as the sketch prints it: eight characters, two decimals, a 0
// before the point (0.15E+01).
std::string sketch_number(float v);

}  // namespace flowdesk
