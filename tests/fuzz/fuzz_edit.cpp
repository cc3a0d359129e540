// Fuzz target of the edit rules: random values (any bit pattern but a
// signalling NaN), widths, decimals and scale factors through Iw, Lw,
// Aw, Fw.d, Ew.d and Gw.d in single and double precision, and random field
// sequences through Record and FreeLine.  Every field must be exactly w
// characters, and a field that is not asterisks must read back as the value
// the C library rounds to the same digits.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/fortran_format.h"
#include "fuzz_support.h"

using namespace flowdesk;
using fuzz::require;

namespace {

template <class... Args>
std::string print(const char* fmt, Args... args) {
  char buf[2100];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

float any_float(FuzzedDataProvider& in) {
  return fuzz::real_from_bits(in.ConsumeIntegral<std::uint32_t>());
}
double any_double(FuzzedDataProvider& in) {
  return fuzz::real_from_bits(in.ConsumeIntegral<std::uint64_t>());
}

bool all_stars(const std::string& s) { return s.find_first_not_of('*') == std::string::npos; }

// The number a numeric field shows; an exponent beyond 99 has no letter
// ("0.123-100"), which strtod needs back.
double read_back(std::string s) {
  const std::size_t sign = s.find_last_of("+-");
  if (sign != std::string::npos && sign > 0 &&
      (std::isdigit(static_cast<unsigned char>(s[sign - 1])) || s[sign - 1] == '.'))
    s.insert(sign, "E");
  return std::strtod(s.c_str(), nullptr);
}

// F, E or G of one value, with the read-back check where it is exact.
template <class Real>
void real_field(char rule, Real value, int w, int d, int k) {
  const std::string s = rule == 'F' ? edit_F(value, w, d, k)
                        : rule == 'E' ? edit_E(value, w, d, k)
                                      : edit_G(value, w, d, k);
  const std::string what = std::string(1, rule) + std::to_string(w) + "." + std::to_string(d) +
                           " scale " + std::to_string(k) + " of " +
                           print("%.17g", static_cast<double>(value)) + ": [" + s + "]";
  require(static_cast<int>(s.size()) == (w < 1 ? 0 : w), "a field is exactly w characters", what);
  if (w < 1 || all_stars(s) || !std::isfinite(value)) return;
  require(s.find_first_not_of(" 0123456789.+-E") == std::string::npos,
          "a number field holds only digits, signs, point and exponent", what);
  // Rounding DBL_MAX to fewer digits reads back as an overflow: the check
  // itself must not trap.
  set_fp_traps(false);
  const double m = std::fabs(static_cast<double>(value));
  const double shown = read_back(s);
  double want = 0.0;
  if (rule == 'F' && k == 0) {
    want = std::strtod(print("%.*f", d, m).c_str(), nullptr);
  } else if (rule == 'E' && k > -d && k < d + 2) {
    const int significant = k > 0 ? d + 1 : d + k;
    want = std::strtod(print("%.*e", significant - 1, m).c_str(), nullptr);
  } else if (rule == 'G' && k == 0 && d >= 1 && m != 0.0) {
    want = std::strtod(print("%.*e", d - 1, m).c_str(), nullptr);
  } else {
    want = std::fabs(shown);  // no exact rule to check against
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  set_fp_traps(true);
  require(std::fabs(shown) == want, "the field reads back as the rounded value", what);
  require(std::signbit(shown) == std::signbit(value) || shown == 0.0,
          "the field keeps the sign", what);
}

void one_field(FuzzedDataProvider& in) {
  const bool wide = in.ConsumeBool();
  const int w = in.ConsumeIntegralInRange(-1, wide ? 1000 : 40);
  const int d = in.ConsumeIntegralInRange(0, wide ? 1000 : 20);
  const int k = in.ConsumeIntegralInRange(wide ? -1000 : -4, wide ? 1000 : 4);
  switch (in.ConsumeIntegralInRange(0, 8)) {
    case 0: {
      const int v = in.ConsumeIntegral<int>();
      const std::string s = edit_I(v, w);
      require(static_cast<int>(s.size()) == (w < 1 ? 0 : w), "Iw is exactly w characters", s);
      if (w >= 1 && !all_stars(s)) require(std::strtol(s.c_str(), nullptr, 10) == v, "Iw reads back", s);
      break;
    }
    case 1: {
      const std::string s = edit_L(in.ConsumeBool(), w);
      require(static_cast<int>(s.size()) == (w < 1 ? 0 : w), "Lw is exactly w characters", s);
      break;
    }
    case 2: {
      const std::string text = in.ConsumeRandomLengthString(64);
      const std::string s = edit_A(text, w);
      require(static_cast<int>(s.size()) == (w < 1 ? 0 : w), "Aw is exactly w characters", s);
      break;
    }
    default: {
      const char rule = "FEG"[in.ConsumeIntegralInRange(0, 2)];
      if (in.ConsumeBool())
        real_field(rule, any_float(in), w, d, k);
      else
        real_field(rule, any_double(in), w, d, k);
      break;
    }
  }
}

// A report line put together field by field: each field lands at the
// column it was given, over whatever stood there.
void one_record(FuzzedDataProvider& in) {
  Record r;
  for (int n = in.ConsumeIntegralInRange(0, 12); n > 0; --n) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: r.tab(in.ConsumeIntegralInRange(-2, 200)); break;
      case 1: r.skip(in.ConsumeIntegralInRange(-2, 50)); break;
      default: {
        const std::size_t at = static_cast<std::size_t>(r.column() - 1);
        const std::string field = edit_E(any_float(in),
                                         in.ConsumeIntegralInRange(1, 14), 3, 1);
        r.text(field);
        require(r.str().substr(at, field.size()) == field, "a field lands at its column", r.str());
        break;
      }
    }
  }
  // A free-format record: nothing lost or added, and a line passes 80
  // characters only when it is one item longer than that.
  FreeLine line;
  std::string all;
  std::vector<std::string> long_items;
  for (int n = in.ConsumeIntegralInRange(0, 12); n > 0; --n) {
    std::string item = in.ConsumeBool()
                           ? free_real(any_float(in))
                           : in.ConsumeRandomLengthString(100);
    line.text(item);
    all += item;
    if (item.size() > free_line_width) long_items.push_back(item);
  }
  std::string joined;
  for (const std::string& l : line.lines()) {
    joined += l;
    require(l.size() <= free_line_width ||
                std::find(long_items.begin(), long_items.end(), l) != long_items.end(),
            "a free-format line holds at most 80 characters unless one item is longer", l);
  }
  require(joined == all, "a free-format record keeps every character", joined);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_fp_environment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  while (in.remaining_bytes() > 0) {
    if (in.ConsumeBool())
      one_field(in);
    else
      one_record(in);
  }
  return 0;
}
