// Initial fields: plug flow and the inlet fluxes per radian (or per unit
// depth in a channel) that normalise the residuals.
#include <gtest/gtest.h>

#include "case_files.h"
#include "problem/input.h"
#include "problem/tube.h"
#include "solver/geom.h"
#include "solver/store.h"

namespace flowdesk {
namespace {

TEST(Init, PlugFlowAndInletFluxesOfTheTube) {
  testing::load_example_case();
  RNORMT = 4.0f;
  for (int I = 1; I <= NI; ++I) U(I, NJ) = -1.0f;
  INIT();
  for (int I = 1; I <= NI; ++I) {
    for (int J = 1; J <= NJM1; ++J) EXPECT_EQ(U(I, J), UIN) << I << "," << J;
    EXPECT_EQ(U(I, NJ), -1.0f) << "wall row " << I;
  }
  // The midpoint rule integrates r dr exactly: sum of R*SNS is RTUBE^2/2.
  EXPECT_NEAR(FLOWIN, 1000.0f * 0.1f * 0.05f * 0.05f / 2.0f, 1e-6f);
  EXPECT_NEAR(XMOMIN, 0.1f * FLOWIN, 1e-7f);
  EXPECT_EQ(RNORMM, FLOWIN);
  EXPECT_EQ(RNORMU, XMOMIN);
  EXPECT_EQ(RNORMV, XMOMIN);
  EXPECT_EQ(RNORMT, 4.0f);
}

TEST(Init, PlaneChannelFluxIsDensityVelocityAndHeight) {
  testing::load_example_case();
  AXISYM = false;
  GEOM();
  INIT();
  EXPECT_NEAR(FLOWIN, 1000.0f * 0.1f * 0.05f, 1e-5f);
}

}  // namespace
}  // namespace flowdesk
