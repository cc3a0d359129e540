// Keys as FLOWDESK's dialogues see them: an ordinary character code, or for
// an extended key (cursor block, function keys, Alt combinations) the PC
// keyboard scan code in place of the character, plus the class that tells
// the dialogues what kind of key it was.  Every back end delivers keys in
// this form, so menus and prompts never depend on the terminal in use.
#pragma once

namespace flowdesk {

struct KeyCode {
  int code = 0;           // character code, or scan code when extended
  bool extended = false;  // true for a key that has no character
  bool operator==(const KeyCode&) const = default;
};

// Key classes (a key's class decides what a menu or prompt does with it).
constexpr int class_function = 0;
constexpr int class_printable = 2;
constexpr int class_number = 3;  // a character that can start a number
constexpr int class_enter = 4;
constexpr int class_editing = 8;
constexpr int class_escape = 16;
constexpr int class_control = 32;
constexpr int class_alt = 64;
constexpr int class_null = 128;
constexpr int class_unlisted = -1;  // not a key of ours: beep and skip it

// Ordinary codes the dialogues test for.
constexpr int code_backspace = 8;
constexpr int code_tab = 9;
constexpr int code_enter = 13;
constexpr int code_escape = 27;
constexpr int code_delete_char = 127;

// Scan codes of the extended keys.
constexpr int scan_shift_tab = 15;
constexpr int scan_f1 = 59;
constexpr int scan_f2 = 60;
constexpr int scan_f5 = 63;
constexpr int scan_f10 = 68;
constexpr int scan_home = 71;
constexpr int scan_up = 72;
constexpr int scan_page_up = 73;
constexpr int scan_grey_minus = 74;
constexpr int scan_left = 75;
constexpr int scan_centre = 76;
constexpr int scan_right = 77;
constexpr int scan_grey_plus = 78;
constexpr int scan_end = 79;
constexpr int scan_down = 80;
constexpr int scan_page_down = 81;
constexpr int scan_insert = 82;
constexpr int scan_delete = 83;
constexpr int scan_shift_f1 = 84;   // .. 93
constexpr int scan_ctrl_f1 = 94;    // .. 103
constexpr int scan_alt_f1 = 104;    // .. 113
constexpr int scan_ctrl_left = 115;
constexpr int scan_ctrl_right = 116;
constexpr int scan_ctrl_end = 117;
constexpr int scan_ctrl_page_down = 118;
constexpr int scan_ctrl_home = 119;
constexpr int scan_alt_1 = 120;     // .. Alt-0 129, Alt-minus 130, Alt-equals 131
constexpr int scan_ctrl_page_up = 132;
constexpr int scan_f11 = 133;
constexpr int scan_f12 = 134;
constexpr int scan_shift_f11 = 135;
constexpr int scan_shift_f12 = 136;
constexpr int scan_ctrl_f11 = 137;
constexpr int scan_ctrl_f12 = 138;
constexpr int scan_alt_f11 = 139;
constexpr int scan_alt_f12 = 140;

// The class of a key, or class_unlisted for a key the dialogues do not know.
int classify_key(KeyCode key);

// The scan code of Alt with a letter (either case), a digit of the top row,
// "-" or "="; 0 when the character has no Alt scan code.
int alt_scan_code(int ch);

}  // namespace flowdesk
