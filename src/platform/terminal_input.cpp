// The keyboard half of the ncurses back end: keys read with a time limit in
// slices of at most 100 ms, so a termination signal is noticed during a long
// wait, and decoded into PC keys.  An Escape is followed by whatever the
// terminal sent with it: a sequence ncurses did not know (xterm's modified
// keys on a terminal description without them) or Alt with a key.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/exit_status.h"
#include "platform/terminal.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_signals.h"

namespace flowdesk::terminal_detail {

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
      if (suspended && !too_small() && resize_handler != nullptr) {
        // ncurses repaints its (blank) screen at the next key read once the
        // size changed; let it do so now, before the plot goes back up.
        werase(stdscr);
        wnoutrefresh(stdscr);
        doupdate();
        resize_handler();
        return std::nullopt;
      }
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
  std::exit(exit_signal(sig));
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
    if (waits && pending_signal() != 0) end_for_signal(pending_signal());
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
  backend().named_keys.clear();
  for (const char* base : bases) {
    for (const char* suffix : {"", "2", "3", "4", "5", "6", "7", "8"}) {
      const std::string name = std::string(base) + suffix;
      const std::string sequence = capability(name.c_str());
      if (sequence.empty()) continue;
      const int code = key_defined(sequence.c_str());
      std::optional<KeyCode> key = decode_terminfo_name(name);
      if (code > 0 && key) backend().named_keys[code] = *key;
    }
  }
}

}  // namespace flowdesk::terminal_detail
