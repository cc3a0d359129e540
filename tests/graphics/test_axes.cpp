// Axis and legend label texts, SHFTRGHT, and the frames AXES draws: tick
// counts by frame length, the label values along an axis, the frame without
// labels, and ranges that are empty or reversed.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/axes.h"
#include "plot_reading.h"

namespace flowdesk {
namespace {

using testing::ops_of;

TEST(AxisLabels, ThreeSignificantDigitsRightJustified) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {0.0f, "       0.00"},       {1234.6f, "  1.235E+03"}, {0.05f, "  5.000E-02"},
      {12.34f, "       12.3"},     {0.123f, "      0.123"},  {123.0f, "       123."},
      {1.23f, "       1.23"},      {-0.025f, " -2.500E-02"}, {-0.5f, "     -0.500"},
      {0.30000001f, "      0.300"},  // rounding noise does not show
      {999.96f, "  1.000E+03"},      // rounds out of the fixed range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(axis_label_text(c.v), c.text);
  }
}

TEST(AxisLabels, LegendValuesKeepLeadingBlanksOnly) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {0.0123f, "  0.123E-01"}, {1.5f, "   1.50"},        {0.0f, "   0.00"},
      {-0.5f, " -0.500"},       {12345.0f, "  0.123E+05"}, {-0.001234f, " -0.123E-02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(legend_value_text(c.v), c.text);
  }
}

TEST(AxisLabels, ShiftRight) {
  struct Case {
    const char *in, *out;
  } cases[] = {{"ab  ", "  ab"}, {"    ", "    "}, {"x", "x"}, {"", ""}, {" a b ", "  a b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string s = c.in;
    SHFTRGHT(s);
    EXPECT_EQ(s, c.out);
  }
}

// Texts drawn at the given angle, their values trimmed.
std::vector<std::string> labels_at(float angle) {
  std::vector<std::string> out;
  for (const PlotOp& op : ops_of(PlotOpKind::text))
    if (op.angle == angle) out.push_back(op.text.substr(op.text.find_first_not_of(' ')));
  return out;
}

TEST(Axes, MajorTicksFollowTheFrameLength) {
  struct Case {
    float width;
    int ticks;
  } cases[] = {{8.0f, 11}, {3.0f, 6}, {1.0f, 3}, {0.4f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    PLOTBEGIN(0, 1, 0);
    AXES(1.0f, 1.5f, 0.0f, 0.0f, 1.0f, 1.0f, c.width, 5.0f, true);
    // One label per major tick along the bottom, ymax's included; the frame
    // 5.0 high has 11 on each side.
    EXPECT_EQ(labels_at(90.0f).size(), static_cast<std::size_t>(c.ticks));
    EXPECT_EQ(labels_at(0.0f).size(), 22u);
    int major = 0, minor = 0;
    for (const PlotOp& op : ops_of(PlotOpKind::line)) {
      if (op.x0 != op.x || op.y0 != 1.5f) continue;  // upward from the bottom edge
      const float len = op.y - op.y0;
      major += std::fabs(len - 0.1f) < 1e-5f;
      minor += std::fabs(len - 0.05f) < 1e-5f;
    }
    EXPECT_EQ(major, c.ticks - 1) << "the last one is the frame corner";
    EXPECT_EQ(minor, 4 * (c.ticks - 1)) << "minor ticks in every interval";
    const PlotOp& last = plot_record().ops.back();
    EXPECT_EQ(last.kind, PlotOpKind::move);
    EXPECT_EQ(last.x, 1.0f);
    EXPECT_EQ(last.y, 1.5f);
  }
}

TEST(Axes, LabelValuesRunFromMinimumToMaximum) {
  PLOTBEGIN(0, 1, 0);
  AXES(1.0f, 1.5f, -0.3f, 0.0f, 0.7f, 2.0f, 8.0f, 1.0f, true);
  const std::vector<std::string> expected = {"-0.300", "-0.200", "-0.100", "0.00",
                                             "0.100",  "0.200",  "0.300",  "0.400",
                                             "0.500",  "0.600",  "0.700"};
  EXPECT_EQ(labels_at(90.0f), expected);
  // A frame 1.0 high has three ticks a side: 0, 1 and the top value 2.
  const std::vector<std::string> sides = {"0.00", "1.00", "2.00", "0.00", "1.00", "2.00"};
  EXPECT_EQ(labels_at(0.0f), sides);
  for (const PlotOp& op : ops_of(PlotOpKind::text)) {
    EXPECT_EQ(op.text.size(), 11u);
    EXPECT_EQ(op.size, 0.15f);
  }
}

TEST(Axes, WithoutLabelsOnlyTheFrame) {
  PLOTBEGIN(0, 1, 0);
  AXES(0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 1.0f, 8.0f, 5.0f, false);
  EXPECT_EQ(plot_record().log(),
            "begin rows=25 cols=80\n"
            "move 0.000 0.000\n"
            "line 0.000 0.000 8.000 0.000\n"
            "line 8.000 0.000 8.000 5.000\n"
            "line 8.000 5.000 0.000 5.000\n"
            "line 0.000 5.000 0.000 0.000\n"
            "move 0.000 0.000\n");
}

TEST(Axes, EmptyAndReversedRangesDrawWithoutDividingByZero) {
  // No range at all: the frame at its size, no ticks.
  PLOTBEGIN(0, 1, 0);
  AXES(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 8.0f, 5.0f, true);
  EXPECT_EQ(ops_of(PlotOpKind::line).size(), 4u);
  EXPECT_TRUE(ops_of(PlotOpKind::text).empty());
  // A reversed y range steps by zero: every side label shows ymin, and the
  // ymax label sits at the top.
  PLOTBEGIN(0, 1, 0);
  AXES(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 8.0f, 1.0f, true);
  const std::vector<std::string> sides = {"1.00", "1.00", "0.00", "1.00", "1.00", "0.00"};
  EXPECT_EQ(labels_at(0.0f), sides);
}

TEST(Axes, SysinfoGivesTheRowsOfThePlotScreen) {
  PLOTBEGIN(0, 1, 0);
  int n = 0;
  SYSINFO(n);
  EXPECT_EQ(n, 25);
}

}  // namespace
}  // namespace flowdesk
