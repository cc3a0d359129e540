// GEOM on a small hand-computed grid: a non-uniform spacing in both
// directions so that every distance and width is distinguishable, in the
// plane and the axisymmetric case.
#include "solver/geom.h"

#include <gtest/gtest.h>

#include <vector>

#include "solver/store.h"

namespace flowdesk {
namespace {

// Five nodes each way: mirrors at 1 and 5, domain 0..0.75.
void small_grid(bool axisym) {
  reset_store();
  AXISYM = axisym;
  NI = NJ = 5;
  const float nodes[] = {-0.1f, 0.1f, 0.3f, 0.6f, 0.9f};
  for (int k = 1; k <= 5; ++k) X(k) = Y(k) = nodes[k - 1];
  GEOM();
}

void expect_array(const char* name, const GridArray& a, const std::vector<float>& want) {
  SCOPED_TRACE(name);
  for (std::size_t k = 0; k < want.size(); ++k)
    EXPECT_NEAR(a(static_cast<int>(k) + 1), want[k], 1e-6f) << "index " << k + 1;
}

TEST(Geom, DistancesWidthsAndFacesOfTheStaggeredGrids) {
  small_grid(true);
  EXPECT_EQ(NIM1, 4);
  EXPECT_EQ(NJM1, 4);
  struct Row {
    const char* name;
    const GridArray& a;
    std::vector<float> want;
  };
  const Row rows[] = {
      {"DXEP", DXEP, {0.2f, 0.2f, 0.3f, 0.3f, 0.0f}},
      {"DXPW", DXPW, {0.0f, 0.2f, 0.2f, 0.3f, 0.3f}},
      {"SEW", SEW, {0.0f, 0.2f, 0.25f, 0.3f, 0.0f}},
      {"XU", XU, {0.0f, 0.0f, 0.2f, 0.45f, 0.75f}},
      {"DXEPU", DXEPU, {0.0f, 0.2f, 0.25f, 0.3f, 0.0f}},
      {"DXPWU", DXPWU, {0.0f, 0.0f, 0.2f, 0.25f, 0.3f}},
      {"SEWU", SEWU, {0.0f, 0.0f, 0.225f, 0.275f}},  // SEWU(NI) unused
      {"DYNP", DYNP, {0.2f, 0.2f, 0.3f, 0.3f, 0.0f}},
      {"DYPS", DYPS, {0.0f, 0.2f, 0.2f, 0.3f, 0.3f}},
      {"SNS", SNS, {0.0f, 0.2f, 0.25f, 0.3f, 0.0f}},
      {"YV", YV, {0.0f, 0.0f, 0.2f, 0.45f, 0.75f}},
      {"DYNPV", DYNPV, {0.0f, 0.2f, 0.25f, 0.3f, 0.0f}},
      {"DYPSV", DYPSV, {0.0f, 0.0f, 0.2f, 0.25f, 0.3f}},
      {"SNSV", SNSV, {0.0f, 0.0f, 0.225f, 0.275f, 0.0f}},
  };
  for (const Row& r : rows) expect_array(r.name, r.a, r.want);
}

TEST(Geom, AxisymmetricRadiiVanishOnTheAxis) {
  small_grid(true);
  expect_array("R", R, {-0.1f, 0.1f, 0.3f, 0.6f, 0.9f});
  // RV(2) is the axis: the first row of cells has a south face of no area.
  expect_array("RV", RV, {0.0f, 0.0f, 0.2f, 0.45f, 0.75f});
  EXPECT_NEAR(RCV(2), 0.0f, 1e-7f);
  EXPECT_NEAR(RCV(3), 0.1f, 1e-6f);
  EXPECT_NEAR(RCV(4), 0.325f, 1e-6f);
  EXPECT_NEAR(RCV(5), 0.6f, 1e-6f);
}

TEST(Geom, PlaneRadiiAreOneExceptAtTheEnds) {
  small_grid(false);
  expect_array("R", R, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
  expect_array("RV", RV, {0.0f, 1.0f, 1.0f, 1.0f, 1.0f});
  EXPECT_EQ(RCV(2), 0.5f);
  EXPECT_EQ(RCV(3), 1.0f);
  EXPECT_EQ(RCV(5), 1.0f);
}

TEST(Geom, RunningTwiceChangesNothing) {
  small_grid(true);
  GridArray* arrays[] = {&XU, &YV, &R, &RV, &RCV, &DXEP, &DXPW, &DXEPU, &DXPWU, &SEW, &SEWU,
                         &DYNP, &DYPS, &DYNPV, &DYPSV, &SNS, &SNSV};
  std::vector<GridArray> before;
  for (GridArray* a : arrays) before.push_back(*a);
  GEOM();
  for (std::size_t k = 0; k < before.size(); ++k)
    for (int i = 1; i <= max_nodes; ++i) EXPECT_EQ((*arrays[k])(i), before[k](i));
}

}  // namespace
}  // namespace flowdesk
