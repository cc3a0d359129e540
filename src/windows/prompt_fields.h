// The numbers of the value prompts: the default shown in scientific form
// with one digit before the point, the bounds of a valid range in the
// general form with two significant digits, integers right-aligned, and the
// first value of an answer read in free format.
#pragma once

#include <string>
#include <string_view>

namespace flowdesk {

// Scientific notation, one digit before and two after the point, right-
// aligned in 10 characters: "  5.00E-01".
std::string scientific_10_2(float x);
// General form of width 10 with two significant digits: fixed point and four
// blanks for 0.1 <= |x| < 100 and for zero ("  0.50    ", "   12.    "),
// otherwise exponent form with the digits after the point ("  0.10E-05").
std::string general_10_2(float x);
// An integer right-aligned in 6 characters.
std::string integer_6(int i);

// The first value of a free-format answer: values are separated by blanks
// or commas, a "/" ends the answer.  False when the answer holds no value or
// its first value is not a number of that kind (or does not fit).
bool read_free_real(std::string_view answer, float& x);
bool read_free_integer(std::string_view answer, int& i);

}  // namespace flowdesk
