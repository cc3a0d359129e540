// Fuzz target of the flow-field reader: any bytes, restored into a steady and
// into a time-marching case, are either refused with an InputError naming the
// file while every field and counter stays as it was, or restored into node
// counts the store holds, with finite values and the counters moved on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/errors.h"
#include "files/flowfield.h"
#include "fuzz_support.h"
#include "solver/store.h"

using namespace flowdesk;

namespace {

constexpr int maxit_before = 100, nstep_before = 5;
Field* const restored[] = {&U, &V, &P, &T, &VIS, &DEN, &GAMT};

// The user's calculation before the restore is tried: a 6 x 5 case with a
// recognisable value in every field.
void current_case(bool steady) {
  STEADY = steady;
  NI = 6;
  NJ = 5;
  MAXIT = maxit_before;
  NSTEP = nstep_before;
  NITER = ITSTEP = 7;
  TIME = 0.25f;
  NEWRUN = true;
  REINIT = false;
  float value = 1.0f;
  for (Field* f : restored) {
    for (float& x : f->v) x = value;
    value += 1.0f;
  }
}

bool store_as_before() {
  float value = 1.0f;
  for (Field* f : restored) {
    for (float x : f->v)
      if (x != value) return false;
    value += 1.0f;
  }
  return NI == 6 && NJ == 5 && MAXIT == maxit_before && NSTEP == nstep_before && NITER == 7 &&
         ITSTEP == 7 && TIME == 0.25f && NEWRUN && !REINIT;
}

void require_restored(bool steady) {
  using fuzz::require;
  require(NI >= 3 && NI <= max_nodes && NJ >= 3 && NJ <= max_nodes,
          "the restored node counts fit the store");
  require(REINIT && !NEWRUN, "a restore marks the run as a continuation");
  if (steady)
    require(NITER >= 0 && MAXIT == maxit_before + NITER, "MAXIT moves on by NITER");
  else
    require(ITSTEP >= 0 && NSTEP == nstep_before + ITSTEP && std::isfinite(TIME),
            "NSTEP moves on by ITSTEP and TIME is finite");
  for (Field* f : restored)
    for (int J = 1; J <= NJ; ++J)
      for (int I = 1; I <= NI; ++I) require(std::isfinite((*f)(I, J)), "restored values are finite");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_fp_environment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (bool steady : {true, false}) {
    current_case(steady);
    try {
      INFIELD_from_bytes(std::span<const unsigned char>(data, size), "FUZZ.SAV");
    } catch (const InputError& e) {
      fuzz::require_plain_message(e.what(), "Flow field not read from \"FUZZ.SAV\": ");
      fuzz::require(store_as_before(), "a refused file leaves the store as it was");
      continue;
    }
    require_restored(steady);
  }
  return 0;
}
