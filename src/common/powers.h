// Real and integer powers with the rules every formula of FLOWDESK relies on:
// 0^b = 0 for b > 0 and a^0 = 1 for a < 0; anything else outside a > 0 has no
// real value and is reported (naming the quantity) instead of giving NaN.
#pragma once

#include <string_view>

namespace flowdesk {

// a^b for a real exponent.  `what` names the quantity in the error message.
float real_power(float a, float b, std::string_view what = "a real power");

// a^n by repeated squaring; a negative n gives the reciprocal.
float int_power(float a, int n, std::string_view what = "an integer power");

// The same in double precision, for the double-precision solver.
double real_power(double a, double b, std::string_view what = "a real power");
double int_power(double a, int n, std::string_view what = "an integer power");

}  // namespace flowdesk
