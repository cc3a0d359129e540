// The value forms a student may type in the problem file.  The real reader
// checks the form itself and converts with std::from_chars, which ignores
// the locale: the shell may switch the locale for the terminal, and a comma
// must never become the decimal point of "0.05".
#include "problem/freeformat.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace flowdesk {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view s, std::size_t k) {
  while (k < s.size() && is_digit(s[k])) ++k;
  return k;
}

}  // namespace

std::string_view first_item(std::string_view line) {
  std::size_t b = 0;
  while (b < line.size() && is_blank(line[b])) ++b;
  std::size_t e = b;
  while (e < line.size() && !is_blank(line[e]) && line[e] != ',' && line[e] != '/') ++e;
  return line.substr(b, e - b);
}

std::optional<int> read_integer(std::string_view item) {
  std::size_t k = 0;
  bool negative = false;
  if (k < item.size() && (item[k] == '+' || item[k] == '-')) negative = item[k++] == '-';
  if (k == item.size() || skip_digits(item, k) != item.size()) return std::nullopt;
  long long value = 0;
  for (; k < item.size(); ++k) {
    value = value * 10 + (item[k] - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<float> read_real(std::string_view item) {
  std::string mantissa;
  std::size_t k = 0;
  if (k < item.size() && (item[k] == '+' || item[k] == '-')) {
    if (item[k] == '-') mantissa += '-';
    ++k;
  }
  std::size_t int_end = skip_digits(item, k);
  std::size_t frac_end = int_end;
  if (int_end < item.size() && item[int_end] == '.') frac_end = skip_digits(item, int_end + 1);
  std::size_t digits = (int_end - k) + (frac_end > int_end ? frac_end - int_end - 1 : 0);
  if (digits == 0) return std::nullopt;
  mantissa.append(item.substr(k, frac_end - k));

  // Exponent: E12, d-3, or the bare signed form of "1.0-5".
  std::string exponent;
  std::size_t e = frac_end;
  if (e < item.size()) {
    char c = item[e];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++e;
    else if (c != '+' && c != '-') return std::nullopt;
    if (e < item.size() && (item[e] == '+' || item[e] == '-')) {
      if (item[e] == '-') exponent += '-';
      ++e;
    }
    std::size_t exp_end = skip_digits(item, e);
    if (exp_end == e || exp_end != item.size()) return std::nullopt;
    exponent.append(item.substr(e, exp_end - e));
  }
  std::string text = exponent.empty() ? mantissa : mantissa + "e" + exponent;

  float value = 0.0f;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc() && end == last) return value;
  if (ec != std::errc::result_out_of_range) return std::nullopt;
  // Out of float range: tiny values become 0 as underflow would make them,
  // large ones are refused.  Double precision tells the two apart.
  double wide = 0.0;
  auto [wend, wec] = std::from_chars(first, last, wide);
  if (wec == std::errc() && wend == last) {
    if (std::fabs(wide) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return 0.0f;
  }
  if (!exponent.empty() && exponent[0] == '-') return 0.0f;
  return std::nullopt;
}

std::optional<bool> read_logical(std::string_view item) {
  std::size_t k = (!item.empty() && item[0] == '.') ? 1 : 0;
  if (k >= item.size()) return std::nullopt;
  char c = item[k];
  if (c == 'T' || c == 't') return true;
  if (c == 'F' || c == 'f') return false;
  return std::nullopt;
}

}  // namespace flowdesk
