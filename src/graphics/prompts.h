// The questions a plot asks in the input window before it draws, put
// through the shell's prompt routines.  An empty hook keeps the value as it
// is, which is the default answer: the batch plot files and the tests draw
// that way.
#pragma once

#include <string_view>

namespace flowdesk {

struct PlotPrompts {
  // A line of text in the input window (the contour plot writes an empty one).
  void (*input_line)(std::string_view line) = nullptr;
  // Yes/no with the current value as default.
  void (*LDEFLT)(std::string_view prompt, bool& value) = nullptr;
  // An integer within lo..hi with the current value as default.
  void (*IDEFLT)(std::string_view prompt, int& value, int lo, int hi) = nullptr;
};

extern PlotPrompts plot_prompts;

}  // namespace flowdesk
