// The plots' prompt hooks, empty until the shell lends its prompt routines.
#include "graphics/prompts.h"

namespace flowdesk {

PlotPrompts plot_prompts;

}  // namespace flowdesk
