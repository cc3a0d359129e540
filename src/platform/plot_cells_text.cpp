// The texts of a character-cell plot.  Stroke texts are too fine for cells,
// so each is written as characters on whole cells, placed by its role:
// cell texts where they are asked; the legend as a block, its heading and
// then one band per row with a swatch in the band's colour, outside the
// frame (above its top right, or beside it where the plot was narrowed to
// leave the legend its columns); tick labels ending where
// they end on the page (left and right axes) or lying flat under their
// tick, every other one a row lower where neighbours would touch (bottom
// axis); axis titles beside the labels.  A label that does not fit is
// compacted before anything is left out.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plot_cells.h"
#include "platform/plot_render.h"

namespace flowdesk::cell_detail {

namespace {

std::string trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

class Writer {
 public:
  Writer(CellPage& page, bool unicode)
      : page_(page), unicode_(unicode),
        taken_(page.cells.size(), false) {}

  // The cells and one on each side are free of other texts.
  bool free(int row, int col, int n) const {
    if (row < 0 || row >= page_.rows || col < 0 || col + n > page_.cols) return false;
    for (int c = std::max(0, col - 1); c < std::min(page_.cols, col + n + 1); ++c)
      if (taken_[index(row, c)]) return false;
    return true;
  }
  void put(int row, int col, std::u32string_view text, std::uint32_t rgb) {
    if (row < 0 || row >= page_.rows) return;
    for (std::size_t k = 0; k < text.size(); ++k) {
      const int c = col + static_cast<int>(k);
      if (c < 0) continue;
      if (c >= page_.cols) break;
      char32_t ch = text[k];
      if (ch < 32 || (ch > 126 && !unicode_)) ch = U'?';
      PlotCell& cell = page_.at(row, c);
      cell.ch = ch;
      cell.fg = rgb;
      cell.has_bg = false;
      taken_[index(row, c)] = true;
    }
  }
  void put(int row, int col, std::string_view text, std::uint32_t rgb) {
    std::u32string wide;
    for (char ch : text) wide += static_cast<char32_t>(static_cast<unsigned char>(ch));
    put(row, col, wide, rgb);
  }
  bool unicode() const { return unicode_; }

