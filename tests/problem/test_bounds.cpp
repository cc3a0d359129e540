// Boundary hooks of the tube on the example grid: the outlet carries exactly
// the inlet mass flow, the wall and axis links are cut, and nothing else in
// the coefficient arrays is touched.
#include <gtest/gtest.h>

#include <cmath>

#include "case_files.h"
#include "problem/tube.h"
#include "solver/hooks.h"
#include "solver/store.h"

namespace flowdesk {
namespace {

constexpr float mark = 5.0f;

void fill_coefficients() {
  for (Field* f : {&AN, &AS, &AE, &AW, &SU, &SP}) std::fill(std::begin(f->v), std::end(f->v), mark);
}

TEST(Modu, OutletCarriesTheInletFlowWithTheUpstreamShape) {
  testing::load_example_case();
  INIT();
  // A developing profile upstream of the outlet that carries too little flow.
  for (int J = 1; J <= NJ; ++J) {
    float r = Y(J) / RTUBE;
    U(NIM1, J) = 1.5f * UIN * (1.0f - r * r);
  }
  fill_coefficients();
  MODU();

  double flow = 0.0;
  for (int J = 2; J <= NJM1; ++J) flow += static_cast<double>(DEN(NIM1, J) * R(J) * SNS(J) * U(NI, J));
  EXPECT_NEAR(flow, static_cast<double>(FLOWIN), 1e-5 * static_cast<double>(FLOWIN));
  float shift = U(NI, 2) - U(NIM1, 2);
  EXPECT_GT(shift, 0.0f);
  for (int J = 2; J <= NJM1; ++J) EXPECT_NEAR(U(NI, J) - U(NIM1, J), shift, 1e-6f) << J;
}

TEST(Modu, WallShearAndAxisSymmetry) {
  testing::load_example_case();
  INIT();
  for (int I = 1; I <= NI; ++I) {
    U(I, 2) = 0.3f + 0.001f * static_cast<float>(I);
    VIS(I, NJM1) = 0.5f;
  }
  Field before = U;
  fill_coefficients();
  MODU();
  float DYN = YV(NJ) - Y(NJM1);
  for (int I = 1; I <= NI; ++I) {
    SCOPED_TRACE(I);
    // The axis mirror is taken before the outlet shift moves U(NI, 2).
    EXPECT_EQ(U(I, 1), before(I, 2));
    EXPECT_EQ(AS(I, 2), 0.0f);
    bool solved = I >= 3 && I <= NIM1;
    EXPECT_EQ(AN(I, NJM1), solved ? 0.0f : mark);
    EXPECT_NEAR(SP(I, NJM1), solved ? mark - 0.5f / DYN * SEWU(I) * RV(NJ) : mark, 1e-4f);
    for (int J = 3; J < NJM1; ++J) EXPECT_EQ(SP(I, J) + AN(I, J) + AS(I, J), 3.0f * mark);
  }
  for (float e : AE.v) EXPECT_EQ(e, mark);
}

TEST(Modv, CutsTheWallAndAxisLinksOnly) {
  testing::load_example_case();
  fill_coefficients();
  MODV();
  for (int I = 1; I <= NI; ++I)
    for (int J = 1; J <= NJ; ++J) {
      bool row = I >= 2 && I <= NIM1;
      EXPECT_EQ(AN(I, J), row && J == NJM1 ? 0.0f : mark) << I << "," << J;
      EXPECT_EQ(AS(I, J), row && J == 3 ? 0.0f : mark) << I << "," << J;
      EXPECT_EQ(SP(I, J), mark);
    }
}

TEST(TubeProblem, InstallsItsHooksAndLeavesTheOthers) {
  hooks = SolverHooks{};
  install_tube_problem();
  EXPECT_EQ(hooks.MODU, &MODU);
  EXPECT_EQ(hooks.MODV, &MODV);
  EXPECT_EQ(hooks.MODP, &MODP);
  EXPECT_EQ(hooks.MODT, &MODT);
  EXPECT_EQ(hooks.PROPS, &PROPS);
  EXPECT_EQ(hooks.INIT, &INIT);
  EXPECT_EQ(hooks.USROUT, nullptr);
  hooks = SolverHooks{};
}

}  // namespace
}  // namespace flowdesk
