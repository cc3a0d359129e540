// The graphic half of the character-cell plot: Braille dots along every line
// (2 x 4 dots a cell, so a contour stays an unbroken line at 80 x 25), one
// arrow glyph per cell for the vectors whose tails lie in it (the longest
// wins: it is the one the eye looks for), colour-map cells as backgrounds,
// and the page printed in the colours the terminal has.
#include "platform/plot_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/plot_render.h"

namespace flowdesk {

CellPage::CellPage(int r, int c)
    : rows(std::max(1, r)), cols(std::max(1, c)), plot_cols(cols),
      cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {}

PlotCell& CellPage::at(int row, int col) {
  return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(col)];
}

const PlotCell& CellPage::at(int row, int col) const {
  return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(col)];
}

namespace {

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char32_t braille_blank = 0x2800;

// Braille dot bits by position in the cell: column 0 or 1, row 0 to 3.
constexpr unsigned dot_bit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

struct Dots {
  CellPage& page;
  bool unicode;
  std::vector<unsigned char> bits;
  explicit Dots(CellPage& p, bool u)
      : page(p), unicode(u), bits(p.cells.size(), 0) {}

  // The ASCII stand-in for a line through a cell, by its direction on the
  // screen (cells are about twice as tall as wide).
  static char32_t ascii_for(double dcol, double drow) {
    if (std::fabs(dcol) < 1e-9 && std::fabs(drow) < 1e-9) return U'.';
    const double a = std::atan2(-2.0 * drow, dcol) * 180.0 / 3.14159265358979323846;
    const double m = std::fmod(a + 360.0, 180.0);
    if (m < 22.5 || m >= 157.5) return U'-';
    if (m < 67.5) return U'/';
    if (m < 112.5) return U'|';
    return U'\\';
  }

  void set(double dx, double dy, std::uint32_t rgb, char32_t ascii) {
    const int X = static_cast<int>(std::floor(dx)), Y = static_cast<int>(std::floor(dy));
    if (X < 0 || Y < 0 || X >= 2 * page.cols || Y >= 4 * page.rows) return;
    const int r = Y / 4, c = X / 2;
    PlotCell& cell = page.at(r, c);
    cell.fg = rgb;
    if (unicode) {
      unsigned char& b = bits[static_cast<std::size_t>(r * page.cols + c)];
      b = static_cast<unsigned char>(b | dot_bit[X % 2][Y % 4]);
      cell.ch = braille_blank + b;
    } else {
      cell.ch = ascii;
    }
  }

  // Every dot the segment passes, in dot coordinates (2 a column, 4 a row).
  void line(double c0, double r0, double c1, double r1, std::uint32_t rgb) {
    const double x0 = 2 * c0, y0 = 4 * r0, x1 = 2 * c1, y1 = 4 * r1;
    const double steps = std::ceil(2.0 * std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)));
    const int n = static_cast<int>(std::min(steps, 4000.0));
    const char32_t ascii = ascii_for(c1 - c0, r1 - r0);
    for (int k = 0; k <= n; ++k) {
      const double t = n == 0 ? 0.0 : static_cast<double>(k) / n;
      set(x0 + t * (x1 - x0), y0 + t * (y1 - y0), rgb, ascii);
    }
  }
};

// Eight arrows counter-clockwise from east.
constexpr char32_t arrows[8] = {U'\u2192', U'\u2197', U'\u2191', U'\u2196',
                                U'\u2190', U'\u2199', U'\u2193', U'\u2198'};
constexpr char32_t ascii_arrows[8] = {U'>', U'/', U'^', U'\\', U'<', U'/', U'v', U'\\'};

struct Arrow {
  double length = -1;
  double dcol = 0, drow = 0;
  std::uint32_t rgb = 0;
};

char32_t arrow_glyph(const Arrow& a, bool unicode) {
  if (a.length < 1e-6) return unicode ? U'\u00B7' : U'.';
  const double deg = std::atan2(-2.0 * a.drow, a.dcol) * 180.0 / 3.14159265358979323846;
  const int sector = static_cast<int>(std::lround(std::fmod(deg + 360.0, 360.0) / 45.0)) % 8;
  return unicode ? arrows[sector] : ascii_arrows[sector];
}

