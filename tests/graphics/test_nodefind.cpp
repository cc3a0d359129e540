// NODEFIND on a grid with exact binary spacing (0.25), so that ties are
// real ties: the nearest interior node, the last of equals, and the window
// corner shifts that never leave the interior.
#include <gtest/gtest.h>

#include "graphics/nodefind.h"
#include "tube_fixture.h"

namespace flowdesk {
namespace {

TEST(NodeFind, NearestInteriorNodeShiftedByMode) {
  testing::tube_case(10, 6, 2.0f, 1.0f);  // interior I = 2..9 at 0.125 + 0.25 k, J = 2..5
  struct Case {
    float x, y;
    int mode, i, j;
  } cases[] = {
      {0.6f, 0.4f, 0, 4, 3},    {0.6f, 0.4f, 1, 3, 2},    {0.6f, 0.4f, 2, 5, 4},
      {-5.0f, -5.0f, 0, 2, 2},  {-5.0f, -5.0f, 1, 2, 2},  {-5.0f, -5.0f, 2, 3, 3},
      {50.0f, 50.0f, 0, 9, 5},  {50.0f, 50.0f, 2, 9, 5},  {50.0f, 50.0f, 1, 8, 4},
      {0.25f, 0.25f, 0, 3, 3},  // four nodes equally near: the last scanned
      {1.1f, 0.6f, 7, 6, 4},    // any other mode leaves the node as found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " mode " << c.mode);
    int i = -1, j = -1;
    NODEFIND(c.x, c.y, i, j, c.mode);
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(j, c.j);
  }
}

TEST(NodeFind, NoInteriorNodeLeavesTheIndices) {
  testing::tube_case(10, 6, 2.0f, 1.0f);
  NJ = 2;
  int i = 7, j = 7;
  NODEFIND(0.5f, 0.5f, i, j, 1);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(j, 7);
}

}  // namespace
}  // namespace flowdesk
