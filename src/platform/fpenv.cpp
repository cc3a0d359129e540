// Flush-to-zero and denormals-are-zero are bits of the SSE control register;
// traps are glibc's feenableexcept.
#include "platform/fpenv.h"

#include <cfenv>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace flowdesk {

void set_underflow_to_zero() {
#if defined(__SSE__)
  _mm_setcsr(_mm_getcsr() | 0x8040u);  // FTZ (bit 15) and DAZ (bit 6)
#endif
}

void set_fp_traps(bool on) {
  const int traps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  std::feclearexcept(FE_ALL_EXCEPT);
  if (on)
    feenableexcept(traps);
  else
    fedisableexcept(traps);
}

}  // namespace flowdesk
