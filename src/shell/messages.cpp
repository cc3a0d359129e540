// The grid-limit texts are formed from the one array dimension, so the About
// box and the refusal always agree with what the store can hold.
#include "shell/messages.h"

#include "common/fortran_format.h"
#include "solver/store.h"

namespace flowdesk {

std::string grid_limit_line() {
  return Record()
      .text("Max gridsize : [")
      .I(max_nodes, 3)
      .text(" x ")
      .I(max_nodes, 3)
      .text("]")
      .str();
}

std::vector<std::string> grid_size_message() {
  const bool wide = NI > max_nodes, tall = NJ > max_nodes;
  if (!wide && !tall) return {};
  std::string first = wide && tall ? "Grid points in X and Y are larger than MAX allowed."
                      : wide       ? "Grid points in X is larger than MAX allowed."
                                   : "Grid points in Y is larger than MAX allowed.";
  return {first, "Edit PROB.INP to fix this and re-run FLOWDSK.", grid_limit_line()};
}

}  // namespace flowdesk
