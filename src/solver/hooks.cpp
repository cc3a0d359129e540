// The one table of upward calls; empty until the shell or a test fills it.
#include "solver/hooks.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN
SolverHooks hooks;
FLOWDESK_REAL_END
}  // namespace flowdesk
