// The character-cell plot on small fixtures: lines without gaps, one arrow
// per cell pointing the way of its longest vector, a legend outside the
// frame with one band a row and swatches in their colours, ASCII only without
// UTF-8, the colour sequences each kind of terminal takes, and the compact
// number labels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/plot.h"
#include "platform/plot_cells.h"
#include "platform/plot_render.h"

namespace flowdesk {
namespace {

bool is_braille(char32_t c) { return c > 0x2800 && c <= 0x28FF; }

TEST(PlotCells, ALineLeavesNoColumnOrRowWithoutADot) {
  PLOTBEGIN(0, 1, 0);
  PLOTCOLOR(12);
  PLOTPEN(1.0f, 1.0f, 3);
  PLOTPEN(10.0f, 7.0f, 2);  // shallow: every column it spans
  PLOTPEN(10.2f, 1.0f, 2);  // steep: every row it spans
  PLOTPEN(0, 0, 999);
  for (bool unicode : {true, false}) {
    SCOPED_TRACE(unicode ? "braille" : "ascii");
    const CellPage page = render_cells(plot_record(), 25, 80, unicode);
    auto drawn = [&](int r, int c) {
      const char32_t ch = page.at(r, c).ch;
      return unicode ? is_braille(ch) : ch != U' ';
    };
    for (int c = 8; c <= 71; ++c) {
      bool any = false;
      for (int r = 0; r < 25; ++r) any = any || drawn(r, c);
      EXPECT_TRUE(any) << "column " << c;
    }
    for (int r = 5; r <= 21; ++r)
      EXPECT_TRUE(drawn(r, 72) || drawn(r, 73) || drawn(r, 74)) << "row " << r;
    EXPECT_EQ(page.at(21, 8).fg, 0xFF5555u) << "in the line's colour";
    if (!unicode) {
      EXPECT_EQ(page.at(13, 40).ch, U'/') << page.text(13);
      EXPECT_EQ(page.at(12, 73).ch, U'|') << page.text(12);
    }
  }
}

TEST(PlotCells, EachCellShowsTheDirectionOfItsLongestVector) {
  struct Case {
    float dx, dy;
    char32_t glyph, ascii;
  } cases[] = {{0.5f, 0.0f, U'\u2192', U'>'}, {0.0f, 0.5f, U'\u2191', U'^'},
               {-0.5f, 0.0f, U'\u2190', U'<'}, {0.0f, -0.5f, U'\u2193', U'v'},
               {0.4f, 0.4f, U'\u2197', U'/'}, {0.4f, -0.4f, U'\u2198', U'\\'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    PLOTBEGIN(0, 1, 0);
    set_plot_role(PlotRole::vector);
    PLOTCOLOR(2);  // a short one the other way: the long one wins
    PLOTPEN(5.5f, 4.25f, 3);
    PLOTPEN(5.5f - 0.2f * c.dx, 4.25f - 0.2f * c.dy, 2);
    PLOTCOLOR(14);
    PLOTPEN(5.52f, 4.26f, 3);
    PLOTPEN(5.52f + c.dx, 4.26f + c.dy, 2);
    PLOTPEN(5.5f, 4.3f, 2);  // a barb: not a shaft
    PLOTPEN(0, 0, 999);
    for (bool unicode : {true, false}) {
      const CellPage page = render_cells(plot_record(), 25, 80, unicode);
      const int r = 12, col = 40;
      EXPECT_EQ(page.at(r, col).ch, unicode ? c.glyph : c.ascii) << page.text(r);
      EXPECT_EQ(page.at(r, col).fg, 0xFFFF55u);
      int glyphs = 0;
      for (const PlotCell& cell : page.cells) glyphs += cell.ch != U' ';
      EXPECT_EQ(glyphs, 1) << "arrows are glyphs, not lines";
    }
  }
}

// A frame with labels on its right (the contour plots' shape) and a legend:
// seven bands under a heading, too many rows for the space above the frame,
// go beside it with the plot narrowed; three figure entries without a
// heading go above it.  Either way no legend cell lies on the frame or its
// data, each band keeps a row of its own, and its swatch is drawn in the
// band's colour while the text keeps the label's colour.
TEST(PlotCells, TheLegendSitsOutsideTheFrameWithSwatchesInTheirBandsColours) {
  struct Case {
    const char* what;
    bool heading;
    int bands;
    bool beside;
  } cases[] = {{"contour legend", true, 7, true}, {"figure legend", false, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PLOTBEGIN(0, 1, 0);
    set_plot_role(PlotRole::axis);
    PLOTPEN(1.0f, 1.5f, 3);
    PLOTPEN(9.0f, 1.5f, 2);
    PLOTPEN(9.0f, 6.5f, 2);
    PLOTPEN(1.0f, 6.5f, 2);
    PLOTPEN(1.0f, 1.5f, 2);
    set_plot_role(PlotRole::axis_label);
    PLOTTEXT(9.01f, 6.45f, 0.15f, "  5.000E-02", 0.0f, 11);
    PLOTTEXT(-0.1f, 6.45f, 0.15f, "  5.000E-02", 0.0f, 11);
    set_plot_role(PlotRole::none);
    CELLTEXT(2, 3, "*-*-*- PRESSURE *-*-* CONTOURS");
    float y = 8.25f;
    if (c.heading) {
      set_plot_role(PlotRole::legend_heading);
      PLOTTEXT(7.5f, y, 0.2f, "Contour range [Pa]", 0.0f, 18);
    }
    for (int b = 1; b <= c.bands; ++b) {
      y -= 0.175f;
      PLOTCOLOR(b);
      set_plot_role(PlotRole::legend_swatch);
      PLOTPEN(6.7f, y, 3);
      PLOTPEN(6.9f, y, 2);
      PLOTCOLOR(15);  // the label's colour, drawn while the swatch role is still set
      set_plot_role(PlotRole::legend_label);
      const std::string label = " 0." + std::to_string(b) + "00E-01 ... 0." + std::to_string(b + 1) + "00E-01";
      PLOTTEXT(6.9f, y - 0.035f, 0.14f, label, 0.0f, static_cast<int>(label.size()));
    }
    PLOTPEN(0, 0, 999);
    const CellPage page = render_cells(plot_record(), 25, 80, true);
    const int top = static_cast<int>(cell_detail::row_of(page, 6.5f));
    const int bottom = static_cast<int>(cell_detail::row_of(page, 1.5f));
    const int right = static_cast<int>(cell_detail::col_of(page, 9.0f));
    EXPECT_EQ(page.plot_cols < page.cols, c.beside);
    for (int b = 1; b <= c.bands; ++b) {
      const std::string want = std::to_string(b) + ".00E-2 ... " + std::to_string(b + 1) + ".00E-2";
      int row = -1;
      for (int r = 0; r < page.rows; ++r)
        if (page.text(r).find(want) != std::string::npos) row = r;
      ASSERT_GE(row, 0) << want;
      const std::string text = page.text(row);
      const std::size_t at = text.find("\u2500\u2500");
      ASSERT_NE(at, std::string::npos) << "the band's swatch: " << text;
      int col = 0;  // the swatch's column, counting characters, not bytes
      for (std::size_t k = 0; k < at; ++k) col += (static_cast<unsigned char>(text[k]) & 0xC0) != 0x80;
      EXPECT_EQ(page.at(row, col).fg, plot_rgb(b)) << "band " << b;
      EXPECT_EQ(page.at(row, col + 3).fg, plot_rgb(15)) << "label " << b;
      EXPECT_TRUE(row < top || col > right + 8) << "inside the frame at row " << row << ", column " << col;
      if (!c.beside) {
        EXPECT_LT(row, top);
      }
      EXPECT_LE(row, bottom);
    }
    bool label = false;
    for (int r = 0; r < 25; ++r) label = label || page.text(r).find("5.00E-2") != std::string::npos;
    EXPECT_TRUE(label) << "the right label stays, compacted";
  }
}

// The parameters of every SGR sequence in the output.
std::vector<int> sgr_params(const std::string& out) {
  std::vector<int> params;
  for (std::size_t k = out.find("\x1b["); k != std::string::npos; k = out.find("\x1b[", k + 1)) {
    const std::size_t end = out.find_first_not_of("0123456789;", k + 2);
    if (end == std::string::npos || out[end] != 'm') continue;
    std::size_t p = k + 2;
    while (p < end) {
      params.push_back(std::atoi(out.c_str() + p));
      p = out.find(';', p);
      if (p == std::string::npos || p > end) break;
      ++p;
    }
  }
  return params;
}

TEST(PlotCells, PrintedInTheCharactersAndColoursTheTerminalHas) {
  PLOTBEGIN(0, 1, 0);
  PLOTCOLOR(14);
  PLOTPEN(1.0f, 1.0f, 3);
  PLOTPEN(10.0f, 7.0f, 2);
  plot_fill(2.0f, 2.0f, 3.0f, 3.0f, 0x21918C);
  CELLTEXT(2, 3, "TITLE");
  PLOTPEN(0, 0, 999);
  struct Case {
    int colours;
    const char* must;
    int highest;  // the largest SGR parameter allowed
  } cases[] = {{1 << 24, "\x1b[38;2;255;255;85", 255},
               {256, "38;5;227", 255},
               {16, "\x1b[93", 107},
               {8, "\x1b[1;33", 49},
               {0, "TITLE", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colours);
    for (bool unicode : {true, false}) {
      const std::string out = print_cells(render_cells(plot_record(), 25, 80, unicode), c.colours);
      EXPECT_NE(out.find(c.must), std::string::npos);
      if (c.colours < 256) {
        EXPECT_EQ(out.find("38;5;"), std::string::npos);
        EXPECT_EQ(out.find("38;2;"), std::string::npos);
      }
      for (int p : sgr_params(out)) EXPECT_LE(p, c.highest);
      bool high = false;
      for (char ch : out) high = high || static_cast<unsigned char>(ch) > 127;
      EXPECT_EQ(high, unicode) << "bytes above 127 only with UTF-8";
    }
  }
}

TEST(PlotCells, CompactNumbers) {
  struct Case {
    const char* in;
    bool more;
    const char* out;
  } cases[] = {{"  5.000E-03", false, "5.00E-3"}, {"  5.000E-03", true, "5E-3"},
               {" -1.235E+04", false, "-1.24E4"}, {" -1.235E+04", true, "-1.24E4"},
               {"0.123E-01", false, "1.23E-2"},  {"      0.469", false, "0.469"},
               {"   -12.3", true, "-12.3"},      {"   ", false, ""}};
  for (const Case& c : cases) EXPECT_EQ(compact_number(c.in, c.more), c.out) << c.in;
}

}  // namespace
}  // namespace flowdesk
