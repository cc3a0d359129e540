// Fortran edit rules on snprintf.  The C library rounds correctly from the
// exact binary value (ties to even), as Fortran's processor-defined rounding
// does, so we only take its digits and lay them out: sign, optional leading
// zero, point, exponent.  General notation chooses between fixed and
// exponent form with comparisons done in the value's own precision, because
// that is where a single-precision 9.995 lands in the "10.0" decade.
#include "common/fortran_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace flowdesk {

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

// snprintf into a string of the exact length it needs.
template <class... Args>
std::string print(const char* fmt, Args... args) {
  // Every field of ours fits the stack buffer; the heap is only a fallback.
  char buf[128];
  const int n = std::snprintf(buf, sizeof buf, fmt, args...);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
  std::vector<char> big(static_cast<std::size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), fmt, args...);
  return std::string(big.data(), static_cast<std::size_t>(n));
}

std::string right_aligned(std::string_view body, int w) {
  std::string out(static_cast<std::size_t>(w) - body.size(), ' ');
  out += body;
  return out;
}

// Infinity and NaN: "Infinity" where it fits, else "Inf", the sign in front.
std::string non_finite(bool is_nan, bool negative, int w) {
  if (w < 3) return stars(w);
  if (is_nan) return right_aligned("NaN", w);
  if (negative && w == 3) return stars(w);
  std::string body = w > (negative ? 8 : 7) ? "Infinity" : "Inf";
  if (negative) body.insert(body.begin(), '-');
  return right_aligned(body, w);
}

// Sign, digits before the point (may be empty), point, digits after, and an
// exponent part; a leading zero goes in when there is room for it.
std::string assemble(bool negative, std::string_view before, std::string_view after,
                     std::string_view exponent, int w) {
  int body = static_cast<int>(before.size() + 1 + after.size() + exponent.size());
  int blanks = w - body - (negative ? 1 : 0);
  bool lead_zero = before.empty() && blanks > 0;
  if (lead_zero) --blanks;
  if (blanks < 0 || w == 1 || (w == 2 && negative)) return stars(w);
  std::string out(static_cast<std::size_t>(blanks), ' ');
  if (negative) out += '-';
  if (lead_zero) out += '0';
  out += before;
  out += '.';
  out += after;
  out += exponent;
  return out;
}

// kPFw.d of the magnitude m: the value times 10^k with d decimals.
std::string fixed(double m, bool negative, int w, int d, int k) {
  int places = d + k;
  if (places < 0) return stars(w);  // rounding left of the units: not needed by any layout
  std::string s = print("%.*f", places, m);
  std::size_t point = s.find('.');
  std::string digits = s.substr(0, point == std::string::npos ? s.size() : point);
  if (point != std::string::npos) digits += s.substr(point + 1);
  // The point sits `places` digits from the right of the printed value;
  // the scale factor moves it k places right, leaving d decimals.
  int int_len = static_cast<int>(digits.size()) - d;
  if (int_len < 0) {
    digits.insert(0, static_cast<std::size_t>(-int_len), '0');
    int_len = 0;
  }
  std::string before = digits.substr(0, static_cast<std::size_t>(int_len));
  std::string after = digits.substr(static_cast<std::size_t>(int_len));
  before.erase(0, std::min(before.find_first_not_of('0'), before.size()));
  return assemble(negative, before, after, "", w);
}

// kPEw.d of the magnitude m.
std::string exponential(double m, bool negative, int w, int d, int k) {
  if (k <= -d || k >= d + 2) return stars(w);  // scale outside Fortran's range
  // Under denormals-are-zero a subnormal compares equal to zero below, yet
  // printf would still give its digits; write it as the zero it counts as.
  if (m == 0.0) m = 0.0;
  int significant = k > 0 ? d + 1 : d + k;
  std::string s = print("%.*e", significant - 1, m);
  std::string digits(1, s[0]);
  std::size_t e_at = s.find('e');
  if (significant > 1) digits += s.substr(2, static_cast<std::size_t>(significant - 1));
  int exponent = m == 0.0 ? 0 : std::atoi(s.c_str() + e_at + 1) + 1 - k;
  std::string before, after;
  if (k > 0) {
    before = digits.substr(0, static_cast<std::size_t>(k));
    after = digits.substr(static_cast<std::size_t>(k));
  } else {
    after = std::string(static_cast<std::size_t>(-k), '0') + digits;
  }
  int magnitude = std::abs(exponent);
  if (magnitude > 999) return stars(w);
  std::string e_part = print(magnitude > 99 ? "%+04d" : "E%+03d", exponent);
  return assemble(negative, before, after, e_part, w);
}

template <class Real>
Real power_of_ten(int n) {
  Real r = 1;
  for (int i = 0; i < std::abs(n); ++i) r *= 10;
  return n >= 0 ? r : Real(1) / r;
}

