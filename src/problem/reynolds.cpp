// The generalised Reynolds number of a power-law fluid in a tube, and its
// inverse: the consistency index that gives a chosen Reynolds number, so a
// study of n can keep the flow regime fixed.
#include <cmath>

#include "common/errors.h"
#include "common/powers.h"
#include "problem/input.h"
#include "problem/quietfp.h"

namespace flowdesk {

namespace {

// The parts of REYN = DENSIT*UIN^(2-n)*D^n / (K*8^(n-1)*((3n+1)/(4n))^n)
// that do not hold K: the numerator, and the two powers of the denominator.
struct Parts {
  float top, eight, shape;
};

Parts parts(float density, float velocity, float radius, float n) {
  const float D = 2.0f * radius;
  const float a = real_power(velocity, 2.0f - n, "UIN^(2-POWN) in the Reynolds number");
  const float b = real_power(D, n, "(2*RTUBE)^POWN in the Reynolds number");
  const float c = real_power(8.0f, n - 1.0f, "8^(POWN-1) in the Reynolds number");
  const float d = real_power((3.0f * n + 1.0f) / (4.0f * n), n,
                             "((3*POWN+1)/(4*POWN))^POWN in the Reynolds number");
  return {density * a * b, c, d};
}

// The formula's own order, one single-precision rounding after each
// operation from left to right: (K*8^(n-1))*shape.  Grouping the two
// powers first, K*(8^(n-1)*shape), rounds differently and moves the last
// digit that RES_VEL.DAT prints (72.6394 for 72.6395 at n = 0.93, K = 0.1565).
float from_parts(const Parts& p, float consk) { return p.top / (consk * p.eight * p.shape); }

}  // namespace

bool is_reynolds_name(std::string_view name) {
  return name.size() == 2 && (name[0] == 'R' || name[0] == 'r') && (name[1] == 'E' || name[1] == 'e');
}

// An index so large that 3n+1 overflows leaves the shape factor's base
// inf/inf, a power without a real value: the number is beyond single
// precision like any other overflow, and the reader says so by line.
float reynolds_number(float density, float velocity, float radius, float consk, float n) {
  QuietFp quiet;
  try {
    const float re = from_parts(parts(density, velocity, radius, n), consk);
    return quiet.troubled() ? INFINITY : re;
  } catch (const NumericError&) {
    return INFINITY;
  }
}

// K = top/(re*eight*shape) in double, then the single-precision neighbour whose
// Reynolds number, computed as the reader computes it, comes nearest re.
float consk_for_reynolds(float re, float density, float velocity, float radius, float n) {
  QuietFp quiet;
  Parts p{};
  try {
    p = parts(density, velocity, radius, n);
  } catch (const NumericError&) {
    return NAN;
  }
  const double exact = static_cast<double>(p.top) /
                       (static_cast<double>(re) * static_cast<double>(p.eight) *
                        static_cast<double>(p.shape));
  float best = static_cast<float>(exact);
  if (!std::isfinite(best) || best <= 0.0f || quiet.troubled()) return NAN;
  float K = best;
  for (int step = 0; step < 4; ++step) K = std::nextafter(K, 0.0f);
  for (int step = 0; step < 9; ++step, K = std::nextafter(K, INFINITY))
    if (std::fabs(from_parts(p, K) - re) < std::fabs(from_parts(p, best) - re)) best = K;
  return quiet.troubled() ? NAN : best;
}

}  // namespace flowdesk
