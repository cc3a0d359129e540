// The in-memory text screen and its services.  Absolute writes cut at the
// right edge of the screen rather than wrap: the only absolute texts are
// short status and help lines, and a wrapped tail would land in a window.
#include "platform/screen.h"

#include "platform/backend.h"

namespace flowdesk {

namespace {
ScreenModel the_screen;

bool on_screen(int row, int col) {
  return row >= 0 && row < screen_rows && col >= 0 && col < screen_cols;
}

std::size_t index_of(int row, int col) {
  return static_cast<std::size_t>(row * screen_cols + col);
}
}  // namespace

ScreenModel& screen() { return the_screen; }

void reset_screen() {
  unsigned long changes = the_screen.changes;
  the_screen = ScreenModel{};
  the_screen.changes = changes + 1;
}

void put_cell(int row, int col, unsigned char ch, int attr) {
  if (!on_screen(row, col)) return;
  the_screen.cells[index_of(row, col)] = Cell{ch, static_cast<unsigned char>(attr)};
  ++the_screen.changes;
}

void put_attr(int row, int col, int attr) {
  if (!on_screen(row, col)) return;
  the_screen.cells[index_of(row, col)].attr = static_cast<unsigned char>(attr);
  ++the_screen.changes;
}

void set_cursor(int row, int col) {
  the_screen.row = row < 0 ? 0 : (row >= screen_rows ? screen_rows - 1 : row);
  the_screen.col = col < 0 ? 0 : (col >= screen_cols ? screen_cols - 1 : col);
  ++the_screen.changes;
}

std::string screen_row_text(int row) {
  std::string text;
  if (row < 0 || row >= screen_rows) return text;
  for (int c = 0; c < screen_cols; ++c) text += static_cast<char>(the_screen.at(row, c).ch);
  return text;
}

int SCRSAVE(ScreenBuffer& buffer) {
  buffer.cells = the_screen.cells;
  buffer.row = the_screen.row;
  buffer.col = the_screen.col;
  return 0;
}

int SCRREST(const ScreenBuffer& buffer) {
  the_screen.cells = buffer.cells;
  set_cursor(buffer.row, buffer.col);
  return 0;
}

int SCRGOTO(int row, int col) {
  if (!on_screen(row, col)) return 1;
  set_cursor(row, col);
  return 0;
}

int SCRPUTS(std::string_view text) {
  int col = the_screen.col;
  for (char ch : text) {
    if (col >= screen_cols) break;
    put_cell(the_screen.row, col++, static_cast<unsigned char>(ch), the_screen.attr);
  }
  set_cursor(the_screen.row, col);
  return 0;
}

int SETATTR(int attr) {
  the_screen.attr = attr & 255;
  return 0;
}

int VIDMODE(int& mode) {
  mode = screen_backend().video_mode();
  return 0;
}

int CURSON() {
  the_screen.cursor_visible = true;
  ++the_screen.changes;
  return 0;
}

int CURSOFF() {
  the_screen.cursor_visible = false;
  ++the_screen.changes;
  return 0;
}

int CURSHAPE(int shape) {
  the_screen.cursor_shape = shape;
  ++the_screen.changes;
  return 0;
}

int BEEP() {
  screen_backend().beep();
  return 0;
}

}  // namespace flowdesk
