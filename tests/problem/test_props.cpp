// The power-law viscosity on velocity fields whose shear rate is known by
// hand: each strain term of the shear rate is switched on by one field.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "problem/tube.h"
#include "solver/geom.h"
#include "solver/grid.h"
#include "solver/store.h"

namespace flowdesk {
namespace {

constexpr float h = 0.1f;      // node spacing in both directions
constexpr float old_vis = 7.0f;

double dbl(float f) { return static_cast<double>(f); }

// An 8 x 8 uniform grid, fields at rest, VIS = old_vis.  Plane, so that the
// hoop strain is seen to count whatever the geometry flag says.
void uniform_case(float n, float urf) {
  reset_store();
  AXISYM = false;
  NI = NJ = 8;
  GRID1(X, max_nodes, 0.0f, 6.0f * h, 2, 7);
  GRID1(Y, max_nodes, 0.0f, 6.0f * h, 2, 7);
  X(1) = -X(2); X(8) = 12.0f * h - X(7);
  Y(1) = -Y(2); Y(8) = 12.0f * h - Y(7);
  GEOM();
  CONSK = 3.0f;
  POWN = n;
  URFVIS = urf;
  for (float& v : VIS.v) v = old_vis;
}

TEST(Props, ShearRateOfSimpleFieldsAwayFromTheWall) {
  struct Case {
    const char* field;
    std::function<void()> set;
    std::function<double(int I, int J)> G;
  };
  const float S = 2.0f, c = 0.5f, a = 1.5f, b = 0.8f;
  const Case cases[] = {
      {"U = S*y (shear)", [&] { for (int I = 1; I <= 8; ++I) for (int J = 1; J <= 8; ++J)
                                  U(I, J) = S * Y(J); },
       [&](int, int) { return dbl(S); }},
      {"V = c*y (radial and hoop strain)",
       [&] { for (int I = 1; I <= 8; ++I) for (int J = 1; J <= 8; ++J) V(I, J) = c * YV(J); },
       [&](int, int) { return 2.0 * dbl(c); }},
      {"U = a*x (axial strain)",
       [&] { for (int I = 1; I <= 8; ++I) for (int J = 1; J <= 8; ++J) U(I, J) = a * XU(I); },
       [&](int, int) { return std::sqrt(2.0) * dbl(a); }},
      {"V = b*x (shear and hoop strain)",
       [&] { for (int I = 1; I <= 8; ++I) for (int J = 1; J <= 8; ++J) V(I, J) = b * X(I); },
       [&](int I, int J) {
         double hoop = dbl(b) * dbl(X(I)) / dbl(Y(J));
         return std::sqrt(2.0 * hoop * hoop + dbl(b) * dbl(b));
       }},
  };
  for (float n : {2.0f, 0.5f}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << k.field << ", n = " << n);
      uniform_case(n, 0.5f);
      k.set();
      PROPS();
      // The row next to the wall sees the no-slip zero; check the others.
      for (int I = 2; I <= 7; ++I)
        for (int J = 2; J <= 6; ++J) {
          double want = 0.5 * 3.0 * std::pow(k.G(I, J), dbl(n) - 1.0) + 0.5 * dbl(old_vis);
          EXPECT_NEAR(dbl(VIS(I, J)), want, 2e-5 * want) << "node " << I << "," << J;
        }
    }
  }
}

TEST(Props, WallRowOfAShearFlowSeesTheNoSlipZero) {
  uniform_case(2.0f, 1.0f);
  const float S = 2.0f;
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) U(I, J) = S * Y(J);
  PROPS();
  // dU/dr = (0 - U at the south face) / h.
  float G = S * YV(7) / h;
  for (int I = 2; I <= 7; ++I) EXPECT_NEAR(VIS(I, 7), 3.0f * G, 1e-4f) << I;
}

// Plug flow has no shear except next to the wall; Newtonian, fully relaxed:
// those rows get CONSK, the rest and every mirror node keep their viscosity.
TEST(Props, NewtonianPlugFlowChangesOnlyTheWallRow) {
  uniform_case(1.0f, 1.0f);
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 7; ++J) U(I, J) = 0.1f;
  PROPS();
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) {
      bool wall_row = I >= 2 && I <= 7 && J == 7;
      EXPECT_EQ(VIS(I, J), wall_row ? 3.0f : old_vis) << "node " << I << "," << J;
    }
}

TEST(Props, ZeroRelaxationFreezesTheViscosity) {
  uniform_case(0.5f, 0.0f);
  for (int I = 1; I <= 8; ++I)
    for (int J = 1; J <= 8; ++J) U(I, J) = 2.0f * Y(J);
  PROPS();
  for (float v : VIS.v) EXPECT_EQ(v, old_vis);
}

}  // namespace
}  // namespace flowdesk
