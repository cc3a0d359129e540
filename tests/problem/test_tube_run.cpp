// The shipped example solved to convergence and compared with the analytic
// fully developed solution for a Newtonian fluid at Re 20: the velocity
// profile near the outlet, the mass flow through every face, the pressure
// gradient, and the entry length against the correlation of Durst et al.
// (2005), L/D = (0.619^1.6 + (0.0567 Re)^1.6)^(1/1.6).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "case_files.h"
#include "graphics/contour.h"
#include "problem/input.h"
#include "problem/tube.h"
#include "problem/usrout.h"
#include "solver/contro.h"
#include "solver/hooks.h"
#include "support/solver_hooks.h"
#include "solver/store.h"
#include "support/temp_dir.h"

namespace flowdesk {
namespace {

class TubeRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new testing::TempDir;
    outcome = testing::solve_example();
  }
  static void TearDownTestSuite() { delete dir; }
  static testing::TempDir* dir;
  static RunOutcome outcome;
};
testing::TempDir* TubeRun::dir;
RunOutcome TubeRun::outcome;

double d(float v) { return static_cast<double>(v); }

double analytic_u(double r) {
  const double q = r / d(RTUBE);
  return 2.0 * d(UIN) * (1.0 - q * q);
}

TEST_F(TubeRun, ConvergesInAboutOneHundredThirtyIterations) {
  EXPECT_EQ(outcome.end, RunEnd::converged);
  EXPECT_TRUE(outcome.problems.empty());
  EXPECT_GE(NITER, 110);
  EXPECT_LE(NITER, 150);
}

// I = NI-2 is the last station the outlet condition does not distort.
TEST_F(TubeRun, OutletProfileIsTheParabola) {
  const int I = NI - 2;
  for (int J = 2; J <= NJM1; ++J) {
    SCOPED_TRACE(J);
    const double want = analytic_u(d(Y(J)));
    const double err = std::abs(d(U(I, J)) - want) / want;
    EXPECT_LT(err, Y(J) <= 0.9f * RTUBE ? 0.005 : 0.015);
  }
}

TEST_F(TubeRun, EveryFaceCarriesTheInletFlow) {
  for (int I = 2; I <= NI; ++I) {
    double flow = 0.0;
    for (int J = 2; J <= NJM1; ++J) flow += d(DENSIT) * d(R(J)) * d(SNS(J)) * d(U(I, J));
    EXPECT_NEAR(flow / d(FLOWIN), 1.0, 1e-5) << "face I = " << I;
  }
}

// Half the flow passes inside q^2 = 1 - 1/sqrt(2) of the parabola, r =
// 0.0271 m here: the streamline plot's half-flow line must lie there, each
// stream-function value drawn at the face where its flux ends (one cell
// lower would be 0.0250 m).
TEST_F(TubeRun, HalfFlowStreamlineLiesOnTheAnalyticRadius) {
  stream_function();
  const int I = NI - 2;
  const double half = 0.5 * d(PSI(I, NJ));
  EXPECT_NEAR(d(PSI(I, 2)), 0.0, 1e-12) << "no flow crosses the axis";
  double r = -1.0;
  for (int J = 2; J < NJ && r < 0; ++J) {
    // PSI falls from 0 on the axis (axisymmetric sign).
    if (d(PSI(I, J)) >= half && d(PSI(I, J + 1)) < half) {
      const double t = (half - d(PSI(I, J))) / (d(PSI(I, J + 1)) - d(PSI(I, J)));
      r = d(YV(J)) + t * d(YV(J + 1) - YV(J));
    }
  }
  const double want = d(RTUBE) * std::sqrt(1.0 - 1.0 / std::sqrt(2.0));
  EXPECT_NEAR(want, 0.0271, 5e-5);
  EXPECT_NEAR(r, want, 2.5e-4);
}

TEST_F(TubeRun, DevelopedPressureGradient) {
  const double want = 8.0 * d(CONSK) * d(UIN) / (d(RTUBE) * d(RTUBE));
  for (int I = NI / 2; I <= NI - 3; ++I) {
    const double got = d(P(I, 2) - P(I + 1, 2)) / d(X(I + 1) - X(I));
    EXPECT_NEAR(got / want, 1.0, 0.01) << "I = " << I;
  }
}

TEST_F(TubeRun, EntryLengthMatchesTheCorrelation) {
  std::ifstream in("RES_LE.DAT");
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  ASSERT_EQ(line.rfind(" ENTRY LENGTH [m] (CALC.) :", 0), 0u) << line;
  const double computed = std::stod(line.substr(27));
  const double D = 2.0 * d(RTUBE);
  const double correlation =
      D * std::pow(std::pow(0.619, 1.6) + std::pow(0.0567 * d(REYN), 1.6), 1.0 / 1.6);
  EXPECT_NEAR(correlation, 0.1387, 5e-4);
  // The example's 48 x 26 grid, with the hybrid scheme upwinding near the
  // axis, overshoots the grid-converged length by about 4 %.
  EXPECT_NEAR(computed / correlation, 1.0, 0.05);
}

}  // namespace
}  // namespace flowdesk
