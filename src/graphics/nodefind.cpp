// NODEFIND: a plain scan of the interior nodes for the smallest distance,
// measured in double precision so that nearly equal distances on a fine
// grid are told apart; "smaller than or equal" lets the last of equally near
// nodes win.  The window corners step outward one node so that the zoom
// window still contains the point the user typed.
#include "graphics/nodefind.h"

#include <algorithm>
#include <cmath>

#include "solver/store.h"

namespace flowdesk {

void NODEFIND(float x, float y, int& i, int& j, int mode) {
  double best = 1.0E30;
  int bi = 0, bj = 0;
  for (int I = 2; I <= NI - 1; ++I) {
    for (int J = 2; J <= NJ - 1; ++J) {
      const double ex = static_cast<double>(x) - static_cast<double>(X(I));
      const double ey = static_cast<double>(y) - static_cast<double>(Y(J));
      const double d = std::sqrt(ex * ex + ey * ey);
      if (d <= best) {
        best = d;
        bi = I;
        bj = J;
      }
    }
  }
  if (bi == 0) return;
  if (mode == 1) {
    bi = std::max(2, bi - 1);
    bj = std::max(2, bj - 1);
  } else if (mode == 2) {
    bi = std::min(bi + 1, NI - 1);
    bj = std::min(bj + 1, NJ - 1);
  }
  i = bi;
  j = bj;
}

}  // namespace flowdesk
