// The stream function of simple flows, worked out by hand: plug flow in
// plane and axisymmetric geometry, and plane flow leaving through the axis
// row, which shifts each column's start.
#include <gtest/gtest.h>

#include "graphics/contour.h"
#include "tube_fixture.h"

namespace flowdesk {
namespace {

TEST(StreamFunction, PlugFlowAndAxisOutflow) {
  struct Case {
    const char* what;
    bool axisym;
    float v_axis;  // V on the two lowest rows
  } cases[] = {{"plane plug flow", false, 0.0f},
               {"axisymmetric plug flow", true, 0.0f},
               {"plane flow out through the axis row", false, -0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::tube_case();  // dx = 0.1, dy = 0.0625
    AXISYM = c.axisym;
    for (int I = 1; I <= NI; ++I)
      for (int J = 1; J <= NJ; ++J) {
        U(I, J) = 1.0f;
        V(I, J) = J <= 3 ? c.v_axis : 0.0f;
      }
    stream_function();
    const float dx = 0.1f, dy = 0.0625f;
    for (int I = 2; I <= NI - 1; ++I) {
      float expected = c.axisym ? 0.0f : -static_cast<float>(I - 2) * dx * 2.0f * c.v_axis * 0.5f;
      for (int J = 2; J <= NJ - 1; ++J) {
        expected += c.axisym ? -dy * Y(J) : dy;
        EXPECT_NEAR(PSI(I, J), expected, 1e-5f) << I << ", " << J;
      }
    }
  }
}

}  // namespace
}  // namespace flowdesk
