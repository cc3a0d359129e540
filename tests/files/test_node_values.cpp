// The node table: the velocity weighted from the faces to the node on a
// non-uniform grid, the boundary face at the mirror nodes (never a face
// beyond the array), the stream function taken from the cell corners, and
// the headings of a plane and an axisymmetric case.
#include "files/node_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solver/geom.h"
#include "solver/store.h"

namespace flowdesk {
namespace {

class NodeValuesTest : public ::testing::Test {
 protected:
  // 5 x 4 nodes, FX = 1/3, 2/3, 1/3 at I = 2, 3, 4 and FY = 1/4, 3/4 at
  // J = 2, 3; U and V tell their face.
  void SetUp() override {
    reset_store();
    NI = 5;
    NJ = 4;
    const float xs[] = {0.0f, 1.0f, 3.0f, 4.0f, 6.0f}, ys[] = {0.0f, 0.5f, 2.0f, 2.5f};
    for (int I = 1; I <= NI; ++I) X(I) = xs[I - 1];
    for (int J = 1; J <= NJ; ++J) Y(J) = ys[J - 1];
    for (int I = 1; I <= NI; ++I)
      for (int J = 1; J <= NJ; ++J) {
        U(I, J) = static_cast<float>(10 * I + J);
        V(I, J) = static_cast<float>(100 * J + I);
      }
    GEOM();
  }
};

TEST_F(NodeValuesTest, VelocityIsWeightedToTheNodeAndMirrorNodesTakeTheBoundaryFace) {
  struct Case {
    int I, J;
    float UP, VP;
  };
  const Case cases[] = {
      {2, 2, 76.0f / 3.0f, 227.0f},   // (2/3) U(2,2) + (1/3) U(3,2); (3/4) V(2,2) + (1/4) V(2,3)
      {3, 3, 119.0f / 3.0f, 378.0f},  // FX = 2/3, FY = 3/4
      {1, 2, 22.0f, 226.0f},          // inlet side: U(2,J)
      {5, 3, 53.0f, 380.0f},          // outlet side: U(NI,J)
      {3, 1, 113.0f / 3.0f, 203.0f},  // axis side: V(I,2)
      {4, 4, 142.0f / 3.0f, 404.0f},  // wall side: V(I,NJ)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "node (" << c.I << "," << c.J << ")");
    EXPECT_FLOAT_EQ(node_u(c.I, c.J), c.UP);
    EXPECT_FLOAT_EQ(node_v(c.I, c.J), c.VP);
  }
}

TEST_F(NodeValuesTest, StreamFunctionComesFromTheCornersAroundTheNode) {
  // A stream function linear in the corner positions (XU(I), YV(J)) is met
  // exactly at a node whose four corners the routine fills.
  for (int I = 2; I <= NI - 1; ++I)
    for (int J = 2; J <= NJ; ++J) PSI(I, J) = 2.0f * XU(I) + 3.0f * YV(J);
  for (int I = 2; I <= NI - 2; ++I)
    for (int J = 2; J <= NJ - 1; ++J) {
      SCOPED_TRACE(::testing::Message() << "node (" << I << "," << J << ")");
      EXPECT_FLOAT_EQ(node_psi(I, J), 2.0f * X(I) + 3.0f * Y(J));
    }
  // The column before the outlet face, and the mirror nodes, take the
  // nearest corners: the wall face beside the wall's mirror row, the axis
  // face at the inlet.
  EXPECT_FLOAT_EQ(node_psi(NI - 1, 2), 2.0f * XU(NI - 1) + 3.0f * Y(2));
  EXPECT_FLOAT_EQ(node_psi(3, NJ), 2.0f * X(3) + 3.0f * YV(NJ));
  EXPECT_FLOAT_EQ(node_psi(1, 1), PSI(2, 2));
}

TEST_F(NodeValuesTest, HeadingsNameTheRadiusOnlyInATube) {
  for (bool axisym : {true, false}) {
    SCOPED_TRACE(axisym ? "tube" : "channel");
    AXISYM = axisym;
    std::string headings;
    for (const NodeColumn& c : node_columns()) headings += column_heading(c) + ",";
    EXPECT_EQ(headings, std::string("x [m],") + (axisym ? "r [m]," : "y [m],") +
                            "U [m/s],V [m/s],P [Pa],T,DEN [kg/m3],VIS [Pa.s],PSI,");
  }
}

TEST(ShortestText, ReadsBackExactly) {
  for (float v : {0.1f, 1.0f / 3.0f, -7.5e12f, 1.0e-30f, 0x1.fffffep127f, 0.0f, 123456789.0f}) {
    SCOPED_TRACE(v);
    const std::string s = shortest_text(v);
    EXPECT_EQ(std::strtof(s.c_str(), nullptr), v);
    EXPECT_LE(s.size(), 15u);
  }
  EXPECT_EQ(shortest_text(0.1f), "0.1");
}

}  // namespace
}  // namespace flowdesk
