// The solver's arithmetic type.  The ordinary program computes in single
// precision; the same solver and tube sources are compiled a second time
// with FLOWDESK_DOUBLE for batch runs in double precision on larger grids,
// and that second copy lives in the inline namespace flowdesk::dual so that
// the two never meet at link time.  A literal is written Real(0.5): in the
// single-precision build it is exactly the float literal 0.5f.
#pragma once

#ifdef FLOWDESK_DOUBLE
#define FLOWDESK_REAL_BEGIN inline namespace dual {
#define FLOWDESK_REAL_END }
#else
#define FLOWDESK_REAL_BEGIN
#define FLOWDESK_REAL_END
#endif

namespace flowdesk {
FLOWDESK_REAL_BEGIN

#ifdef FLOWDESK_DOUBLE
using Real = double;
#else
using Real = float;
#endif

FLOWDESK_REAL_END
}  // namespace flowdesk
