// The ncurses back end.  Each present() writes all 2000 cells into the
// curses screen and lets ncurses send only what changed, so a repaint after
// a dialogue costs little.  A terminal smaller than 80 x 25 shows a request
// to enlarge it instead, and key reads wait (Escape quits) until it is.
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
#include <unordered_map>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_signals.h"

namespace flowdesk {

namespace {

namespace detail = terminal_detail;

constexpr KeyCode unlisted_key{0xFFFF, true};
constexpr double poll_redraw_interval = 0.04;  // seconds between redraws of a running calculation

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

class TerminalBackend final : public ScreenBackend {
 public:
  bool open = false;
  bool suspended = false;
  bool left = false;
  int colours = 0;
  bool unicode = false;
  std::string shape_set;   // DECSCUSR with a parameter, empty if unsupported
  std::string shape_reset;
  int shown_shape = cursor_shape_normal;
  unsigned long shown_changes = 0;
  double last_present = -1.0;
  bool all_dirty = true;
  std::unordered_map<int, KeyCode> named_keys;  // terminal-specific key codes
  short pairs[16][8] = {};
  short next_pair = 1;
  void (*exit_handler)(int) = nullptr;

  void present(const ScreenModel& model, bool polling) override;
  std::optional<KeyCode> read_key(double seconds) override;
  void discard_keys() override;
  void beep() override { ::beep(); }
  int video_mode() const override { return colours == 0 ? 7 : 3; }
  double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  int pending_signal() const override { return detail::pending_signal(); }

