// The one table of upward calls; empty until the shell or a test fills it.
#include "solver/hooks.h"

namespace flowdesk {
SolverHooks hooks;
}  // namespace flowdesk
