// What to try after a divergence: the causes that fit the current case,
// worded by the problem (its settings, its limits, where the user changes
// them), for the message the iteration control prints when a run diverges.
#pragma once

#include <string>

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// One or more sentences: "Likely cause: ..." with the causes that fit, or
// the general advice to lower the relaxation factors.
std::string divergence_causes();

FLOWDESK_REAL_END
}  // namespace flowdesk
