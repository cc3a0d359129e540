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
[[noreturn]] void refuse(std::string_view what, double a, double b) {
  char buf[160];
  std::snprintf(buf, sizeof buf, " has no real value: base %g, exponent %g", a, b);
  throw NumericError(std::string(what) + buf);
}

// One body for both precisions.
template <class R>
R real_power_of(R a, R b, std::string_view what) {
  if (a > R(0)) return std::pow(a, b);
  if (a == R(0) && b > R(0)) return R(0);
  if (a < R(0) && b == R(0)) return R(1);
  refuse(what, static_cast<double>(a), static_cast<double>(b));
}

template <class R>
R int_power_of(R a, int n, std::string_view what) {
  if (a == R(0) && n <= 0) refuse(what, static_cast<double>(a), static_cast<double>(n));
  bool invert = n < 0;
  // Work on a wide unsigned count so that n = INT_MIN is not overflowed.
  unsigned long long k = invert ? 0ull - static_cast<unsigned long long>(static_cast<long long>(n))
                                : static_cast<unsigned long long>(n);
  R result = R(1), base = a;
  while (k != 0) {
    if (k & 1u) result *= base;
    base *= base;
    k >>= 1;
  }
  return invert ? R(1) / result : result;
}

}  // namespace

float real_power(float a, float b, std::string_view what) { return real_power_of(a, b, what); }
float int_power(float a, int n, std::string_view what) { return int_power_of(a, n, what); }
double real_power(double a, double b, std::string_view what) { return real_power_of(a, b, what); }
double int_power(double a, int n, std::string_view what) { return int_power_of(a, n, what); }

}  // namespace flowdesk
