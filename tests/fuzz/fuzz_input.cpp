// Fuzz target of the problem-file reader: any text is either refused with an
// InputError naming the file (and the store left alone), or read into a case
// the rest of the program can use -- nodes inside the grid, print intervals
// it may divide by, finite node coordinates and Reynolds number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "fuzz_support.h"
#include "problem/input.h"
#include "solver/store.h"

using namespace flowdesk;

namespace {

void require_usable_case() {
  using fuzz::require;
  require(NI >= 3 && NJ >= 3, "NI and NJ are at least 3");
  require(IPREF >= 2 && IPREF <= NI - 1 && JPREF >= 2 && JPREF <= NJ - 1,
          "the fixed-pressure node is inside the grid");
  require(IMON >= 2 && IMON <= NI - 1 && JMON >= 2 && JMON <= NJ - 1,
          "the monitoring node is inside the grid");
  require(NITPRI >= 1 && NSTPRI >= 1, "the print intervals are at least 1");
  require(STEADY || DT > 0.0f, "a time-marching case has a positive time step");
  require(XLTUBE > 0.0f && RTUBE > 0.0f, "the tube has a length and a radius");
  require(std::isfinite(REYN), "the Reynolds number is finite");
  if (grid_fits()) {
    for (int I = 1; I <= NI; ++I) require(std::isfinite(X(I)), "the axial nodes are finite");
    for (int J = 1; J <= NJ; ++J) require(std::isfinite(Y(J)), "the radial nodes are finite");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_fp_environment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int ni_before = NI;
  try {
    INPUT_from_text(text, "PROB.INP");
  } catch (const InputError& e) {
    fuzz::require_plain_message(e.what(), "PROB.INP");
    fuzz::require(NI == ni_before, "a refused file leaves the store alone");
    return 0;
  }
  require_usable_case();
  return 0;
}
