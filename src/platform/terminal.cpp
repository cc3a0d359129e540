// The drawing half of the ncurses back end, and taking over and giving back
// the terminal.  Each present() writes all 2000 cells into the curses screen
// and lets ncurses send only what changed, so a repaint after a dialogue
// costs little.  A terminal smaller than 80 x 25 shows a request to enlarge
// it instead, and key reads wait (Escape quits) until it is.
#define NCURSES_WIDECHAR 1
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>
#include <termios.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_signals.h"

namespace flowdesk {

namespace terminal_detail {

namespace {
constexpr double poll_redraw_interval = 0.04;  // seconds between redraws of a running calculation
TerminalBackend the_backend;
}  // namespace

TerminalBackend& backend() { return the_backend; }

std::string capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  // Drop padding ("$<5>"): it is for real terminals' timing, not bytes to send.
  std::string out;
  for (const char* p = s; *p != 0; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

int TerminalBackend::pending_signal() const { return terminal_detail::pending_signal(); }

void TerminalBackend::beep() { ::beep(); }

double TerminalBackend::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool TerminalBackend::too_small() const { return LINES < screen_rows || COLS < screen_cols; }

short TerminalBackend::pair_for(int fg, int bg) {
  if (colours == 0 || fg < 0 || bg < 0) return 0;
  short& pair = pairs[fg & 15][bg & 7];
  if (pair == 0 && next_pair < COLOR_PAIRS) {
    init_pair(next_pair, static_cast<short>(fg), static_cast<short>(bg));
    pair = next_pair++;
  }
  return pair;
}

void TerminalBackend::show_cursor_shape(int shape) {
  if (shape == shown_shape || shape_set.empty()) return;
  // A cursor covering at least half the cell height shows as a block,
  // anything thinner as an underline; both blink as on the PC.
  const int start = (shape >> 8) & 31, end = shape & 31;
  const int style = end - start >= 3 ? 1 : 3;
  putp(tiparm(shape_set.c_str(), style));
  shown_shape = shape;
}

void TerminalBackend::draw_size_message() {
  werase(stdscr);
  char line[160];
  std::snprintf(line, sizeof line, "FLOWDESK needs a terminal of at least %d columns and %d lines;",
                screen_cols, screen_rows);
  mvaddnstr(0, 0, line, COLS);
  std::snprintf(line, sizeof line, "this one has %d columns and %d lines.", COLS, LINES);
  mvaddnstr(1, 0, line, COLS);
  if (small_warning.empty()) {
    mvaddnstr(2, 0, "Please make the window larger, or press Escape to quit.", COLS);
  } else {
    mvaddnstr(2, 0, small_warning.c_str(), COLS);
    mvaddnstr(3, 0, "Make the window larger to save them, or press Escape again to quit.", COLS);
  }
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::draw(const ScreenModel& model) {
  if (too_small()) {
    draw_size_message();
    all_dirty = true;
    return;
  }
  if (all_dirty) werase(stdscr);
  for (int r = 0; r < screen_rows; ++r) {
    for (int c = 0; c < screen_cols; ++c) {
      const Cell& cell = model.at(r, c);
      const CellStyle style = style_of_attribute(cell.attr, colours);
      attr_t attrs = A_NORMAL;
      if (style.bold) attrs |= A_BOLD;
      if (style.blink) attrs |= A_BLINK;
      if (style.reverse) attrs |= A_REVERSE;
      wchar_t text[2] = {0, 0};
      text[0] = unicode ? static_cast<wchar_t>(cp437_to_unicode(cell.ch))
                        : static_cast<wchar_t>(ascii_stand_in(cell.ch));
      cchar_t cc;
      setcchar(&cc, text, attrs, pair_for(style.fg, style.bg), nullptr);
      mvwadd_wch(stdscr, r, c, &cc);
    }
  }
  draw_side_panel();
  if (model.cursor_visible) {
    curs_set(1);
    show_cursor_shape(model.cursor_shape);
  } else {
    curs_set(0);
  }
  wmove(stdscr, model.row, model.col);
  wnoutrefresh(stdscr);
  doupdate();
  all_dirty = false;
  shown_changes = model.changes;
  last_present = now();
}

// Right of the 80 columns, on a wider terminal: each row cleared, then the
// panel's line one column in, so a shorter panel leaves nothing behind.
void TerminalBackend::draw_side_panel() {
  if (COLS <= screen_cols + 1) return;
  attrset(A_NORMAL);
  for (int r = 0; r < LINES; ++r) {
    wmove(stdscr, r, screen_cols);
    wclrtoeol(stdscr);
    if (static_cast<std::size_t>(r) < side_panel.size())
      mvaddnstr(r, screen_cols + 1, side_panel[static_cast<std::size_t>(r)].c_str(), COLS - screen_cols - 1);
  }
}

void TerminalBackend::present(const ScreenModel& model, bool polling) {
  if (!open || suspended || left) return;
  if (polling && (model.changes == shown_changes || now() - last_present < poll_redraw_interval)) return;
  draw(model);
}

}  // namespace terminal_detail

namespace {

namespace detail = terminal_detail;

detail::TerminalBackend& backend = detail::backend();
SCREEN* curses_screen = nullptr;
std::terminate_handler previous_terminate = nullptr;

[[noreturn]] void on_terminate() {
  terminal_close();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

}  // namespace

void terminal_open() {
  if (backend.open) return;
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0)
    throw std::runtime_error("FLOWDESK must run in a terminal: its input and output are not a terminal.");
  detail::save_shell_modes();
  std::setlocale(LC_CTYPE, "");
  backend.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // Our handlers go in first, so ncurses leaves SIGINT and SIGTERM to us.
  detail::install_signal_handlers();
  curses_screen = newterm(nullptr, stdout, stdin);
  if (curses_screen == nullptr) {
    detail::remove_signal_handlers();
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("FLOWDESK cannot use this terminal: the terminal type \"") +
                             (term != nullptr ? term : "") + "\" is unknown.");
  }
  set_term(curses_screen);
  // Every window is drawn by moving the cursor; a terminal that cannot
  // address it would show a blank screen the user cannot work with.
  if (detail::capability("cup").empty()) {
    endwin();
    delscreen(curses_screen);
    curses_screen = nullptr;
    detail::remove_signal_handlers();
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("FLOWDESK cannot use this terminal: the terminal type \"") +
                             (term != nullptr ? term : "") +
                             "\" cannot move the cursor. Run it in a terminal such as xterm, or set TERM to one.");
  }
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  // Ctrl-S would freeze the screen without a word; the keys are ours.
  struct termios modes;
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= static_cast<tcflag_t>(~IXON);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  backend.colours = 0;
  if (has_colors() && start_color() == OK) backend.colours = (COLORS >= 16 && COLOR_PAIRS >= 129) ? 16 : 8;
  backend.plot_colours = has_colors() ? COLORS : 0;
  std::memset(backend.pairs, 0, sizeof backend.pairs);
  backend.next_pair = 1;
  const std::string ss = detail::capability("Ss");
  backend.shape_set = ss.find("%p1") != std::string::npos ? ss : std::string();
  backend.shape_reset = detail::capability("Se");
  backend.shown_shape = cursor_shape_normal;
  detail::set_restore_sequence(detail::capability("sgr0") + detail::capability("cnorm") + backend.shape_reset +
                               detail::capability("rmkx") + detail::capability("rmcup"));
  detail::learn_named_keys();
  backend.open = true;
  backend.suspended = false;
  backend.left = false;
  backend.all_dirty = true;
  static bool hooks_set = false;
  if (!hooks_set) {
    std::atexit(terminal_close);
    previous_terminate = std::set_terminate(on_terminate);
    hooks_set = true;
  }
  set_screen_backend(&backend);
  backend.draw(screen());
}

void terminal_close() {
  if (!backend.open) return;
  backend.open = false;
  if (backend.left) {
    backend.left = false;
  } else {
    if (backend.shown_shape != cursor_shape_normal && !backend.shape_reset.empty()) putp(backend.shape_reset.c_str());
    curs_set(1);
    endwin();
  }
  delscreen(curses_screen);
  curses_screen = nullptr;
  detail::remove_signal_handlers();
  set_screen_backend(nullptr);
  std::fflush(stdout);
}

bool terminal_is_open() { return backend.open; }

int terminal_signal_pending() { return detail::pending_signal(); }

void terminal_on_signal_exit(void (*handler)(int)) { backend.exit_handler = handler; }
void terminal_on_small_escape(std::string (*work_lost)()) { backend.work_lost = work_lost; }

void terminal_suspend() {
  if (!backend.open || backend.suspended) return;
  if (backend.left) terminal_return();
  werase(stdscr);
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  backend.suspended = true;
}

void terminal_write_raw(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void terminal_resume() {
  if (!backend.open || !backend.suspended) return;
  backend.suspended = false;
  backend.all_dirty = true;
  clearok(curscr, TRUE);  // the raw output changed the screen behind ncurses' back
  backend.draw(screen());
}

void terminal_leave() {
  if (!backend.open || backend.left) return;
  if (backend.shown_shape != cursor_shape_normal && !backend.shape_reset.empty()) putp(backend.shape_reset.c_str());
  backend.shown_shape = cursor_shape_normal;
  curs_set(1);
  endwin();
  backend.left = true;
}

void terminal_return() {
  if (!backend.open || !backend.left) return;
  backend.left = false;
  backend.all_dirty = true;
  clearok(curscr, TRUE);
  backend.draw(screen());  // the refresh takes the terminal over again
}

TerminalCapabilities terminal_capabilities() {
  TerminalCapabilities caps;
  if (backend.open) {
    caps.unicode = backend.unicode;
    caps.colours = backend.plot_colours;
  } else {
    std::setlocale(LC_CTYPE, "");
    caps.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  const char* ct = std::getenv("COLORTERM");
  const bool direct = ct != nullptr && (std::strcmp(ct, "truecolor") == 0 || std::strcmp(ct, "24bit") == 0);
  if (direct && caps.colours >= 256) caps.colours = 1 << 24;
  return caps;
}

void terminal_on_resize(void (*handler)()) { backend.resize_handler = handler; }

int terminal_side_width() {
  if (!backend.open || backend.too_small()) return 0;
  return COLS > screen_cols + 1 ? COLS - screen_cols - 1 : 0;
}

void terminal_side_panel(const std::vector<std::string>& lines) {
  if (lines == backend.side_panel) return;
  backend.side_panel = lines;
  if (backend.open && !backend.suspended && !backend.left) backend.draw(screen());
}

void terminal_size(int& rows, int& cols) {
  rows = backend.open ? LINES : screen_rows;
  cols = backend.open ? COLS : screen_cols;
}

}  // namespace flowdesk
