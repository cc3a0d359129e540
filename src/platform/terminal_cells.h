// How a cell of the text screen looks on a terminal: the Unicode character
// of its code-page-437 byte, and the terminal colours of its attribute byte
// for a terminal with 16, 8 or no colours.  Pure functions, so the mapping
// is tested without a terminal.
#pragma once

namespace flowdesk {

// The Unicode character shown for a code-page-437 byte (0 shows as blank).
char32_t cp437_to_unicode(unsigned char ch);
// A plain-ASCII stand-in for terminals without Unicode (frames become
// +, -, |, shades become # and :).
char ascii_stand_in(unsigned char ch);

struct CellStyle {
  int fg = 7;  // terminal colour numbers (0 black, 1 red, 2 green, ...), -1 default
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// colours: 16 (bright colours 8-15 exist), 8 (intensity shown as bold) or 0
// (monochrome: intensity as bold, a background lighter than the text as
// reverse video).  Bit 7 is shown as the terminal's blink attribute.
CellStyle style_of_attribute(int attr, int colours);

}  // namespace flowdesk
