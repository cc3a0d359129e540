// The axes of the newer figures (the theory figures, the residual history,
// the colour maps): ticks at round values only, every label of one axis in
// one number format (0.0 0.2 0.4 ... 2.0, never 0.00 0.200 1.20), and the
// frame ending where the data end (the wall, the outlet, the last
// iteration) rather than at the next tick.  The original plots keep AXES and
// their node-position ticks.
#pragma once

#include <string>
#include <vector>

namespace flowdesk {

// The ticks of lo..hi: the multiples of a step 1, 2, 2.5 or 5 times a power
// of ten (whole, when whole_numbers) that lie in lo..hi, about `wanted` of
// them, and the one format their labels share.
struct AxisTicks {
  std::vector<float> values;
  float step = 0;
  int decimals = 0;   // fixed point with this many decimals ...
  bool exponent = false;  // ... or all in d.dE+xx form
  std::string label(float v) const;
};
AxisTicks round_ticks(float lo, float hi, int wanted, bool whole_numbers = false);

// A frame of width x height at (x0, y0) showing xlo..xhi by ylo..yhi, with
// major ticks and labels at the round values on the left, right and bottom
// edges and four minor ticks in each step; y_ticks false leaves the y axis
// to the caller (a log axis).  Labels are drawn as AXES draws its own, so
// every back end places them alike.
void figure_axes(float x0, float y0, float width, float height, float xlo, float xhi, float ylo,
                 float yhi, bool whole_x = false, bool y_ticks = true);

}  // namespace flowdesk