void draw_graphics(CellPage& page, const DisplayList& list, bool unicode) {
  using cell_detail::col_of;
  using cell_detail::row_of;
  Dots dots(page, unicode);
  std::vector<Arrow> best(page.cells.size());
  int colour = 1;
  bool shaft_next = false;  // the first line after a move is an arrow's shaft
  for (const PlotOp& op : list.ops) {
    switch (op.kind) {
      case PlotOpKind::colour: colour = op.colour; break;
      case PlotOpKind::move: shaft_next = true; break;
      case PlotOpKind::fill:
        for (int r = 0; r < page.rows; ++r)
          for (int c = 0; c < page.cols; ++c) {
            const double x = cell_detail::x_of_col(page, c + 0.5);
            const double y = (1.0 - (r + 0.5) / page.rows) * static_cast<double>(page_height);
            if (x >= static_cast<double>(op.x0) && x < static_cast<double>(op.x) &&
                y >= static_cast<double>(op.y0) && y < static_cast<double>(op.y)) {
              page.at(r, c).bg = op.rgb;
              page.at(r, c).has_bg = true;
            }
          }
        break;
      case PlotOpKind::line: {
        const double c0 = col_of(page, op.x0), r0 = row_of(page, op.y0);
        const double c1 = col_of(page, op.x), r1 = row_of(page, op.y);
        if (op.role == PlotRole::legend_swatch) break;  // the legend draws its own
        if (op.role == PlotRole::vector) {
          if (!shaft_next) break;
          shaft_next = false;
          const int r = static_cast<int>(std::floor(r0)), c = static_cast<int>(std::floor(c0));
          if (r < 0 || c < 0 || r >= page.rows || c >= page.cols) break;
          Arrow& a = best[static_cast<std::size_t>(r * page.cols + c)];
          const double len = std::hypot(c1 - c0, 2.0 * (r1 - r0));
          if (len > a.length) a = Arrow{len, c1 - c0, r1 - r0, plot_rgb(colour)};
          break;
        }
        dots.line(c0, r0, c1, r1, plot_rgb(colour));
        break;
      }
      case PlotOpKind::circle: {
        const double c = col_of(page, op.x), r = row_of(page, op.y);
        const double rc = static_cast<double>(std::fabs(op.size)) / static_cast<double>(page_width) * page.cols;
        const double rr = static_cast<double>(std::fabs(op.size)) / static_cast<double>(page_height) * page.rows;
        for (int k = 0; k < 16; ++k) {
          const double t = k * 3.14159265358979323846 / 8;
          dots.line(c, r, c + rc * std::cos(t), r - rr * std::sin(t), plot_rgb(colour));
        }
        break;
      }
      default: break;
    }
  }
  for (std::size_t k = 0; k < best.size(); ++k) {
    if (best[k].length < 0) continue;
    page.cells[k].ch = arrow_glyph(best[k], unicode);
    page.cells[k].fg = best[k].rgb;
  }
}

// The sixteen ANSI colours in their own order (red before blue), as the
// PC palette gives them.
constexpr std::uint32_t ansi_rgb[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                        0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                        0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};

long distance(std::uint32_t a, std::uint32_t b) {
  long d = 0;
  for (int s = 0; s <= 16; s += 8) {
    const long x = static_cast<long>((a >> s) & 0xFF) - static_cast<long>((b >> s) & 0xFF);
    d += x * x;
  }
  return d;
}

int nearest(const std::uint32_t* table, int n, std::uint32_t rgb) {
  int best = 0;
  for (int k = 1; k < n; ++k)
    if (distance(table[k], rgb) < distance(table[best], rgb)) best = k;
  return best;
}

int nearest_256(std::uint32_t rgb) {
  static constexpr int level[6] = {0, 95, 135, 175, 215, 255};
  auto cube = [&](int shift) {
    const int v = static_cast<int>((rgb >> shift) & 0xFF);
    int k = 0;
    for (int j = 1; j < 6; ++j)
      if (std::abs(level[j] - v) < std::abs(level[k] - v)) k = j;
    return k;
  };
  const int r = cube(16), g = cube(8), b = cube(0);
  const auto cube_rgb = static_cast<std::uint32_t>((level[r] << 16) | (level[g] << 8) | level[b]);
  const int grey = std::clamp((static_cast<int>((rgb >> 8) & 0xFF) - 8 + 5) / 10, 0, 23);
  const auto grey_v = static_cast<std::uint32_t>(8 + 10 * grey);
  const std::uint32_t grey_rgb = (grey_v << 16) | (grey_v << 8) | grey_v;
  return distance(grey_rgb, rgb) < distance(cube_rgb, rgb) ? 232 + grey : 16 + 36 * r + 6 * g + b;
}

