// Turning what a terminal sends into PC keys: ncurses key codes, the names
// of terminfo key capabilities ("kLFT5" is Ctrl-Left) and the raw escape
// sequences of keys the terminal description does not list (xterm-style
// "ESC [ 1 ; 5 D").  Shift with a cursor key gives the plain key, as on the
// PC; Ctrl and Alt give the PC's own scan codes, which the key classes then
// accept or reject.  Pure functions, tested without a terminal.
#pragma once

#include <optional>
#include <string_view>

#include "common/keys.h"

namespace flowdesk {

enum class NamedKey {
  up, down, left, right, home, end, page_up, page_down, insert, del, centre,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12
};

// The PC key for a named key with an xterm modifier number (1 none, 2 Shift,
// 3 Alt, 4 Shift-Alt, 5 Ctrl, 6 Shift-Ctrl, 7 Alt-Ctrl, 8 all three).
// A combination the PC keyboard has no code for gives nothing.
std::optional<KeyCode> pc_key(NamedKey key, int modifier);

// An ncurses key code (KEY_UP, KEY_F(13), KEY_BTAB, ...); nothing for a code
// that is not a key of ours.
std::optional<KeyCode> decode_curses_key(int code);

// A terminfo key capability name such as "kUP", "kLFT5" or "kDC3".
std::optional<KeyCode> decode_terminfo_name(std::string_view name);

// The bytes that followed an Escape: "[A", "[1;5D", "[3~", "OP", "[Z", or one
// character for Alt with that key.  Nothing for a sequence we do not know.
std::optional<KeyCode> decode_escape_sequence(std::string_view after_escape);

// Whether the bytes after an Escape are a complete sequence (so a reader
// knows when to stop collecting).
bool escape_sequence_complete(std::string_view after_escape);

}  // namespace flowdesk
