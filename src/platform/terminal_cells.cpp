// Code page 437 in Unicode, and the PC colours in terminal colour numbers:
// the PC numbers its colours blue 1, green 2, red 4, the terminal red 1,
// green 2, blue 4, so the two low-order and high-order bits trade places.
#include "platform/terminal_cells.h"

#include <string_view>

namespace flowdesk {

namespace {

constexpr std::u32string_view low_glyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view high_glyphs =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(low_glyphs.size() == 32 && high_glyphs.size() == 128);

constexpr int pc_to_terminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

char32_t cp437_to_unicode(unsigned char ch) {
  if (ch == 0) return U' ';
  if (ch < 32) return low_glyphs[ch];
  if (ch == 127) return U'⌂';
  if (ch < 127) return ch;
  return high_glyphs[static_cast<std::size_t>(ch - 128)];
}

char ascii_stand_in(unsigned char ch) {
  if (ch >= 32 && ch < 127) return static_cast<char>(ch);
  if (ch == 179 || ch == 186) return '|';
  if (ch == 196 || ch == 205) return '-';
  if (ch >= 176 && ch <= 178) return ch == 176 ? ':' : '#';
  if (ch >= 179 && ch <= 218) return '+';
  if (ch == 219) return '#';
  return ' ';
}

CellStyle style_of_attribute(int attr, int colours) {
  const int fg = attr & 7;
  const int bg = (attr >> 4) & 7;
  const bool intense = (attr & 8) != 0;
  CellStyle style;
  style.blink = (attr & 128) != 0;
  if (colours >= 16) {
    style.fg = pc_to_terminal[fg] + (intense ? 8 : 0);
    style.bg = pc_to_terminal[bg];
  } else if (colours >= 8) {
    style.fg = pc_to_terminal[fg];
    style.bg = pc_to_terminal[bg];
    style.bold = intense;
  } else {
    style.fg = -1;
    style.bg = -1;
    style.bold = intense;
    style.reverse = bg > fg;
  }
  return style;
}

}  // namespace flowdesk
