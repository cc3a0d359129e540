// Decoding of terminal keys into PC keys.  Every path ends in pc_key(), so
// ncurses codes, terminfo names and raw sequences agree on what a
// Ctrl-Home or a Shift-F3 is.
#include "platform/terminal_keys.h"

#include <curses.h>

#include <array>

namespace flowdesk {

namespace {

struct Scans {
  int plain, ctrl, alt;  // 0: the PC has no code for it
};

// Cursor block: plain, with Ctrl, with Alt.
constexpr std::array<Scans, 11> cursor_scans = {{
    {scan_up, 141, 152},
    {scan_down, 145, 160},
    {scan_left, scan_ctrl_left, 155},
    {scan_right, scan_ctrl_right, 157},
    {scan_home, scan_ctrl_home, 151},
    {scan_end, scan_ctrl_end, 159},
    {scan_page_up, scan_ctrl_page_up, 153},
    {scan_page_down, scan_ctrl_page_down, 161},
    {scan_insert, 146, 162},
    {scan_delete, 147, 163},
    {scan_centre, 143, 0},
}};

std::optional<KeyCode> extended(int scan) {
  if (scan <= 0) return std::nullopt;
  return KeyCode{scan, true};
}

std::optional<KeyCode> function_key(int n, int modifier) {
  const int bits = modifier - 1;  // xterm: 1 Shift, 2 Alt, 4 Ctrl
  const bool shift = (bits & 1) != 0, alt = (bits & 2) != 0, ctrl = (bits & 4) != 0;
  if (n <= 10) {
    if (alt) return extended(scan_alt_f1 + n - 1);
    if (ctrl) return extended(scan_ctrl_f1 + n - 1);
    if (shift) return extended(scan_shift_f1 + n - 1);
    return extended(scan_f1 + n - 1);
  }
  const int k = n - 11;  // F11 0, F12 1
  if (alt) return extended(scan_alt_f11 + k);
  if (ctrl) return extended(scan_ctrl_f11 + k);
  if (shift) return extended(scan_shift_f11 + k);
  return extended(scan_f11 + k);
}

// xterm "CSI n ~" numbers.
std::optional<NamedKey> tilde_key(int n) {
  switch (n) {
    case 1: case 7: return NamedKey::home;
    case 2: return NamedKey::insert;
    case 3: return NamedKey::del;
    case 4: case 8: return NamedKey::end;
    case 5: return NamedKey::page_up;
    case 6: return NamedKey::page_down;
    case 11: return NamedKey::f1;
    case 12: return NamedKey::f2;
    case 13: return NamedKey::f3;
    case 14: return NamedKey::f4;
    case 15: return NamedKey::f5;
    case 17: return NamedKey::f6;
    case 18: return NamedKey::f7;
    case 19: return NamedKey::f8;
    case 20: return NamedKey::f9;
    case 21: return NamedKey::f10;
    case 23: return NamedKey::f11;
    case 24: return NamedKey::f12;
    default: return std::nullopt;
  }
}

// Final letters of "CSI 1;m X" and "SS3 X".
std::optional<NamedKey> letter_key(char c) {
  switch (c) {
    case 'A': return NamedKey::up;
    case 'B': return NamedKey::down;
    case 'C': return NamedKey::right;
    case 'D': return NamedKey::left;
    case 'E': return NamedKey::centre;
    case 'H': return NamedKey::home;
    case 'F': return NamedKey::end;
    case 'P': return NamedKey::f1;
    case 'Q': return NamedKey::f2;
    case 'R': return NamedKey::f3;
    case 'S': return NamedKey::f4;
    default: return std::nullopt;
  }
}

// The numbers of "CSI a;b X": up to two, 0 when absent; false if malformed.
bool parameters(std::string_view s, int& a, int& b) {
  a = 0;
  b = 0;
  int* target = &a;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      *target = *target * 10 + (c - '0');
      if (*target > 999) return false;
    } else if (c == ';' && target == &a) {
      target = &b;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<KeyCode> pc_key(NamedKey key, int modifier) {
  if (modifier < 1 || modifier > 8) return std::nullopt;
  const int index = static_cast<int>(key);
  if (key >= NamedKey::f1) return function_key(index - static_cast<int>(NamedKey::f1) + 1, modifier);
  const int bits = modifier - 1;
  const Scans& s = cursor_scans[static_cast<std::size_t>(index)];
  if ((bits & 2) != 0) return extended(s.alt);
  if ((bits & 4) != 0) return extended(s.ctrl);
  return extended(s.plain);  // Shift with a cursor key is the plain key on a PC
}

std::optional<KeyCode> decode_curses_key(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) {
    // xterm's numbering: F13-F24 are the shifted F1-F12, F25-F36 with Ctrl,
    // F37-F48 with Ctrl and Shift, F49-F60 with Alt.
    static constexpr int modifier_of_block[5] = {1, 2, 5, 6, 3};
    const int n = code - KEY_F(0) - 1;
    return pc_key(static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + n % 12), modifier_of_block[n / 12]);
  }
  switch (code) {
    case KEY_UP: case KEY_SR: return pc_key(NamedKey::up, 1);
    case KEY_DOWN: case KEY_SF: return pc_key(NamedKey::down, 1);
    case KEY_LEFT: case KEY_SLEFT: return pc_key(NamedKey::left, 1);
    case KEY_RIGHT: case KEY_SRIGHT: return pc_key(NamedKey::right, 1);
    case KEY_HOME: case KEY_SHOME: case KEY_A1: case KEY_BEG: return pc_key(NamedKey::home, 1);
    case KEY_END: case KEY_SEND: case KEY_C1: case KEY_LL: return pc_key(NamedKey::end, 1);
    case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return pc_key(NamedKey::page_up, 1);
    case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return pc_key(NamedKey::page_down, 1);
    case KEY_IC: case KEY_SIC: return pc_key(NamedKey::insert, 1);
    case KEY_DC: case KEY_SDC: return pc_key(NamedKey::del, 1);
    case KEY_B2: return pc_key(NamedKey::centre, 1);
    case KEY_BTAB: return KeyCode{scan_shift_tab, true};
    case KEY_ENTER: return KeyCode{code_enter, false};
    // Whether the terminal's Backspace sends ^H or ^?, the user means Backspace.
    case KEY_BACKSPACE: return KeyCode{code_backspace, false};
    default: return std::nullopt;
  }
}

std::optional<KeyCode> decode_terminfo_name(std::string_view name) {
  struct Base {
    std::string_view prefix;
    NamedKey key;
    int unsuffixed;  // modifier of the name without a digit (kLFT is Shift-Left)
  };
  static constexpr Base bases[] = {
      {"kUP", NamedKey::up, 2},       {"kDN", NamedKey::down, 2},      {"kLFT", NamedKey::left, 2},
      {"kRIT", NamedKey::right, 2},   {"kHOM", NamedKey::home, 2},     {"kEND", NamedKey::end, 2},
      {"kPRV", NamedKey::page_up, 2}, {"kNXT", NamedKey::page_down, 2}, {"kIC", NamedKey::insert, 2},
      {"kDC", NamedKey::del, 2},
  };
  for (const Base& b : bases) {
    if (name.substr(0, b.prefix.size()) != b.prefix) continue;
    std::string_view rest = name.substr(b.prefix.size());
    if (rest.empty()) return pc_key(b.key, b.unsuffixed);
    if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8') return pc_key(b.key, rest[0] - '0');
  }
  return std::nullopt;
}

bool escape_sequence_complete(std::string_view s) {
  if (s.empty()) return false;
  if (s[0] == 'O') return s.size() >= 2;
  if (s[0] != '[') return true;  // Alt with a character
  if (s.size() < 2) return false;
  // Linux console function keys: "[[A" .. "[[E".
  if (s[1] == '[') return s.size() >= 3;
  const char last = s.back();
  return s.size() >= 2 && last >= 0x40 && last <= 0x7E;
}

std::optional<KeyCode> decode_escape_sequence(std::string_view s) {
  if (s.size() == 1) {
    return extended(alt_scan_code(static_cast<unsigned char>(s[0])));
  }
  if (s.size() == 2 && s[0] == 'O') {
    std::optional<NamedKey> key = letter_key(s[1]);
    if (!key) return std::nullopt;
    return pc_key(*key, 1);
  }
  if (s.size() < 2 || s[0] != '[') return std::nullopt;
  if (s[1] == '[') {  // Linux console F1-F5
    if (s.size() != 3 || s[2] < 'A' || s[2] > 'E') return std::nullopt;
    return pc_key(static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + (s[2] - 'A')), 1);
  }
  const char final_byte = s.back();
  int a = 0, b = 0;
  if (!parameters(s.substr(1, s.size() - 2), a, b)) return std::nullopt;
  const int modifier = b == 0 ? 1 : b;
  if (final_byte == '~') {
    std::optional<NamedKey> key = tilde_key(a);
    if (!key) return std::nullopt;
    return pc_key(*key, modifier);
  }
  if (final_byte == 'Z') return KeyCode{scan_shift_tab, true};
  std::optional<NamedKey> key = letter_key(final_byte);
  if (!key || (a != 0 && a != 1)) return std::nullopt;
  return pc_key(*key, modifier);
}

}  // namespace flowdesk
