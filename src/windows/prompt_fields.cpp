// Number fields of the value prompts, built on snprintf and strtof.  The
// general form decides between fixed and exponent notation on the value as
// rounded to two significant digits, so 99.7 (which shows as 1.0E+02) takes
// the exponent form and 0.0996 (0.10) the fixed one.
#include "windows/prompt_fields.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace flowdesk {

namespace {

std::string right_aligned(const char* text, std::size_t width) {
  std::string s(text);
  if (s.size() > width) return std::string(width, '*');
  return std::string(width - s.size(), ' ') + s;
}

// The first free-format item: leading blanks skipped, ended by a blank, a
// comma, a slash or the end.  Empty when there is none.
std::string_view first_item(std::string_view answer) {
  std::size_t b = 0;
  while (b < answer.size() && answer[b] == ' ') ++b;
  std::size_t e = b;
  while (e < answer.size() && answer[e] != ' ' && answer[e] != ',' && answer[e] != '/') ++e;
  return answer.substr(b, e - b);
}

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string scientific_10_2(float x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2E", static_cast<double>(x));
  return right_aligned(buf, 10);
}

std::string general_10_2(float x) {
  char buf[32];
  const double v = static_cast<double>(x);
  if (v == 0.0) return right_aligned("0.0", 6) + "    ";
  std::snprintf(buf, sizeof buf, "%.1E", v);  // d.dE+xx: the value rounded to two digits
  const int e10 = std::atoi(std::strchr(buf, 'E') + 1);
  const int k = e10 + 1;  // 10^(k-1) <= |rounded| < 10^k
  if (k >= 0 && k <= 2) {
    std::snprintf(buf, sizeof buf, "%.*f", 2 - k, v);
    std::string fixed(buf);
    if (k == 2) fixed += '.';  // no digits after the point, but the point stays
    return right_aligned(fixed.c_str(), 6) + "    ";
  }
  // Exponent form 0.ddE+xx: the digits of the rounded mantissa, exponent k.
  const bool negative = v < 0.0;
  const char d1 = buf[negative ? 1 : 0], d2 = buf[negative ? 3 : 2];
  std::snprintf(buf, sizeof buf, "%s0.%c%cE%c%02d", negative ? "-" : "", d1, d2, k < 0 ? '-' : '+', std::abs(k));
  return right_aligned(buf, 10);
}

std::string integer_6(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", i);
  return right_aligned(buf, 6);
}

bool read_free_real(std::string_view answer, float& x) {
  const std::string_view item = first_item(answer);
  // [sign] digits [. digits] [exponent letter [sign] digits], at least one digit.
  std::string text;
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) text += item[i++];
  int digits = 0;
  while (i < item.size() && digit(item[i])) text += item[i++], ++digits;
  if (i < item.size() && item[i] == '.') {
    text += item[i++];
    while (i < item.size() && digit(item[i])) text += item[i++], ++digits;
  }
  if (digits == 0) return false;
  if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
    text += 'E';
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) text += item[i++];
    int exponent_digits = 0;
    while (i < item.size() && digit(item[i])) text += item[i++], ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  if (i != item.size()) return false;
  // A student may type 1e99: the conversion must not stop the program on an
  // overflow trap, so it runs with the floating-point exceptions held.
  std::fenv_t held;
  std::feholdexcept(&held);
  errno = 0;
  const float value = std::strtof(text.c_str(), nullptr);
  const bool overflow = errno == ERANGE && std::isinf(value);
  std::fesetenv(&held);
  if (overflow) return false;
  x = value;
  return true;
}

bool read_free_integer(std::string_view answer, int& i) {
  const std::string_view item = first_item(answer);
  std::size_t k = 0;
  bool negative = false;
  if (k < item.size() && (item[k] == '+' || item[k] == '-')) negative = item[k++] == '-';
  if (k == item.size()) return false;
  long long value = 0;
  for (; k < item.size(); ++k) {
    if (!digit(item[k])) return false;
    value = value * 10 + (item[k] - '0');
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  i = static_cast<int>(value);
  return true;
}

}  // namespace flowdesk
