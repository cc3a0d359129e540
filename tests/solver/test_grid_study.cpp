// The grid study's arithmetic: the doubled grids of a case, how many fit
// the study's limit, and the observed order, extrapolated value and GCI
// from sequences whose exact answer is known, f(h) = f0 + C h^p.
#include "solver/grid_study.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace flowdesk {
namespace {

TEST(GridStudy, DoublingSplitsEveryInteriorCellAndHalvesTheStretching) {
  const std::vector<StudyGrid> g = doubled_grids(48, 26, 1.04, 1.0, 3);
  ASSERT_EQ(g.size(), 3u);
  const int nodes[3][2] = {{48, 26}, {94, 50}, {186, 98}};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g[k].NI, nodes[k][0]);
    EXPECT_EQ(g[k].NJ, nodes[k][1]);
    // Two fine spacings grow by what one coarse spacing grew.
    EXPECT_NEAR(std::pow(g[k].XRATIO, std::pow(2.0, static_cast<double>(k))), 1.04, 1e-14);
    EXPECT_EQ(g[k].YRATIO, 1.0);
  }
  // A ratio beyond the node generator's clip is doubled from the clipped one.
  const std::vector<StudyGrid> clipped = doubled_grids(10, 10, 9.0, 0.01, 2);
  EXPECT_EQ(clipped[0].XRATIO, 5.0);
  EXPECT_EQ(clipped[0].YRATIO, 0.1);
  EXPECT_NEAR(clipped[1].XRATIO, std::sqrt(5.0), 1e-15);
}

TEST(GridStudy, MostGridsKeepTheFinestWithinTheLimit) {
  struct Case { int NI, NJ, most; };
  const Case cases[] = {
      {48, 26, 4},   // 48, 94, 186, 370 (738 would not fit)
      {201, 10, 2},  // 201, 400: exactly at the limit
      {202, 10, 1},  // 402 would not
      {400, 400, 1},
      {401, 3, 0},   // the case's own grid is already too large
      {3, 3, 9},     // 3, 4, 6, 10, 18, 34, 66, 130, 258
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.NI) + " x " + std::to_string(c.NJ));
    EXPECT_EQ(most_study_grids(c.NI, c.NJ), c.most);
  }
}

// The values of f0 + C h^p at the sizes h, coarse to fine.
std::vector<double> sequence(const std::vector<double>& h, double f0, double C, double p) {
  std::vector<double> f;
  for (double x : h) f.push_back(f0 + C * std::pow(x, p));
  return f;
}

TEST(GridStudy, ExactSequencesGiveTheirOrderAndLimit) {
  struct Case {
    const char* what;
    std::vector<double> h;
    double f0, C, p;
    bool outside;
  };
  const std::vector<Case> cases = {
      {"second order, doubling", {0.04, 0.02, 0.01}, 0.135, 3.0, 2.0, false},
      {"approached from above", {0.04, 0.02, 0.01}, 0.135, -3.0, 2.0, false},
      {"first order", {0.04, 0.02, 0.01}, 2.0, 0.5, 1.0, true},
      {"order 1.6", {0.04, 0.02, 0.01}, -7.0, 40.0, 1.6, false},
      {"third order", {0.04, 0.02, 0.01}, 1.0, 100.0, 3.0, true},
      // r21 = 1.6, r32 = 1.5: the fixed-point iteration for p does the work.
      {"unequal ratios", {0.03, 0.02, 0.0125}, 0.135, 3.0, 2.0, false},
      {"unequal ratios, order 1.2", {0.05, 0.02, 0.0125}, 5.0, -2.0, 1.2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> f = sequence(c.h, c.f0, c.C, c.p);
    const GridConvergence g = grid_convergence(c.h, f);
    ASSERT_TRUE(g.has_order) << g.no_order;
    EXPECT_NEAR(g.r21, c.h[1] / c.h[2], 1e-15);
    EXPECT_NEAR(g.r32, c.h[0] / c.h[1], 1e-15);
    EXPECT_NEAR(g.p, c.p, 1e-8);
    EXPECT_NEAR(g.extrapolated, c.f0, 1e-10 * std::fabs(c.f0));
    // On an exact sequence the index is 1.25 times the finest grid's error.
    EXPECT_NEAR(g.gci_fine, 1.25 * std::fabs((f[2] - c.f0) / f[2]), 1e-9);
    EXPECT_NEAR(g.extrapolated_error, std::fabs((f[2] - c.f0) / c.f0), 1e-9);
    EXPECT_FALSE(g.oscillating);
    EXPECT_EQ(g.order_outside, c.outside);
    EXPECT_EQ(convergence_warnings(g).size(), c.outside ? 1u : 0u);
  }
}

TEST(GridStudy, OnlyTheFinestThreeGridsCount) {
  const std::vector<double> h = {0.08, 0.04, 0.02, 0.01};
  std::vector<double> f = sequence(h, 0.135, 3.0, 2.0);
  f[0] = 99.0;  // a coarsest grid far off the asymptote changes nothing
  const GridConvergence g = grid_convergence(h, f);
  ASSERT_TRUE(g.has_order);
  EXPECT_NEAR(g.p, 2.0, 1e-8);
  EXPECT_NEAR(g.extrapolated, 0.135, 1e-12);
}

TEST(GridStudy, OscillatingConvergenceIsWarnedOf) {
  // 1.0, 1.2, 1.1: the differences +0.2 and -0.1 change sign.
  const GridConvergence g = grid_convergence({0.04, 0.02, 0.01}, {1.0, 1.2, 1.1});
  EXPECT_TRUE(g.oscillating);
  ASSERT_TRUE(g.has_order);
  EXPECT_NEAR(g.p, 1.0, 1e-12);  // |ln(0.2 / 0.1)| / ln 2
  const std::vector<std::string> w = convergence_warnings(g);
  ASSERT_FALSE(w.empty());
  EXPECT_NE(w[0].find("oscillates"), std::string::npos) << w[0];
}

TEST(GridStudy, TooFewOrDegenerateGridsGiveNoOrderAndSayWhy) {
  struct Case {
    const char* what;
    std::vector<double> h, f;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"two grids", {0.02, 0.01}, {1.0, 1.1}, "2 grids give no observed order"},
      {"one grid", {0.01}, {1.0}, "1 grid gives no observed order"},
      {"no change", {0.04, 0.02, 0.01}, {1.0, 1.0, 1.0}, "the same on the three finest"},
      {"finest two agree", {0.04, 0.02, 0.01}, {1.0, 1.1, 1.1}, "two successive grids"},
      {"not refined", {0.01, 0.02, 0.04}, {1.0, 1.1, 1.2}, "not successively finer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GridConvergence g = grid_convergence(c.h, c.f);
    EXPECT_FALSE(g.has_order);
    EXPECT_NE(g.no_order.find(c.says), std::string::npos) << g.no_order;
    const std::vector<std::string> w = convergence_warnings(g);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], g.no_order);
  }
}

TEST(GridStudy, RepresentativeSizeIsTheRootOfTheMeanCellArea) {
  EXPECT_DOUBLE_EQ(representative_size(0.05, 46 * 24), std::sqrt(0.05 / 1104.0));
  // Doubling every interior cell both ways halves h.
  EXPECT_DOUBLE_EQ(representative_size(0.05, 46 * 24) / representative_size(0.05, 92 * 48), 2.0);
}

}  // namespace
}  // namespace flowdesk
