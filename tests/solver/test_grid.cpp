// The node generators: the GRID2 progression the problem file relies on, the
// clips of every shape parameter reaching the caller, and the shapes of the
// clustering generators.
#include "solver/grid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace flowdesk {
namespace {

constexpr float sentinel = -99.0f;

GridArray filled_with_sentinel() {
  GridArray a;
  for (float& x : a.v) x = sentinel;
  return a;
}

TEST(Grid2, ExpansionOf1Point2GivesTheProgressionAndHalfSpacingAtTheEnd) {
  GridArray a = filled_with_sentinel();
  float F = 1.2f;
  GRID2(a, max_nodes, 0.0f, 1.0f, 2, 6, F);
  EXPECT_EQ(F, 1.2f);
  EXPECT_NEAR(a(2), 0.0611f, 5e-5f);  // half of D = 0.12216
  const float spacing[] = {0.1466f, 0.1759f, 0.2111f, 0.2533f};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(a(k + 3) - a(k + 2), spacing[k], 5e-5f);
  }
  EXPECT_NEAR(a(6), 0.8480f, 5e-5f);
  // The interval end lies half-way to the mirror node: half of D * 1.2^5.
  float D = 2.0f * (1.0f - 1.2f) / (1.0f + 1.2f - std::pow(1.2f, 5.0f) - std::pow(1.2f, 6.0f));
  EXPECT_NEAR(1.0f - a(6), 0.5f * D * std::pow(1.2f, 5.0f), 1e-6f);
  // Only I1..I2 are written.
  EXPECT_EQ(a(1), sentinel);
  EXPECT_EQ(a(7), sentinel);
}

TEST(Grid2, UnitExpansionIsUniformLikeGrid1) {
  GridArray a = filled_with_sentinel(), b = filled_with_sentinel();
  float F = 1.0f;
  GRID2(a, max_nodes, 0.5f, 2.0f, 3, 10, F);
  GRID1(b, max_nodes, 0.5f, 2.0f, 3, 10);
  for (int I = 3; I <= 10; ++I) {
    SCOPED_TRACE(I);
    EXPECT_NEAR(a(I), 0.5f + (static_cast<float>(I - 2) - 0.5f) * 0.25f, 1e-6f);
    EXPECT_NEAR(b(I), a(I), 1e-6f);
  }
  EXPECT_EQ(a(2), sentinel);
  EXPECT_EQ(b(11), sentinel);
}

TEST(Grid2, ShrinkingFactorPutsTheFineCellsAtTheFarEnd) {
  GridArray a = filled_with_sentinel();
  float F = 0.8f;
  GRID2(a, max_nodes, 0.0f, 1.0f, 2, 11, F);
  EXPECT_GT(a(3) - a(2), a(11) - a(10));
  EXPECT_NEAR(1.0f - a(11), 0.5f * (a(11) - a(10)) * 0.8f, 1e-6f);
}

// Each generator clips its shape parameter in the caller's variable and then
// places exactly the nodes it would place for the clipped value.
TEST(GridClips, ReachTheCallerAndActAsTheClippedValue) {
  struct Case {
    int generator;  // 2, 3 or 4
    float given, clipped;
  };
  const Case cases[] = {
      {2, 0.05f, 0.1f}, {2, 7.0f, 5.0f},           {2, 0.1f, 0.1f},
      {3, 1.0f, 1.0f + 0x1p-20f}, {3, 0.5f, 1.0f + 0x1p-20f}, {3, 12.0f, 10.0f},
      {4, 0.0f, 1.0E-6f}, {4, -3.0f, 1.0E-6f},     {4, 30.0f, 25.0f},
  };
  auto place = [](int generator, float& s, GridArray& a) {
    if (generator == 2) GRID2(a, max_nodes, 0.0f, 1.0f, 2, 9, s);
    if (generator == 3) GRID3(a, max_nodes, 0.0f, 1.0f, 2, 9, s);
    if (generator == 4) GRID4(a, max_nodes, 0.0f, 1.0f, 0.3f, 2, 9, s);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "GRID" << c.generator << " with " << c.given);
    GridArray a = filled_with_sentinel(), b = filled_with_sentinel();
    float s = c.given, t = c.clipped;
    place(c.generator, s, a);
    EXPECT_EQ(s, c.clipped);
    place(c.generator, t, b);
    for (int I = 2; I <= 9; ++I) EXPECT_EQ(a(I), b(I)) << "node " << I;
    for (int I = 3; I <= 9; ++I) EXPECT_GT(a(I), a(I - 1)) << "node " << I;
    EXPECT_GT(a(2), 0.0f);
    EXPECT_LT(a(9), 1.0f);
  }
}

TEST(Grid3, IsSymmetricAndCrowdsTowardsBothEnds) {
  GridArray a = filled_with_sentinel();
  float BETA = 1.2f;
  GRID3(a, max_nodes, 1.0f, 2.0f, 2, 10, BETA);  // nine nodes in [1, 3]
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(a(2 + k) - 1.0f, 3.0f - a(10 - k), 1e-5f);
  }
  EXPECT_NEAR(a(6), 2.0f, 1e-5f);
  EXPECT_LT(a(3) - a(2), a(7) - a(6));
  EXPECT_EQ(a(1), sentinel);
  EXPECT_EQ(a(11), sentinel);
}

TEST(Grid4, WeakClusteringIsNearlyUniformAndStrongClusteringGathersAtD) {
  GridArray a = filled_with_sentinel();
  float TAU = 0.0f;
  GRID4(a, max_nodes, 0.0f, 1.0f, 0.3f, 2, 10, TAU);
  EXPECT_EQ(TAU, 1.0E-6f);
  // At vanishing strength the nodes approach K/(N+1); single precision
  // leaves only a few digits of that limit.
  for (int K = 1; K <= 9; ++K) {
    SCOPED_TRACE(K);
    EXPECT_NEAR(a(K + 1), static_cast<float>(K) / 10.0f, 0.03f);
  }

  TAU = 8.0f;
  GRID4(a, max_nodes, 0.0f, 1.0f, 0.3f, 2, 20, TAU);
  int finest = 2;
  for (int I = 2; I < 20; ++I)
    if (a(I + 1) - a(I) < a(finest + 1) - a(finest)) finest = I;
  EXPECT_LE(a(finest), 0.3f + 0.05f);
  EXPECT_GE(a(finest + 1), 0.3f - 0.05f);
}

TEST(GridRange, AnEmptyOrOversizedRangePlacesNothing) {
  GridArray a = filled_with_sentinel();
  float F = 1.1f;
  GRID1(a, max_nodes, 0.0f, 1.0f, 2, 1);
  GRID2(a, max_nodes, 0.0f, 1.0f, 2, 1, F);
  GRID2(a, 10, 0.0f, 1.0f, 2, 11, F);
  for (float x : a.v) EXPECT_EQ(x, sentinel);
}

}  // namespace
}  // namespace flowdesk
