// Real powers go through exp/log semantics only for a > 0; the two special
// cases keep formulas like K*G^(n-1) defined at rest (G = 0 is handled by the
// caller) and for a unit exponent on negative quantities.
#include "common/powers.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/errors.h"

namespace flowdesk {

namespace {
[[noreturn]] void refuse(std::string_view what, float a, float b) {
  char buf[160];
  std::snprintf(buf, sizeof buf, " has no real value: base %g, exponent %g",
                static_cast<double>(a), static_cast<double>(b));
  throw NumericError(std::string(what) + buf);
}
}  // namespace

float real_power(float a, float b, std::string_view what) {
  if (a > 0.0f) return std::pow(a, b);
  if (a == 0.0f && b > 0.0f) return 0.0f;
  if (a < 0.0f && b == 0.0f) return 1.0f;
  refuse(what, a, b);
}

float int_power(float a, int n, std::string_view what) {
  if (a == 0.0f && n <= 0) refuse(what, a, static_cast<float>(n));
  bool invert = n < 0;
  // Work on a wide unsigned count so that n = INT_MIN is not overflowed.
  unsigned long long k = invert ? 0ull - static_cast<unsigned long long>(static_cast<long long>(n))
                                : static_cast<unsigned long long>(n);
  float result = 1.0f, base = a;
  while (k != 0) {
    if (k & 1u) result *= base;
    base *= base;
    k >>= 1;
  }
  return invert ? 1.0f / result : result;
}

}  // namespace flowdesk