// General notation.  The fixed form is used from 0.1 up to 10^d, each limit
// lowered by half a unit of the d-th digit so that a value rounding up into
// the next decade is written there; like the Fortran run time we compare in
// the value's own precision.  Decade n (n digits before the point) then gets
// d - n decimals.
template <class Real>
std::string general(Real value, int w, int d, int k) {
  // 10^d must exist in the value's precision (no table asks for 38 digits).
  if (d >= std::numeric_limits<Real>::max_exponent10) return stars(w);
  bool negative = std::signbit(value);
  Real m = std::fabs(value);
  const Real half = Real(0.5);
  Real top = power_of_ten<Real>(d);
  Real lowering = Real(1) - half / top;
  Real bottom = static_cast<Real>(0.1 * static_cast<double>(lowering));
  bool exponent_form = d == 0 || (m > 0 && (m < bottom || half >= top - m));
  if (exponent_form) return exponential(static_cast<double>(m), negative, w, d, k);

  // Bisect over the lowered powers of ten 10^(n-1) for n = 0..d+1; `decade`
  // ends one above the number of digits before the point.  The probe order
  // matters at the edges, where the limits computed above and here round
  // differently, so it is kept as the run time has it.
  int decade = 0;
  int low = 0, high = d + 1, below = 0, above = d + 1;
  while (low <= high) {
    decade = (low + high) / 2;
    Real limit = power_of_ten<Real>(decade - 1) * lowering;
    if (m < limit) {
      above = decade;
      if (above == below + 1) break;
      high = decade - 1;
    } else if (m > limit) {
      below = decade;
      if (above == below + 1) {
        ++decade;
        break;
      }
      low = decade + 1;
    } else {
      ++decade;
      break;
    }
  }
  int pad = std::min(4, w - 1);
  int decimals = m == 0 ? d - 1 : d + 1 - decade;
  std::string f = fixed(static_cast<double>(m), negative, w - pad, decimals, 0);
  if (f.front() == '*') return stars(w);
  return f + std::string(static_cast<std::size_t>(pad), ' ');
}

template <class Real>
std::string edit_real(Real value, char rule, int w, int d, int k) {
  if (w < 1) return std::string();
  if (!std::isfinite(value)) return non_finite(std::isnan(value), std::signbit(value), w);
  if (rule == 'G') return general(value, w, d, k);
  double m = std::fabs(static_cast<double>(value));
  bool negative = std::signbit(value);
  return rule == 'F' ? fixed(m, negative, w, d, k) : exponential(m, negative, w, d, k);
}

}  // namespace

std::string edit_I(int value, int w) {
  if (w < 1) return std::string();
  std::string s = print("%d", value);
  if (static_cast<int>(s.size()) > w) return stars(w);
  return right_aligned(s, w);
}

std::string edit_L(bool value, int w) {
  if (w < 1) return std::string();
  return right_aligned(value ? "T" : "F", w);
}

std::string edit_A(std::string_view text, int w) {
  if (w < 1) return std::string();
  auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) return std::string(text.substr(0, width));
  return right_aligned(text, w);
}

std::string edit_F(float value, int w, int d, int scale) { return edit_real(value, 'F', w, d, scale); }
std::string edit_E(float value, int w, int d, int scale) { return edit_real(value, 'E', w, d, scale); }
std::string edit_G(float value, int w, int d, int scale) { return edit_real(value, 'G', w, d, scale); }
std::string edit_F(double value, int w, int d, int scale) { return edit_real(value, 'F', w, d, scale); }
std::string edit_E(double value, int w, int d, int scale) { return edit_real(value, 'E', w, d, scale); }
std::string edit_G(double value, int w, int d, int scale) { return edit_real(value, 'G', w, d, scale); }

// --- Record --------------------------------------------------------------

Record& Record::text(std::string_view s) { return put(s); }

Record& Record::tab(int column) {
  pos_ = static_cast<std::size_t>(std::max(column, 1) - 1);
  return *this;
}

Record& Record::skip(int n) {
  pos_ += static_cast<std::size_t>(std::max(n, 0));
  return *this;
}

Record& Record::put(std::string_view field) {
  if (line_.size() < pos_) line_.resize(pos_, ' ');
  line_.replace(pos_, std::min(field.size(), line_.size() - pos_), field);
  pos_ += field.size();
  return *this;
}

// --- Free-format lines ---------------------------------------------------

std::string free_real(float value) { return edit_G(value, 15, 6); }
std::string free_integer(int value) { return edit_I(value, 12); }
std::string free_logical(bool value) { return edit_L(value, 2); }

FreeLine& FreeLine::add(std::string_view item) {
  std::string& line = lines_.back();
  if (!line.empty() && line.size() + item.size() > free_line_width) lines_.emplace_back();
  lines_.back() += item;
  return *this;
}

}  // namespace flowdesk