 private:
  std::size_t index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(page_.cols) +
           static_cast<std::size_t>(col);
  }
  CellPage& page_;
  bool unicode_;
  std::vector<bool> taken_;
};

// Where the frame of the plot lies in cells (from its axis lines).
struct Frame {
  int top = 1 << 20, bottom = -1;
};

Frame find_frame(const CellPage& page, const DisplayList& list) {
  Frame f;
  for (const PlotOp& op : list.ops) {
    if (op.kind != PlotOpKind::line || op.role != PlotRole::axis) continue;
    for (float y : {op.y0, op.y}) {
      const int r = static_cast<int>(std::floor(row_of(page, y)));
      f.top = std::min(f.top, r);
      f.bottom = std::max(f.bottom, r);
    }
  }
  return f;
}

int text_row(const CellPage& page, const PlotOp& op) {
  return static_cast<int>(std::floor(row_of(page, op.y + 0.33f * op.size)));
}

float text_length(const PlotOp& op) { return TEXTWIDTH(op.text) * op.size; }

// "lo ... hi" with both values compacted.
std::string band_text(std::string_view label) {
  const std::size_t dots = label.find(" ...");
  if (dots == std::string_view::npos) return trimmed(label);
  return compact_number(label.substr(0, dots)) + " ... " + compact_number(label.substr(dots + 4));
}

// The legend as the list holds it: its heading, one band per label with
// the colour of the swatch drawn before it (the colour op that follows a
// swatch belongs to the label, not to the band), and whether the bands are
// arrows.
struct Legend {
  const PlotOp* heading = nullptr;
  const PlotOp* first_label = nullptr;
  std::uint32_t heading_rgb = 0;
  struct Band {
    std::string text;
    std::uint32_t label_rgb, swatch_rgb;
  };
  std::vector<Band> bands;
  bool arrows = false;
  int rows() const { return (heading ? 1 : 0) + static_cast<int>(bands.size()); }
  int width() const {
    std::size_t w = heading ? trimmed(heading->text).size() : 0;
    for (const Band& b : bands) w = std::max(w, b.text.size() + 3);
    return static_cast<int>(w);
  }
};

Legend read_legend(const DisplayList& list) {
  Legend legend;
  int colour = 1, swatch = 1;
  for (const PlotOp& op : list.ops) {
    if (op.kind == PlotOpKind::colour) colour = op.colour;
    if (op.role == PlotRole::vector) legend.arrows = true;
    if (op.role == PlotRole::legend_swatch && op.kind != PlotOpKind::colour) swatch = colour;
    if (op.kind != PlotOpKind::text) continue;
    if (op.role == PlotRole::legend_heading && !legend.heading) {
      legend.heading = &op;
      legend.heading_rgb = plot_rgb(colour);
    }
    if (op.role == PlotRole::legend_label) {
      if (!legend.first_label) legend.first_label = &op;
      legend.bands.push_back({band_text(op.text), plot_rgb(colour), plot_rgb(swatch)});
    }
  }
  return legend;
}

// The first column of a legend above the frame: where its heading (or its
// first swatch) stands, moved in so that it ends on the page.
int above_left(const CellPage& page, const Legend& legend) {
  const int anchor = legend.heading
                         ? static_cast<int>(std::lround(col_of(page, legend.heading->x)))
                         : static_cast<int>(std::lround(col_of(page, legend.first_label->x))) - 3;
  return std::max(0, std::min(anchor, page.cols - legend.width()));
}

// The legend fits above the frame when its rows are there and no cell text
// (the title) reaches into them.
bool fits_above(const CellPage& page, const DisplayList& list, const Legend& legend) {
  const int top = find_frame(page, list).top - legend.rows();
  if (top < 0) return false;
  const int left = above_left(page, legend);
  for (const PlotOp& op : list.ops) {
    if (op.kind != PlotOpKind::cell) continue;
    const int row = cell_row_on(op.row, list.rows, page.rows);
    const std::string text = trimmed(op.text);
    const int end = op.col + static_cast<int>(op.text.find_last_not_of(' ') + 1);
    if (row >= top && row < top + legend.rows() && !text.empty() && end + 1 >= left) return false;
  }
  return true;
}

// The legend one entry a row, a swatch in the band's colour before each
// label, outside the frame: above it at the right where it fits, else in
// the columns the plot left free beside it (legend_columns).
void place_legend(Writer& w, const CellPage& page, const DisplayList& list, const Frame& frame) {
  const Legend legend = read_legend(list);
  if (!legend.heading && !legend.first_label) return;
  const int n = legend.rows(), width = legend.width();
  const int head_rows = legend.heading ? 1 : 0;
  int top, left;
  if (page.plot_cols < page.cols) {
    left = page.cols - width;
    top = std::max(0, std::min(frame.top - head_rows, page.rows - n));
  } else {
    top = std::max(0, frame.top - n);
    left = above_left(page, legend);
  }
  if (legend.heading) w.put(top, left, trimmed(legend.heading->text), legend.heading_rgb);
  const std::u32string line = w.unicode() ? (legend.arrows ? U"\u2500\u2192" : U"\u2500\u2500")
                                          : (legend.arrows ? U"->" : U"--");
  for (std::size_t k = 0; k < legend.bands.size(); ++k) {
    const int row = top + head_rows + static_cast<int>(k);
    w.put(row, left, line, legend.bands[k].swatch_rgb);
    w.put(row, left + 2, " " + legend.bands[k].text, legend.bands[k].label_rgb);
  }
}

// Try the label as it is, then compacted, then compacted further, on each
// of the rows given, ending at col_end, centred on col_centre or (from_start)
// starting there; the row it went on, or -1.
int place_label(Writer& w, const std::string& text, std::initializer_list<int> rows,
                 int col_end, int col_centre, bool centred, std::uint32_t rgb,
                 bool from_start = false) {
  for (int level = 0; level < 3; ++level) {
    const std::string s = level == 0 ? text : compact_number(text, level == 2);
    const int n = static_cast<int>(s.size());
    const int col = from_start ? col_centre : centred ? col_centre - n / 2 : col_end - n;
    for (int row : rows) {
      if (!w.free(row, col, n)) continue;
      w.put(row, col, s, rgb);
      return row;
    }
  }
  return -1;
}

}  // namespace