  bool too_small() const { return LINES < screen_rows || COLS < screen_cols; }
  short pair_for(int fg, int bg);
  void draw(const ScreenModel& model);
  void draw_size_message();
  void show_cursor_shape(int shape);
  std::optional<KeyCode> decode(int rc, wint_t wch);
  std::optional<KeyCode> read_after_escape();
  [[noreturn]] void end_for_signal(int sig);
  [[noreturn]] void end_for_small_terminal();
};

TerminalBackend backend;
SCREEN* curses_screen = nullptr;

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
  mvaddnstr(2, 0, "Please make the window larger, or press Escape to quit.", COLS);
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

void TerminalBackend::present(const ScreenModel& model, bool polling) {
  if (!open || suspended || left) return;
  if (polling && (model.changes == shown_changes || now() - last_present < poll_redraw_interval)) return;
  draw(model);
}

std::optional<KeyCode> TerminalBackend::read_after_escape() {
  std::string rest;
  wtimeout(stdscr, 0);
  while (rest.size() < 16 && !escape_sequence_complete(rest)) {
    wint_t wch = 0;
    const int rc = wget_wch(stdscr, &wch);
    if (rc == ERR) break;
    if (rc == KEY_CODE_YES || wch == 27 || wch > 126) {
      // Not part of a sequence: it is the next key of its own.
      if (rc == KEY_CODE_YES) ungetch(static_cast<int>(wch));
      else unget_wch(static_cast<wchar_t>(wch));
      break;
    }
    rest += static_cast<char>(wch);
  }
  if (rest.empty()) return KeyCode{code_escape, false};
  if (std::optional<KeyCode> key = decode_escape_sequence(rest)) return key;
  if (rest.size() == 1) {
    // Escape followed by a key with no Alt code: two keys after all.
    unget_wch(static_cast<wchar_t>(static_cast<unsigned char>(rest[0])));
    return KeyCode{code_escape, false};
  }
  return unlisted_key;
}

std::optional<KeyCode> TerminalBackend::decode(int rc, wint_t wch) {
  if (rc == KEY_CODE_YES) {
    const int code = static_cast<int>(wch);
    if (code == KEY_RESIZE) {
      all_dirty = true;
      clearok(curscr, TRUE);
      draw(screen());
      return std::nullopt;
    }
    if (code == KEY_MOUSE) return std::nullopt;
    if (auto found = named_keys.find(code); found != named_keys.end()) return found->second;
    if (std::optional<KeyCode> key = decode_curses_key(code)) return key;
    return unlisted_key;
  }
  if (wch == 27) return read_after_escape();
  if (wch == 127) return KeyCode{code_backspace, false};
  if (wch < 128) return KeyCode{static_cast<int>(wch), false};
  for (int c = 128; c < 256; ++c)
    if (cp437_to_unicode(static_cast<unsigned char>(c)) == static_cast<char32_t>(wch)) return KeyCode{c, false};
  return KeyCode{0xFFFF, false};
}

void TerminalBackend::end_for_signal(int sig) {
  terminal_close();
  if (exit_handler != nullptr) exit_handler(sig);
  std::exit(128 + sig);
}

void TerminalBackend::end_for_small_terminal() {
  terminal_close();
  std::fprintf(stderr, "FLOWDESK ended: the terminal is smaller than %d columns and %d lines.\n", screen_cols,
               screen_rows);
  std::exit(1);
}

std::optional<KeyCode> TerminalBackend::read_key(double seconds) {
  if (left) terminal_return();
  const bool waits = seconds != 0.0;
  const double deadline = now() + (seconds < 0.0 ? 0.0 : seconds);
  for (;;) {
    if (waits && detail::pending_signal() != 0) end_for_signal(detail::pending_signal());
    int wait_ms = 100;  // wake up now and then to look for a signal
    if (seconds >= 0.0) {
      const double left_ms = (deadline - now()) * 1000.0;
      wait_ms = left_ms <= 0.0 ? 0 : (left_ms < 100.0 ? static_cast<int>(left_ms) + 1 : 100);
    }
    wtimeout(stdscr, wait_ms);
    wint_t wch = 0;
    const int rc = wget_wch(stdscr, &wch);
    if (rc == ERR) {
      if (seconds >= 0.0 && now() >= deadline) return std::nullopt;
      continue;
    }
    std::optional<KeyCode> key = decode(rc, wch);
    if (!key) continue;
    if (too_small()) {
      if (!key->extended && key->code == code_escape) end_for_small_terminal();
      continue;
    }
    return key;
  }
}

void TerminalBackend::discard_keys() {
  if (!open) return;
  flushinp();
  wtimeout(stdscr, 0);
  wint_t wch = 0;
  int rc;
  while ((rc = wget_wch(stdscr, &wch)) != ERR) {
    if (rc == KEY_CODE_YES && wch == KEY_RESIZE) decode(rc, wch);
  }
}

// Terminal-specific codes for the modified cursor keys the terminal
// description names (Ctrl-Left and the like), looked up once at start.
void learn_named_keys() {
  static constexpr const char* bases[] = {"kUP", "kDN", "kLFT", "kRIT", "kHOM",
                                          "kEND", "kPRV", "kNXT", "kIC", "kDC"};
  backend.named_keys.clear();
  for (const char* base : bases) {
    for (const char* suffix : {"", "2", "3", "4", "5", "6", "7", "8"}) {
      const std::string name = std::string(base) + suffix;
      const std::string sequence = capability(name.c_str());
      if (sequence.empty()) continue;
      const int code = key_defined(sequence.c_str());
      std::optional<KeyCode> key = decode_terminfo_name(name);
      if (code > 0 && key) backend.named_keys[code] = *key;
    }
  }
}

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
  std::memset(backend.pairs, 0, sizeof backend.pairs);
  backend.next_pair = 1;
  const std::string ss = capability("Ss");
  backend.shape_set = ss.find("%p1") != std::string::npos ? ss : std::string();
  backend.shape_reset = capability("Se");
  backend.shown_shape = cursor_shape_normal;
  detail::set_restore_sequence(capability("sgr0") + capability("cnorm") + backend.shape_reset +
                               capability("rmkx") + capability("rmcup"));
  learn_named_keys();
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

void terminal_size(int& rows, int& cols) {
  rows = backend.open ? LINES : screen_rows;
  cols = backend.open ? COLS : screen_cols;
}

}  // namespace flowdesk
