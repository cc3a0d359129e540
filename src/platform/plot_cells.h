// A plot drawn in character cells, for terminals without a graphics
// protocol.  The display list is laid out cell by cell: lines become Braille
// dots (or, without UTF-8, the ASCII character that follows their
// direction), each cell's vector arrows one direction glyph, colour-map
// rectangles the cells' background, and every text a run of real
// characters on whole cells - the legend one band per row, tick labels
// beside their ticks, compacted where the page is small.  The page is then
// printed with the colours the terminal has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plot.h"

namespace flowdesk {

struct PlotCell {
  char32_t ch = U' ';
  std::uint32_t fg = 0xAAAAAA;  // 0xRRGGBB
  std::uint32_t bg = 0;
  bool has_bg = false;  // else the terminal's own background
};

struct CellPage {
  int rows = 0, cols = 0;
  // The columns the plot is drawn on: all of them, or fewer where the
  // legend takes the rest beside the frame.
  int plot_cols = 0;
  std::vector<PlotCell> cells;
  CellPage(int r, int c);
  PlotCell& at(int row, int col);
  const PlotCell& at(int row, int col) const;
  // One row's characters in UTF-8, for tests and review.
  std::string text(int row) const;
};

// Lay the list out on rows x cols cells; unicode false keeps every
// character ASCII.  Rows of cell texts are moved with cell_row_on when the
// list was drawn for another height.
CellPage render_cells(const DisplayList& list, int rows, int cols, bool unicode);

// The page as terminal output: each row from its first column, colours as
// SGR sequences the terminal takes - direct colour (1 << 24), the 256-colour
// palette, the 16 or 8 ANSI colours (bright ones as bold), or none (0).
std::string print_cells(const CellPage& page, int colours);
// The SGR parameters ("38;5;196" and the like) of one colour, empty when
// the terminal has none.
std::string sgr_colour(std::uint32_t rgb, bool fg, int colours);

// A number label in fewer characters, three significant digits kept where
// it can: 5.000E-03 -> 5.00E-3; with more, 5E-3.  Fixed-point labels stay.
std::string compact_number(std::string_view text, bool more = false);

namespace cell_detail {
// The texts of the list on the page (lines and glyphs are already there).
void place_texts(CellPage& page, const DisplayList& list, bool unicode);
// The columns the legend needs at the page's right beside the frame: 0 when
// it fits above the frame instead (or there is none).
int legend_columns(const CellPage& page, const DisplayList& list);
double col_of(const CellPage& page, float x);
double x_of_col(const CellPage& page, double col);
double row_of(const CellPage& page, float y);
}  // namespace cell_detail

}  // namespace flowdesk
