// PLOTMAP read back from the recording surface: the node cells tile the
// frame and take the colour of their value, linear or on a log scale; the
// colour bar's values; true aspect for the entry region; a constant field;
// and the colour scale itself, whose lightness must rise evenly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/contour.h"
#include "graphics/plotmap.h"
#include "graphics/prompts.h"
#include "plot_reading.h"
#include "tube_fixture.h"

namespace flowdesk {
namespace {

Field F;

struct ColourMap : ::testing::Test {
  void SetUp() override {
    testing::tube_case();  // 12 x 10 nodes, 1.0 long, 0.5 high
    plot_prompts = PlotPrompts{};
    plot_hooks = unattended_plot_hooks();
    MAPTRUE = false;
  }
  void TearDown() override {
    plot_prompts = PlotPrompts{};
    MAPTRUE = false;
  }
};

// The fills of the node cells: those inside the frame (the bar is right of it).
std::vector<PlotOp> cells() {
  std::vector<PlotOp> out;
  for (const PlotOp& op : testing::ops_of(PlotOpKind::fill))
    if (op.x < 8.9f) out.push_back(op);
  return out;
}

double area(const std::vector<PlotOp>& fills) {
  double a = 0;
  for (const PlotOp& f : fills) a += static_cast<double>((f.x - f.x0) * (f.y - f.y0));
  return a;
}

TEST_F(ColourMap, NodeCellsTileTheFrameInTheColourOfTheirValue) {
  struct Case {
    const char* what;
    bool log_scale;
    float (*value)(int J);  // by row: rows 2..9 step evenly (in log10 for log)
  } cases[] = {{"linear", false, [](int J) { return static_cast<float>(J); }},
               {"log", true, [](int J) { return std::pow(10.0f, static_cast<float>(J - 5)); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int I = 1; I <= NI; ++I)
      for (int J = 1; J <= NJ; ++J) F(I, J) = c.value(J);
    PLOTMAP(2, 2, 11, 9, X, Y, F, "VISCOSITY", c.log_scale);
    const std::vector<PlotOp> fills = cells();
    ASSERT_EQ(fills.size(), 10u * 8u);
    EXPECT_NEAR(area(fills), 6.8 * 5.0, 1e-3) << "the cells cover the frame once";
    for (const PlotOp& f : fills) {
      const int J = static_cast<int>(std::lround((0.5f * (f.y0 + f.y) - 1.5f) / 5.0f * 7.0f)) + 2;
      EXPECT_EQ(f.rgb, map_colour(static_cast<float>(J - 2) / 7.0f)) << "row " << J;
    }
    EXPECT_TRUE(testing::has_text(c.log_scale ? "[Pa.s] log scale" : "[Pa.s]"));
    // Six bar values from the least to the greatest, evenly (in log10).
    std::vector<double> bar;
    for (const PlotOp& op : testing::ops_of(PlotOpKind::text))
      if (op.role == PlotRole::axis_label && op.x > 9.0f) bar.push_back(std::strtod(op.text.c_str(), nullptr));
    ASSERT_EQ(bar.size(), 6u);
    const double lo = static_cast<double>(c.value(2)), hi = static_cast<double>(c.value(9));
    EXPECT_NEAR(bar.front(), lo, 1e-3 * lo);
    EXPECT_NEAR(bar.back(), hi, 1e-3 * hi);
    if (c.log_scale) {
      EXPECT_NEAR(bar[1] / bar[0], bar[5] / bar[4], 0.02 * bar[1] / bar[0]);
    } else {
      EXPECT_NEAR(bar[1] - bar[0], bar[5] - bar[4], 0.01);
    }
  }
}

// The frame runs from the inlet (x = 0) at one scale for both axes: the
// radial scale when it shows the entry length, a smaller one where the
// entry length (MAPLEN) would not fit at it.
TEST_F(ColourMap, TrueAspectShowsTheWholeEntryRegionAtOneScale) {
  for (int I = 1; I <= NI; ++I)
    for (int J = 1; J <= NJ; ++J) F(I, J) = static_cast<float>(I * J);
  plot_prompts.LDEFLT = [](std::string_view, bool& v) { v = true; };
  const float wall = YV(NJ), radial = 5.0f / wall;  // frame units a metre at full height
  struct Case {
    float entry;       // MAPLEN
    float min_shown;   // metres of tube the frame must show
    float scale;       // frame units a metre, both ways
  } cases[] = {{0.0f, 6.8f / radial, radial},      // as much as fits at the radial scale
               {0.2f, 6.8f / radial, radial},      // the entry length fits anyway
               {0.9f, 0.9f, 6.8f / 0.9f}};         // shrunk to take in the entry length
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    MAPLEN = c.entry;
    PLOTMAP(2, 2, 11, 9, X, Y, F, "*-*-*- PRESSURE *-*-*", false);
    EXPECT_TRUE(MAPTRUE) << "the answer is kept";
    float left = 1e9f, right = 0, bottom = 1e9f, top = 0;
    for (const PlotOp& f : cells()) {
      left = std::min(left, f.x0);
      right = std::max(right, f.x);
      bottom = std::min(bottom, f.y0);
      top = std::max(top, f.y);
    }
    EXPECT_NEAR(left, XFRAME, 1e-5f) << "from the inlet";
    EXPECT_NEAR(bottom, YFRAME, 1e-5f) << "from the axis";
    EXPECT_NEAR((top - bottom) / wall, c.scale, 1e-3f * c.scale) << "up to the wall";
    EXPECT_LE(right - left, 6.8f + 1e-4f);
    EXPECT_GE((right - left) / c.scale, c.min_shown - 1e-4f);
    EXPECT_TRUE(testing::has_text("        0.0")) << "round ticks from 0";
  }
  MAPLEN = 0.0f;
}

TEST_F(ColourMap, ConstantFieldSaysItsValue) {
  for (int I = 1; I <= NI; ++I)
    for (int J = 1; J <= NJ; ++J) F(I, J) = 0.5f;
  PLOTMAP(2, 2, 11, 9, X, Y, F, "VISCOSITY", true);
  EXPECT_TRUE(testing::ops_of(PlotOpKind::fill).empty());
  EXPECT_TRUE(testing::has_text("constant: 0.500 Pa.s"));
  EXPECT_TRUE(testing::has_cell(2, 3, "VISCOSITY COLOUR MAP"));
}

// Lightness (Rec. 709 luma) rises at every step, by steps that differ
// little: equal changes of value read as equal changes of colour.
TEST(ColourScale, LightnessRisesEvenly) {
  auto luma = [](std::uint32_t c) {
    return 0.2126 * ((c >> 16) & 0xFF) + 0.7152 * ((c >> 8) & 0xFF) + 0.0722 * (c & 0xFF);
  };
  double last = -1, smallest = 1e9, largest = 0;
  for (int k = 0; k <= 16; ++k) {
    const double l = luma(map_colour(static_cast<float>(k) / 16.0f));
    if (k > 0) {
      EXPECT_GT(l, last) << k;
      smallest = std::min(smallest, l - last);
      largest = std::max(largest, l - last);
    }
    last = l;
  }
  EXPECT_LT(largest, 3.0 * smallest);
  EXPECT_EQ(map_colour(-1.0f), map_colour(0.0f));
  EXPECT_EQ(map_colour(2.0f), map_colour(1.0f));
}

}  // namespace
}  // namespace flowdesk
