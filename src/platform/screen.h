// The 80 x 25 text screen that every menu and dialogue of FLOWDESK draws on,
// kept in memory: a code-page-437 character and an attribute byte per cell,
// the cursor with its visibility and shape, and the attribute of absolute
// writes.  The toolkit only changes this model; a back end shows it on the
// terminal, or lets a test read it back cell by cell.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace flowdesk {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;
constexpr int screen_cells = screen_rows * screen_cols;
constexpr int cursor_shape_normal = 0x0607;  // start scan line 6, end line 7

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 7;
  bool operator==(const Cell&) const = default;
};

// What SCRSAVE keeps: all 2000 cells and the cursor position.
struct ScreenBuffer {
  std::array<Cell, screen_cells> cells{};
  int row = 0;
  int col = 0;
};

struct ScreenModel {
  std::array<Cell, screen_cells> cells{};
  int row = 0;  // cursor, 0-based screen row and column
  int col = 0;
  bool cursor_visible = true;
  int cursor_shape = cursor_shape_normal;
  int attr = 7;                // attribute of SCRPUTS and menu help texts
  unsigned long changes = 0;   // counts changes, so a back end can skip redraws

  const Cell& at(int row_, int col_) const { return cells[static_cast<std::size_t>(row_ * screen_cols + col_)]; }
};

ScreenModel& screen();
// A blank screen in attribute 7, cursor home, shown, normal shape.
void reset_screen();

// Write one cell; positions off the screen are ignored.
void put_cell(int row, int col, unsigned char ch, int attr);
// Change only the attribute of one cell.
void put_attr(int row, int col, int attr);
// Move the cursor (clipped to the screen).
void set_cursor(int row, int col);
// One row of characters as text (code-page-437 bytes), for tests and debugging.
std::string screen_row_text(int row);

// Screen services.  Each returns a status, 0 on success.
int SCRSAVE(ScreenBuffer& buffer);
int SCRREST(const ScreenBuffer& buffer);
int SCRGOTO(int row, int col);
int SCRPUTS(std::string_view text);
int SETATTR(int attr);
int VIDMODE(int& mode);
int CURSON();
int CURSOFF();
int CURSHAPE(int shape);
int BEEP();

}  // namespace flowdesk
