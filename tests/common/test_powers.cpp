#include "common/powers.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace flowdesk {
namespace {

TEST(RealPower, FollowsTheRulesForZeroAndNegativeBases) {
  struct Case { float a, b, expected; } cases[] = {
      {4.0f, 0.5f, 2.0f}, {2.0f, -1.0f, 0.5f}, {0.0f, 0.3f, 0.0f}, {-3.0f, 0.0f, 1.0f}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "^" << c.b);
    EXPECT_FLOAT_EQ(real_power(c.a, c.b), c.expected);
  }
}

TEST(RealPower, RefusesWhatHasNoRealValueNamingTheQuantity) {
  struct Case { float a, b; } cases[] = {{0.0f, 0.0f}, {0.0f, -1.0f}, {-2.0f, 0.5f}};
  for (auto c : cases) {
    try {
      real_power(c.a, c.b, "UIN**(2-n) in the Reynolds number");
      ADD_FAILURE() << c.a << "^" << c.b << " was accepted";
    } catch (const NumericError& e) {
      EXPECT_NE(std::string(e.what()).find("UIN**(2-n)"), std::string::npos);
    }
  }
}

TEST(IntPower, RepeatedSquaringAndReciprocal) {
  EXPECT_FLOAT_EQ(int_power(2.0f, 10), 1024.0f);
  EXPECT_FLOAT_EQ(int_power(-3.0f, 3), -27.0f);
  EXPECT_FLOAT_EQ(int_power(2.0f, -2), 0.25f);
  EXPECT_FLOAT_EQ(int_power(-5.0f, 0), 1.0f);
  EXPECT_THROW(int_power(0.0f, 0), NumericError);
  EXPECT_THROW(int_power(0.0f, -1), NumericError);
}

}  // namespace
}  // namespace flowdesk
