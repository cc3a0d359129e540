// Key classification: the first matching row of the class table decides, so
// "/" is printable although it lies inside the number-character range, and
// Shift-Tab (extended 15) is an editing key although 15 also starts the range
// of the Alt-letter codes.
#include "common/keys.h"

namespace flowdesk {

namespace {

int classify_ordinary(int c) {
  if (c == '/') return class_printable;
  if ((c >= '-' && c <= '9') || c == '+') return class_number;
  if (c >= 32 && c <= 126) return class_printable;
  if (c == code_enter) return class_enter;
  if (c == code_backspace || c == code_tab) return class_editing;
  if (c == code_escape) return class_escape;
  if (c >= 1 && c <= 26) return class_control;
  if (c == code_delete_char) return class_editing;
  return class_unlisted;
}

int classify_extended(int s) {
  if (s >= scan_home && s <= scan_delete) return class_editing;
  if (s >= scan_ctrl_left && s <= scan_ctrl_home) return class_editing;
  if (s == scan_ctrl_page_up) return class_editing;
  if (s >= scan_f1 && s <= scan_f10) return class_function;
  if (s == scan_shift_tab) return class_editing;
  if (s >= scan_shift_f1 && s <= scan_alt_f1 + 9) return class_function;
  if (s >= scan_f11 && s <= scan_alt_f12) return class_function;
  if (s >= 15 && s <= 50) return class_alt;
  if (s == 0) return class_null;
  if (s >= scan_alt_1 && s <= scan_alt_1 + 11) return class_alt;
  return class_unlisted;
}

}  // namespace

int classify_key(KeyCode key) {
  return key.extended ? classify_extended(key.code) : classify_ordinary(key.code);
}

int alt_scan_code(int ch) {
  // The letter rows of the PC keyboard, in scan-code order.
  static constexpr char row_q[] = "qwertyuiop";  // 16..25
  static constexpr char row_a[] = "asdfghjkl";   // 30..38
  static constexpr char row_z[] = "zxcvbnm";     // 44..50
  if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
  for (int i = 0; row_q[i] != 0; ++i)
    if (row_q[i] == ch) return 16 + i;
  for (int i = 0; row_a[i] != 0; ++i)
    if (row_a[i] == ch) return 30 + i;
  for (int i = 0; row_z[i] != 0; ++i)
    if (row_z[i] == ch) return 44 + i;
  if (ch >= '1' && ch <= '9') return scan_alt_1 + (ch - '1');
  if (ch == '0') return scan_alt_1 + 9;
  if (ch == '-') return scan_alt_1 + 10;
  if (ch == '=') return scan_alt_1 + 11;
  return 0;
}

}  // namespace flowdesk
