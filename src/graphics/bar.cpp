// BAR draws the outline, the line that bounds the hatched part, then the
// hatching as a family of closed walks B-C-D-E whose legs are drawn or
// skipped by pattern, so one loop serves both diagonals.  DASHP cuts the
// line into equal steps of the dash length, drawing every other one.
#include "graphics/bar.h"

#include "platform/plot.h"

namespace flowdesk {

namespace {

struct Pt {
  float x, y;
};

Pt along(Pt p, float t, float c, float s) { return {p.x + t * c, p.y + t * s}; }
// Across the bar: the width direction is (-s, c).
Pt across(Pt p, float t, float c, float s) { return {p.x - t * s, p.y + t * c}; }

void go(Pt p, bool draw) { PLOTPEN(p.x, p.y, draw ? 2 : 3); }

}  // namespace

void BAR(float x0, float y0, float angle, float w, float l, float h, int pattern, int density) {
  float c, s;
  COSSIN(angle, c, s);
  const Pt P1{x0, y0};
  const Pt P2 = across(P1, w, c, s), P3 = along(P2, l, c, s), P4 = along(P1, l, c, s);
  go(P1, false);
  go(P2, true);
  go(P3, true);
  go(P4, true);
  go(P1, true);
  if (h <= 0 || h > w) return;
  const Pt Q1 = across(P1, h, c, s), Q2 = along(Q1, l, c, s);
  if (h != w) {
    go(Q2, false);
    go(Q1, true);
  }
  const bool first = pattern == 2 || pattern == 4, second = pattern == 3 || pattern == 4;
  if (!first && !second) return;
  const float lines = l * static_cast<float>(density);
  if (!(lines >= 1)) return;
  int n = lines > 1.0e5f ? 100000 : static_cast<int>(lines);
  if (n == 1) n = 2;
  const float dl = l / static_cast<float>(n), dh = h / static_cast<float>(n);
  for (int k = 0; k <= n; ++k) {
    const float kf = static_cast<float>(k);
    const Pt B = along(P1, kf * dl, c, s);
    const Pt C = across(Q2, -kf * dh, c, s);
    const Pt D = along(Q2, -kf * dl, c, s);
    const Pt E = across(P1, kf * dh, c, s);
    go(B, false);
    go(C, first);
    go(D, second);
    go(E, first);
    go(B, second);
  }
}

void DASHP(float x, float y, float dash) {
  float xc, yc, factor;
  PLOTWHERE(xc, yc, factor);
  const float r = VECLEN(x - xc, y - yc);
  // A dash too short to see (or none at all) would take forever to walk:
  // draw solid instead.
  if (r < 0.05f || !(dash > 1.0e-4f * r)) {
    PLOTPEN(x, y, 2);
    return;
  }
  float f = dash / r;
  if (f > 0.5f) f = 0.5f;
  const float stepx = (x - xc) * f, stepy = (y - yc) * f;
  const int n = static_cast<int>(1.0f / f);
  for (int k = 1; k <= n; ++k) {
    xc += stepx;
    yc += stepy;
    PLOTPEN(xc, yc, k % 2 == 1 ? 2 : 3);
  }
  PLOTPEN(x, y, n % 2 == 0 ? 2 : 3);
}

}  // namespace flowdesk
