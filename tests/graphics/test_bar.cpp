// DASHP's dashes and gaps, and BAR's outline, bounding line and hatching.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/bar.h"
#include "plot_reading.h"

namespace flowdesk {
namespace {

using testing::ops_of;

// The pen operations after `skip` ones, as "L x" (drawn to x) and "M x" (moved).
std::string strokes(std::size_t skip) {
  std::string out;
  char b[32];
  const auto& ops = plot_record().ops;
  for (std::size_t k = skip; k < ops.size(); ++k) {
    std::snprintf(b, sizeof b, "%s%.2f ", ops[k].kind == PlotOpKind::line ? "L" : "M",
                  static_cast<double>(ops[k].x));
    out += b;
  }
  return out;
}

TEST(Dashp, DashesAndGapsAlongTheLine) {
  struct Case {
    float to, dash;
    const char* strokes;
  } cases[] = {
      {1.0f, 0.3f, "L0.30 M0.60 L0.90 M1.00 "},  // n = 3: the last 0.1 is a gap
      {1.0f, 0.25f, "L0.25 M0.50 L0.75 M1.00 L1.00 "},
      {1.0f, 0.6f, "L0.50 M1.00 L1.00 "},  // a dash at most half the line
      {0.04f, 0.01f, "L0.04 "},            // too short to dash
      {1.0f, 0.0f, "L1.00 "},              // no dash length: solid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dash);
    PLOTBEGIN(0, 1, 0);
    PLOTPEN(0.0f, 0.0f, 3);
    DASHP(c.to, 0.0f, c.dash);
    EXPECT_EQ(strokes(2), c.strokes);
  }
}

TEST(Bar, OutlineAndBoundingLineWhenTooThinToHatch) {
  PLOTBEGIN(0, 1, 0);
  BAR(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 0.5f, 2, 0);  // l x density < 1
  EXPECT_EQ(plot_record().log(),
            "begin rows=25 cols=80\n"
            "move 0.000 0.000\n"
            "line 0.000 0.000 0.000 1.000\n"
            "line 0.000 1.000 2.000 1.000\n"
            "line 2.000 1.000 2.000 0.000\n"
            "line 2.000 0.000 0.000 0.000\n"
            "move 2.000 0.500\n"
            "line 2.000 0.500 0.000 0.500\n");
}

TEST(Bar, TurnsWithItsAngle) {
  PLOTBEGIN(0, 1, 0);
  BAR(1.0f, 1.0f, 90.0f, 0.5f, 2.0f, 0.0f, 2, 10);  // nothing hatched
  const auto lines = ops_of(PlotOpKind::line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].x, 0.5f);  // across is to the left of the length
  EXPECT_EQ(lines[0].y, 1.0f);
  EXPECT_EQ(lines[1].x, 0.5f);
  EXPECT_EQ(lines[1].y, 3.0f);
  EXPECT_EQ(lines[2].x, 1.0f);
  EXPECT_EQ(lines[2].y, 3.0f);
}

TEST(Bar, HatchingFollowsThePatternsDiagonals) {
  // Hatched part 2 long and 0.5 high: pattern 2 runs along (2, 0.5), pattern 3
  // along (-2, 0.5), pattern 4 both; density 2 gives n = 4 and each family
  // 8 lines (the walks draw each diagonal twice, the corners as points).
  struct Case {
    int pattern, along, against;
  } cases[] = {{2, 8, 0}, {3, 0, 8}, {4, 8, 8}, {5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    PLOTBEGIN(0, 1, 0);
    BAR(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 0.5f, c.pattern, 2);
    int along = 0, against = 0;
    const auto lines = ops_of(PlotOpKind::line);
    for (std::size_t k = 5; k < lines.size(); ++k) {  // after outline and bounding line
      const float dx = lines[k].x - lines[k].x0, dy = lines[k].y - lines[k].y0;
      if (std::fabs(dx) + std::fabs(dy) < 1e-6f) continue;  // the corner's own point
      along += std::fabs(dx * 0.5f - dy * 2.0f) < 1e-5f;
      against += std::fabs(dx * 0.5f + dy * 2.0f) < 1e-5f;
      for (float v : {lines[k].y0, lines[k].y}) {
        EXPECT_GE(v, -1e-6f);
        EXPECT_LE(v, 0.5f + 1e-6f) << "inside the hatched part";
      }
    }
    EXPECT_EQ(along, c.along);
    EXPECT_EQ(against, c.against);
  }
}

}  // namespace
}  // namespace flowdesk
