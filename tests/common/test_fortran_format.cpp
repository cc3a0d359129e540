// The edit rules against the text a Fortran formatted WRITE produces for the
// same single-precision value (every expectation here was taken from a
// Fortran run time): rounding from the exact binary value, the decade
// boundaries of general notation, signs of zero and the asterisks of a
// field too narrow.
#include "common/fortran_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

namespace flowdesk {
namespace {

struct RealCase {
  char rule;  // 'F', 'E' or 'G'
  int scale, w, d;
  float value;
  const char* want;
};

std::string edit(const RealCase& c) {
  switch (c.rule) {
    case 'F': return edit_F(c.value, c.w, c.d, c.scale);
    case 'E': return edit_E(c.value, c.w, c.d, c.scale);
    default: return edit_G(c.value, c.w, c.d, c.scale);
  }
}

std::string label(const RealCase& c) {
  return std::to_string(c.scale) + "P" + c.rule + std::to_string(c.w) + "." +
         std::to_string(c.d) + " of " + std::to_string(c.value);
}

void check(const std::vector<RealCase>& cases) {
  for (const RealCase& c : cases) {
    SCOPED_TRACE(label(c));
    EXPECT_EQ(edit(c), c.want);
  }
}

TEST(FixedForm, RoundsTheExactValueAndDropsTheLeadingZeroOnlyForRoom) {
  check({
      {'F', 0, 6, 2, 12.34f, " 12.34"},
      {'F', 0, 4, 2, 0.5f, "0.50"},
      {'F', 0, 3, 2, 0.5f, ".50"},
      {'F', 0, 4, 2, -0.5f, "-.50"},
      {'F', 0, 6, 2, 9.995f, "  9.99"},  // the float lies just below 9.995
      {'F', 0, 6, 2, 0.125f, "  0.12"},  // an exact tie goes to even
      {'F', 0, 6, 2, 0.375f, "  0.38"},
      {'F', 0, 6, 2, -0.001f, " -0.00"},  // rounds to zero, keeps its sign
      {'F', 0, 6, 2, -0.0f, " -0.00"},
      {'F', 0, 9, 1, 999999.5f, " 999999.5"},
      {'F', 0, 4, 0, 12.5f, " 12."},
      {'F', 0, 8, 6, 0.0125f, "0.012500"},
      {'F', 0, 8, 5, 0.13868f, " 0.13868"},
      {'F', 0, 12, 1, -123456.7f, "   -123456.7"},
  });
}

TEST(FixedForm, FieldTooNarrowIsAsterisks) {
  check({
      {'F', 0, 3, 2, -0.5f, "***"},
      {'F', 0, 12, 3, 1.0e10f, "************"},
      {'F', 0, 8, 6, 10.5f, "********"},  // a radius of 10 or more in F8.6
  });
}

TEST(ExponentForm, ScaleZeroAndOneAroundTheDecades) {
  check({
      {'E', 0, 10, 3, 1234.6f, " 0.123E+04"},
      {'E', 1, 10, 3, 1234.6f, " 1.235E+03"},
      {'E', 1, 10, 2, 0.0123f, "  1.23E-02"},
      {'E', 0, 10, 2, 9.995f, "  0.10E+02"},
      {'E', 1, 10, 2, 9.995f, "  9.99E+00"},
      {'E', 1, 10, 2, 9.9951f, "  1.00E+01"},  // rounds into the next decade
      {'E', 0, 10, 3, 0.0f, " 0.000E+00"},
      {'E', 1, 10, 2, 0.0f, "  0.00E+00"},
      {'E', 1, 10, 2, -0.0f, " -0.00E+00"},
      {'E', 1, 10, 2, 1.0e-21f, "  1.00E-21"},
      {'E', 1, 10, 2, -1.0e-20f, " -1.00E-20"},
      {'E', 1, 10, 3, 3.4e38f, " 3.400E+38"},
      {'E', 0, 10, 3, 1.2e-38f, " 0.120E-37"},
      {'E', 2, 12, 3, 1234.5f, "   12.34E+02"},
      {'E', -1, 12, 3, 1234.5f, "   0.012E+05"},
  });
}

TEST(ExponentForm, LeadingZeroGoesFirstThenAsterisks) {
  check({
      {'E', 0, 9, 3, 0.5f, "0.500E+00"},
      {'E', 0, 8, 3, 0.5f, ".500E+00"},
      {'E', 0, 9, 3, -0.5f, "-.500E+00"},
      {'E', 1, 7, 2, 0.5f, "*******"},
      {'E', 0, 10, 0, 0.5f, "**********"},  // no digit is possible with scale 0
  });
}

TEST(ExponentForm, ThreeDigitExponentsDropTheLetter) {
  EXPECT_EQ(edit_E(1.234e-100, 10, 3), " 0.123E-99");
  EXPECT_EQ(edit_E(1.234e-101, 10, 3), " 0.123-100");
  EXPECT_EQ(edit_E(1.234e-100, 10, 3, 1), " 1.234-100");
  EXPECT_EQ(edit_E(1.234e-101, 8, 3), ".123-100");
  EXPECT_EQ(edit_E(1.234e-100, 8, 3, 1), "********");
  EXPECT_EQ(edit_E(1.0e300, 10, 3), " 0.100+301");
  EXPECT_EQ(edit_G(-2.5e200, 11, 3), " -0.250+201");
}

// Found by fuzzing: the program (and every test) runs with denormals-are-
// zero, under which a subnormal double compares equal to zero while printf
// still prints its digits, so E wrote 2.4E-319 as "0.2E+00".  It is now the
// zero the arithmetic takes it for, in every form.
TEST(ExponentForm, SubnormalIsTheZeroTheArithmeticSeesIt) {
  const double tiny = 2.3962183823300457e-319;
  EXPECT_EQ(edit_E(tiny, 27, 1), std::string(20, ' ') + "0.0E+00");
  EXPECT_EQ(edit_E(tiny, 10, 3), " 0.000E+00");
  EXPECT_EQ(edit_E(-tiny, 11, 3, 1), " -0.000E+00");
  EXPECT_EQ(edit_G(tiny, 11, 3), edit_G(0.0, 11, 3));
  EXPECT_EQ(edit_F(tiny, 8, 3), "   0.000");
}

TEST(GeneralForm, FixedFormWithFourBlanksInsideTheDecades) {
  check({
      {'G', 0, 11, 3, 12.34f, "   12.3    "},
      {'G', 0, 11, 3, 0.0f, "   0.00    "},
      {'G', 0, 10, 3, 0.0f, "  0.00    "},
      {'G', 0, 10, 2, 0.0f, "   0.0    "},
      {'G', 0, 10, 3, -0.0f, " -0.00    "},
      {'G', 0, 11, 3, 9.994f, "   9.99    "},
      {'G', 0, 11, 3, 999.4f, "   999.    "},
      {'G', 1, 11, 3, 12.34f, "   12.3    "},  // the scale factor has no effect here
      {'G', 1, 10, 3, 0.0f, "  0.00    "},
      {'G', 1, 10, 2, 0.25f, "  0.25    "},
  });
}

TEST(GeneralForm, DecadeBoundariesAreComparedInSinglePrecision) {
  // 9.995f and 0.09995f lie just below the limits but equal them once the
  // limits are rounded to single precision, as the Fortran run time does.
  check({
      {'G', 0, 11, 3, 9.995f, "   10.0    "},
      {'G', 0, 11, 3, 0.09995f, "  0.100    "},
      {'G', 0, 11, 3, 0.0999995f, "  0.100    "},
      {'G', 0, 11, 3, 999.5f, "  0.100E+04"},
  });
}

TEST(GeneralForm, ExponentFormOutsideTheDecades) {
  check({
      {'G', 0, 11, 3, 0.0123f, "  0.123E-01"},
      {'G', 1, 11, 3, 0.0123f, "  1.230E-02"},  // kPE form: one digit more
      {'G', 1, 10, 2, 0.05f, "  5.00E-02"},
      {'G', 0, 8, 3, 1234.5f, ".123E+04"},
      {'G', 1, 8, 3, 1234.5f, "********"},
      {'G', 0, 45, 40, 1.0f, "*********************************************"},  // 10^40 has no float
  });
}

TEST(FreeFormat, RealsAreG15Point6) {
  const std::vector<std::pair<float, const char*>> cases = {
      {0.0999995f, "   0.999995E-01"}, {999999.5f, "   0.100000E+07"},
      {999999.4f, "    999999.    "}, {1.23457e-05f, "   0.123457E-04"},
      {-0.05f, "  -0.500000E-01"},    {0.0f, "    0.00000    "},
      {1234.6f, "    1234.60    "},   {9.995f, "    9.99500    "},
      {0.1f, "   0.100000    "},     {-3.4e38f, "  -0.340000E+39"},
  };
  for (const auto& [value, want] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(free_real(value), want);
  }
}

TEST(OtherEdits, IntegersLogicalsAndTexts) {
  EXPECT_EQ(edit_I(12, 3), " 12");
  EXPECT_EQ(edit_I(-12, 3), "-12");
  EXPECT_EQ(edit_I(0, 3), "  0");
  EXPECT_EQ(edit_I(1234, 3), "***");
  EXPECT_EQ(edit_I(-1, 1), "*");
  EXPECT_EQ(edit_I(INT_MIN, 12), " -2147483648");
  EXPECT_EQ(edit_L(true, 5), "    T");
  EXPECT_EQ(edit_L(false, 1), "F");
  EXPECT_EQ(edit_A("abcdef", 3), "abc");
  EXPECT_EQ(edit_A("abc", 8), "     abc");
  EXPECT_EQ(free_integer(-42), "         -42");
  EXPECT_EQ(free_logical(false), " F");
}

TEST(OtherEdits, InfinityAndNanFillTheField) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(edit_F(inf, 8, 1), "Infinity");
  EXPECT_EQ(edit_F(-inf, 8, 1), "    -Inf");
  EXPECT_EQ(edit_E(-inf, 10, 3), " -Infinity");
  EXPECT_EQ(edit_F(-inf, 3, 1), "***");
  EXPECT_EQ(edit_G(nan, 11, 3), "        NaN");
  EXPECT_EQ(edit_E(nan, 2, 1), "**");
}

TEST(RecordLine, FieldsFollowOneAnother) {
  EXPECT_EQ(Record().text(" IT=").I(3, 5).text("   TIME=").E(0.5f, 10, 3, 1).str(),
            " IT=    3   TIME= 5.000E-01");
  EXPECT_EQ(Record().I(7, 3).text(" | ").F(0.25f, 8, 6).text(" | ").L(true, 5).str(),
            "  7 | 0.250000 |     T");
}

TEST(RecordLine, TabsAndSkipsMoveTheColumn) {
  Record r;
  r.text("abcdef").tab(10).text("X").tab(3).text("yy");
  EXPECT_EQ(r.str(), "abyyef   X");  // over-writes, the gap is blank
  EXPECT_EQ(r.column(), 5);
  EXPECT_EQ(Record().text("ab").skip(7).str(), "ab");  // skipped and never written
  EXPECT_EQ(Record().text("ab").skip(2).text("c").str(), "ab  c");
  EXPECT_EQ(Record().skip(15).text("T").tab(40).text(":").str(),
            std::string(15, ' ') + "T" + std::string(23, ' ') + ":");
}

TEST(FreeLineRecord, ValuesRunTogetherUpToEightyCharacters) {
  FreeLine vel;
  vel.real(0.5f).real(0.0125f).real(1.0f).real(-0.05f);
  ASSERT_EQ(vel.lines().size(), 1u);
  EXPECT_EQ(vel.lines()[0],
            "   0.500000       0.125000E-01    1.00000      -0.500000E-01");
  EXPECT_EQ(vel.lines()[0].size(), 60u);

  FreeLine labelled;
  labelled.text("WITHOUT LI").real(0.118f).integer(3).logical(true);
  EXPECT_EQ(labelled.lines(),
            std::vector<std::string>{"WITHOUT LI   0.118000               3 T"});

  FreeLine six;  // five fields fill 75 columns, the sixth goes on
  for (int k = 0; k < 6; ++k) six.real(1.0f);
  ASSERT_EQ(six.lines().size(), 2u);
  EXPECT_EQ(six.lines()[0].size(), 75u);
  EXPECT_EQ(six.lines()[1], "    1.00000    ");
}

TEST(FreeLineRecord, EmptyAndOverlongItems) {
  EXPECT_EQ(FreeLine().lines(), std::vector<std::string>{""});
  const std::string long_text(90, 'x');
  FreeLine f;
  f.text(long_text).integer(1);
  EXPECT_EQ(f.lines(), (std::vector<std::string>{long_text, "           1"}));
}

}  // namespace
}  // namespace flowdesk
