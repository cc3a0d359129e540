// The Reynolds number and its inverse: the consistency index found for a
// Reynolds number gives that number back, for thinning, Newtonian and
// thickening fluids, as nearly as single precision allows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "problem/input.h"

namespace flowdesk {
namespace {

TEST(Reynolds, ConsistencyIndexForAReynoldsNumberGivesItBack) {
  for (float n : {0.2f, 0.5f, 1.0f, 1.5f, 3.0f}) {
    for (float re : {0.01f, 1.0f, 20.0f, 1500.0f}) {
      SCOPED_TRACE(std::to_string(n) + " " + std::to_string(re));
      const float K = consk_for_reynolds(re, 1000.0f, 0.1f, 0.05f, n);
      ASSERT_TRUE(std::isfinite(K));
      const float back = reynolds_number(1000.0f, 0.1f, 0.05f, K, n);
      EXPECT_LE(std::fabs(back - re), 2.0f * (std::nextafter(re, INFINITY) - re));
    }
  }
  // Newtonian: DENSIT*UIN*D/CONSK.
  EXPECT_FLOAT_EQ(consk_for_reynolds(20.0f, 1000.0f, 0.1f, 0.05f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(reynolds_number(1000.0f, 0.1f, 0.05f, 0.5f, 1.0f), 20.0f);
}

// REYN as the problem file's formula is written, one float rounding after
// each operation from left to right.  These cases are chosen so that
// grouping the denominator's two powers first gives another float (and, for
// the first two, another last digit in RES_VEL.DAT's F10.4), so the test
// sees a regrouping.
TEST(Reynolds, IsTheFormulaEvaluatedInItsOwnOrder) {
  struct Case {
    float n, K;
    const char* printed;  // REYN as F10.4
  };
  const Case cases[] = {{0.93f, 0.1565f, "   72.6395"}, {0.5f, 0.023f, " 1099.9227"}, {1.5f, 0.05f, "   80.5690"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.K));
    const float DENSIT = 1000.0f, UIN = 0.1f, D = 2.0f * 0.05f, n = c.n;
    float num = DENSIT * std::pow(UIN, 2.0f - n);
    num = num * std::pow(D, n);
    float den = c.K * std::pow(8.0f, n - 1.0f);
    den = den * std::pow((3.0f * n + 1.0f) / (4.0f * n), n);
    const float by_hand = num / den;
    const float regrouped =
        num / (c.K * (std::pow(8.0f, n - 1.0f) * std::pow((3.0f * n + 1.0f) / (4.0f * n), n)));
    ASSERT_NE(by_hand, regrouped) << "the case no longer tells the two orders apart";
    const float REYN = reynolds_number(DENSIT, UIN, 0.05f, c.K, n);
    EXPECT_EQ(REYN, by_hand);
    char printed[32];
    std::snprintf(printed, sizeof printed, "%10.4f", static_cast<double>(REYN));
    EXPECT_STREQ(printed, c.printed);
  }
}

TEST(Reynolds, BeyondSinglePrecisionIsInfiniteOrNoIndex) {
  EXPECT_TRUE(std::isinf(reynolds_number(1.0E38f, 100.0f, 0.05f, 0.5f, 1.0f)));
  EXPECT_TRUE(std::isnan(consk_for_reynolds(1.0E-38f, 1.0E38f, 100.0f, 0.05f, 1.0f)));
  // An index whose 3n+1 overflows: the shape factor's power has no real value.
  EXPECT_TRUE(std::isinf(reynolds_number(1000.0f, 0.1f, 0.05f, 0.5f, 3.0E38f)));
  EXPECT_TRUE(std::isnan(consk_for_reynolds(20.0f, 1000.0f, 0.1f, 0.05f, 3.0E38f)));
}

}  // namespace
}  // namespace flowdesk
