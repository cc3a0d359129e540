// Plugs the tube problem into the general solver: its boundary, property and
// initial-field routines go into the hook table the equation builders and
// the iteration control call through.
#include "problem/tube.h"
#include "problem/diverge.h"
#include "problem/probfile.h"
#include "solver/hooks.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

void install_tube_problem() {
  hooks.MODU = MODU;
  hooks.MODV = MODV;
  hooks.MODP = MODP;
  hooks.MODT = MODT;
  hooks.PROPS = PROPS;
  hooks.INIT = INIT;
  hooks.value_place = [](std::string_view name) { return prob_place(name); };
  hooks.divergence_advice = [] { return divergence_causes(); };
}

FLOWDESK_REAL_END
}  // namespace flowdesk
