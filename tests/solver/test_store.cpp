#include "solver/store.h"

#include <gtest/gtest.h>

namespace flowdesk {
namespace {

TEST(Store, StartUpValues) {
  reset_store();
  EXPECT_EQ(LITERU, 1); EXPECT_EQ(LITERT, 1);
  EXPECT_FLOAT_EQ(SWTOLP, 1.0E-6f);
  EXPECT_EQ(IMON, 2); EXPECT_EQ(JMON, 2);
  EXPECT_EQ(NITPRI, 1); EXPECT_EQ(NSTPRI, 1);
  EXPECT_EQ(MAXIT, 1);
  EXPECT_FLOAT_EQ(SORMAX, 1.0E-6f);
  EXPECT_FLOAT_EQ(URFU, 1.0f); EXPECT_FLOAT_EQ(URFT, 1.0f);
  EXPECT_EQ(IPREF, 2); EXPECT_EQ(JPREF, 2);
  EXPECT_TRUE(NEWRUN); EXPECT_TRUE(REINIT); EXPECT_TRUE(STEADY);
  EXPECT_EQ(RESFIL.str(), "RESULT.");
  EXPECT_EQ(INFIL.trimmed(), "PHIDAT.");
  EXPECT_EQ(OUTFIL.trimmed(), "PHIDAT.");
  EXPECT_EQ(HEADP.view(), "*-*-*- PRESSURE *-*-*");
  EXPECT_FLOAT_EQ(VISCOS, 1.0f);
  EXPECT_EQ(NI, 3);
  EXPECT_FLOAT_EQ(X(1), -0.5f); EXPECT_FLOAT_EQ(Y(3), 1.5f);
}

TEST(Store, FieldsAreIndexedFromOneWithIFastest) {
  reset_store();
  U(48, 48) = 7.0f;
  U(2, 1) = 3.0f;
  EXPECT_EQ(U.v[48 * 48 - 1], 7.0f);
  EXPECT_EQ(U.v[1], 3.0f);
}

}  // namespace
}  // namespace flowdesk
