// The solver's few calls upward: the problem's boundary, property and output
// routines, the calculation window, the Escape poll and the flow-field save.
// The shell fills this table at start-up and test fixtures fill it with fakes,
// so the general solver never depends on the tube problem or on a screen.
#pragma once

#include <string_view>

namespace flowdesk {

struct SolverHooks {
  // Problem hooks: boundary modifications of the four equations, properties,
  // initial fields, result output at stages 1..4.
  void (*MODU)() = nullptr;
  void (*MODV)() = nullptr;
  void (*MODP)() = nullptr;
  void (*MODT)() = nullptr;
  void (*PROPS)() = nullptr;
  void (*INIT)() = nullptr;
  void (*USROUT)(int stage) = nullptr;

  // The calculation window: emptied at the start of a call, then one record
  // at a time with Fortran carriage control in its first character.
  void (*clear_calc_window)() = nullptr;
  void (*calc_window_line)(std::string_view record) = nullptr;

  // True only if a key is waiting and it is Escape; removes any waiting key.
  bool (*escape_hit)() = nullptr;

  // Save the calculation state to OUTFIL at the end of a run.
  void (*OUTFIELD)() = nullptr;
};

extern SolverHooks hooks;

// Call a hook if it is set (a test may leave some empty).
inline void call(void (*hook)()) {
  if (hook) hook();
}

}  // namespace flowdesk