// The SGR parameters for a foreground or background colour.
std::string sgr(std::uint32_t rgb, bool fg, int colours) {
  char b[32];
  if (colours >= (1 << 24)) {
    std::snprintf(b, sizeof b, "%d;2;%u;%u;%u", fg ? 38 : 48, (rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu,
                  rgb & 0xFFu);
  } else if (colours >= 256) {
    std::snprintf(b, sizeof b, "%d;5;%d", fg ? 38 : 48, nearest_256(rgb));
  } else if (colours >= 16) {
    const int k = nearest(ansi_rgb, 16, rgb);
    std::snprintf(b, sizeof b, "%d", (k < 8 ? (fg ? 30 : 40) : (fg ? 90 : 100)) + k % 8);
  } else {
    const int k = nearest(ansi_rgb, 16, rgb);
    if (fg)
      std::snprintf(b, sizeof b, k < 8 ? "22;%d" : "1;%d", 30 + k % 8);
    else
      std::snprintf(b, sizeof b, "%d", 40 + nearest(ansi_rgb, 8, rgb));
  }
  return b;
}

}  // namespace

namespace cell_detail {

// Where the legend takes columns beside the frame, the page left of the
// frame's origin (x = 1, the left tick labels) keeps its columns and the
// rest is narrowed to end at plot_cols, so no label loses its room.
constexpr double frame_origin_x = 1.0;

double col_of(const CellPage& page, float x) {
  const double full = static_cast<double>(x) / static_cast<double>(page_width) * page.cols;
  if (page.plot_cols >= page.cols || static_cast<double>(x) <= frame_origin_x) return full;
  const double knee = frame_origin_x / static_cast<double>(page_width) * page.cols;
  return knee + (static_cast<double>(x) - frame_origin_x) * (page.plot_cols - knee) /
                    (static_cast<double>(page_width) - frame_origin_x);
}

double x_of_col(const CellPage& page, double col) {
  const double knee = frame_origin_x / static_cast<double>(page_width) * page.cols;
  if (page.plot_cols >= page.cols || col <= knee)
    return col / page.cols * static_cast<double>(page_width);
  return frame_origin_x +
         (col - knee) * (static_cast<double>(page_width) - frame_origin_x) / (page.plot_cols - knee);
}

double row_of(const CellPage& page, float y) {
  return (static_cast<double>(page_height) - static_cast<double>(y)) /
         static_cast<double>(page_height) * page.rows;
}

}  // namespace cell_detail

std::string CellPage::text(int row) const {
  std::string out;
  for (int c = 0; c < cols; ++c) append_utf8(out, at(row, c).ch);
  return out;
}

CellPage render_cells(const DisplayList& list, int rows, int cols, bool unicode) {
  CellPage page(rows, cols);
  page.plot_cols = cols - cell_detail::legend_columns(page, list);
  draw_graphics(page, list, unicode);
  cell_detail::place_texts(page, list, unicode);
  return page;
}

std::string sgr_colour(std::uint32_t rgb, bool fg, int colours) {
  return colours > 0 ? sgr(rgb, fg, colours) : "";
}

std::string print_cells(const CellPage& page, int colours) {
  std::string out;
  for (int r = 0; r < page.rows; ++r) {
    out += "\x1b[" + std::to_string(r + 1) + ";1H\x1b[0m";
    std::string fg, bg;  // what is set now
    for (int c = 0; c < page.cols; ++c) {
      const PlotCell& cell = page.at(r, c);
      if (colours > 0) {
        const bool blank = cell.ch == U' ' || cell.ch == braille_blank;
        const std::string want_fg = blank ? fg : sgr(cell.fg, true, colours);
        const std::string want_bg = cell.has_bg ? sgr(cell.bg, false, colours) : "49";
        if (want_fg != fg || want_bg != bg) {
          out += "\x1b[" + (want_fg.empty() ? want_bg : want_fg + ";" + want_bg) + "m";
          fg = want_fg;
          bg = want_bg;
        }
      }
      append_utf8(out, cell.ch == braille_blank ? U' ' : cell.ch);
    }
    out += "\x1b[0m";
  }
  return out;
}

std::string compact_number(std::string_view text, bool more) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  const std::size_t b = text.find_last_not_of(' ');
  std::string s(text.substr(a, b - a + 1));
  if (s.find('E') == std::string::npos) return s;
  char m[32];
  std::snprintf(m, sizeof m, "%.2E", std::strtod(s.c_str(), nullptr));
  std::string mantissa(m, std::strchr(m, 'E'));
  const int exponent = std::atoi(std::strchr(m, 'E') + 1);
  if (more && mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + "E" + std::to_string(exponent);
}

}  // namespace flowdesk
