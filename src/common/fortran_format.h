// The edit rules of the report and data files: each routine turns one value
// into exactly the characters a Fortran formatted WRITE gives for it (rounded
// from the value's exact binary form, asterisks when it does not fit), so our
// files compare character for character with those of other tools.  Record
// lays fields out column by column; FreeLine strings values together in the
// fixed-width fields of a free-format data line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace flowdesk {

// --- Single fields -------------------------------------------------------
// Each result is exactly w characters (w >= 1), right-aligned; a value too
// wide for its field gives w asterisks.  `scale` is the Fortran scale factor
// kP: 1 gives one digit before the point in E form ("1.23E-02"), 0 the
// "0.123E-01" form.  Negative zero keeps its sign ("-0.00"), as does a
// negative value that rounds to zero.  Exponents beyond +-99 drop the letter
// ("0.123-100"); infinities and NaN print as "Infinity", "-Inf", "NaN".

std::string edit_I(int value, int w);             // Iw
std::string edit_L(bool value, int w);            // Lw: T or F
std::string edit_A(std::string_view text, int w); // Aw: first w characters, or right-aligned

std::string edit_F(float value, int w, int d, int scale = 0);  // kPFw.d
std::string edit_E(float value, int w, int d, int scale = 0);  // kPEw.d
// Gw.d: fixed form Fw-4 followed by 4 blanks when 0.1 <= |value| < 10^d after
// rounding to d significant digits (and for zero), otherwise kPEw.d.
std::string edit_G(float value, int w, int d, int scale = 0);  // kPGw.d

// The same for double values (the exponent may then pass 99).
std::string edit_F(double value, int w, int d, int scale = 0);
std::string edit_E(double value, int w, int d, int scale = 0);
std::string edit_G(double value, int w, int d, int scale = 0);

// --- Fixed-layout lines --------------------------------------------------
// A report line built field by field, e.g.
//   Record r;
//   r.text(" IT=").I(ITSTEP, 5).text("   TIME=").E(TIME, 10, 3, 1);
// Fields are written at the current column, which tab() and skip() move; a
// field written over earlier text replaces it, and columns skipped but never
// written become blanks.  Trailing skipped columns are not part of the line.
class Record {
 public:
  Record& text(std::string_view s);  // a text item in full (A with no width)
  Record& A(std::string_view s, int w) { return put(edit_A(s, w)); }
  Record& I(int v, int w) { return put(edit_I(v, w)); }
  Record& L(bool v, int w) { return put(edit_L(v, w)); }
  Record& F(float v, int w, int d, int scale = 0) { return put(edit_F(v, w, d, scale)); }
  Record& E(float v, int w, int d, int scale = 0) { return put(edit_E(v, w, d, scale)); }
  Record& G(float v, int w, int d, int scale = 0) { return put(edit_G(v, w, d, scale)); }
  Record& F(double v, int w, int d, int scale = 0) { return put(edit_F(v, w, d, scale)); }
  Record& E(double v, int w, int d, int scale = 0) { return put(edit_E(v, w, d, scale)); }
  Record& G(double v, int w, int d, int scale = 0) { return put(edit_G(v, w, d, scale)); }
  Record& tab(int column);  // Tn: the next field starts in column n (from 1)
  Record& skip(int n);      // nX: move n columns to the right

  const std::string& str() const { return line_; }
  int column() const { return static_cast<int>(pos_) + 1; }  // where the next field starts

 private:
  Record& put(std::string_view field);
  std::string line_;
  std::size_t pos_ = 0;
};

// --- Free-format data lines ----------------------------------------------
// Values one after another with nothing before the first and no separator:
// a text in full; a real in 15 characters (G15.6: "    1234.60    ",
// "   0.123457E-04", "    0.00000    "); an integer in 12; a logical as T or
// F in 2.  An item that would take a line past 80 characters starts a new
// line (a text longer than that stands alone on its line).
constexpr std::size_t free_line_width = 80;

std::string free_real(float value);   // 15 characters
std::string free_integer(int value);  // 12 characters
std::string free_logical(bool value); // 2 characters

class FreeLine {
 public:
  FreeLine& text(std::string_view s) { return add(s); }
  FreeLine& real(float v) { return add(free_real(v)); }
  // A double-precision run's value at the width of the single-precision one.
  FreeLine& real(double v) { return add(free_real(static_cast<float>(v))); }
  FreeLine& integer(int v) { return add(free_integer(v)); }
  FreeLine& logical(bool v) { return add(free_logical(v)); }

  // Every line of the record so far (one empty line when nothing was added).
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  FreeLine& add(std::string_view item);
  std::vector<std::string> lines_{std::string()};
};

}  // namespace flowdesk
