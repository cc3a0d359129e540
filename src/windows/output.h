// Text into a window: at its cursor (WPUTS), at a position (WPUTAT), or as
// records written to the window's number as an output channel, whose first
// character is carriage control: blank (or anything else) starts a new
// line, "0" leaves an empty line first, "+" goes back to column 0 of the
// same line.  Nothing is emitted after a text, so a read that follows
// echoes on the same line.  Scrolling and wrapping follow the window flags.
#pragma once

#include <string_view>

namespace flowdesk {

struct WindowDef;

int WPUTS(int win, std::string_view text);
// attr -1: the window's attribute.
int WPUTAT(int win, int row, int col, std::string_view text, int attr = -1);
int WSCROLL(int win, int n);
// One record to the window's channel.
int write_record(int IWIN, std::string_view record);

// The line rules for one character or one new line at the window cursor;
// false when the rest of the text has to be dropped.
bool window_put_char(WindowDef& w, unsigned char ch);
bool window_new_line(WindowDef& w);

}  // namespace flowdesk