int legend_columns(const CellPage& page, const DisplayList& list) {
  const Legend legend = read_legend(list);
  if (!legend.heading && !legend.first_label) return 0;
  if (fits_above(page, list, legend)) return 0;
  return std::min(page.cols / 2, legend.width() + 1);
}

void place_texts(CellPage& page, const DisplayList& list, bool unicode) {
  Writer w(page, unicode);
  int colour = 1;
  for (const PlotOp& op : list.ops) {
    if (op.kind == PlotOpKind::colour) colour = op.colour;
    if (op.kind == PlotOpKind::cell)
      w.put(cell_row_on(op.row, list.rows, page.rows), op.col, op.text, plot_rgb(colour));
  }
  const Frame frame = find_frame(page, list);
  place_legend(w, page, list, frame);

  int lowest_x_label = -1;
  colour = 1;
  for (const PlotOp& op : list.ops) {
    if (op.kind == PlotOpKind::colour) colour = op.colour;
    if (op.kind != PlotOpKind::text || op.role != PlotRole::axis_label) continue;
    const std::string text = trimmed(op.text);
    const double length = static_cast<double>(text_length(op));
    if (op.angle == 0.0f) {
      // The frame's labels are right-justified in 11 characters and end at
      // their place; others (a colour bar's) start at it.
      const bool flush_right = op.text.size() == 11 && op.text[0] == ' ';
      const int start = static_cast<int>(std::lround(col_of(page, op.x)));
      const int end = static_cast<int>(std::lround(col_of(page, op.x + static_cast<float>(length))));
      const int row = text_row(page, op);
      if (flush_right)
        place_label(w, text, {row, row + 1, row - 1}, end, 0, false, plot_rgb(colour));
      else
        place_label(w, text, {row, row + 1, row - 1}, 0, start, false, plot_rgb(colour), true);
    } else {
      const int centre = static_cast<int>(std::lround(col_of(page, op.x - 0.33f * op.size)));
      const int row = static_cast<int>(std::floor(row_of(page, op.y + static_cast<float>(length)))) + 1;
      lowest_x_label =
          std::max(lowest_x_label, place_label(w, text, {row, row + 1}, 0, centre, true, plot_rgb(colour)));
    }
  }

  colour = 1;
  for (const PlotOp& op : list.ops) {
    if (op.kind == PlotOpKind::colour) colour = op.colour;
    if (op.kind != PlotOpKind::text || op.role == PlotRole::axis_label ||
        op.role == PlotRole::legend_heading || op.role == PlotRole::legend_label)
      continue;
    const std::string text = trimmed(op.text);
    if (text.empty()) continue;
    const int n = static_cast<int>(text.size());
    const std::size_t first = op.text.find_first_not_of(' ');
    int row = text_row(page, op);
    int col = static_cast<int>(std::lround(col_of(page, op.x))) + static_cast<int>(first);
    if (op.angle != 0.0f) {
      row = static_cast<int>(std::floor(row_of(page, op.y + text_length(op)))) + 1;
      col = static_cast<int>(std::lround(col_of(page, op.x - 0.33f * op.size))) - n / 2;
    }
    if (op.role == PlotRole::axis_title) {
      if (row > frame.bottom && lowest_x_label >= row) row = lowest_x_label + 1;
      // The y title stands above the frame, never on its top line.
      if (row >= frame.top && row <= frame.bottom) row = frame.top - 1;
      col = std::max(0, col);
    }
    for (int r : {row, row - 1, row + 1}) {
      if (!w.free(r, col, n)) continue;
      w.put(r, col, text, plot_rgb(colour));
      break;
    }
  }
}

}  // namespace flowdesk::cell_detail
