// Title bars.  SETITLE centres the caption in a bar as wide as the top edge,
// starting at position INT((L - LEN)/2) of the bar, so an odd leftover puts
// the caption half a cell further left; the brackets sit in the bar's first
// and last cells.  A caption too long for that keeps the brackets: it starts
// right after "[" and is cut before "]".
#include "windows/title.h"

#include <string>

#include "common/attributes.h"
#include "windows/window.h"

namespace flowdesk {

void SETITLE(int IWIN, std::string_view CAPTION) {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0, flags = 0, attr = 0;
  WGETDEF(IWIN, row1, col1, row2, col2, flags, attr);
  const int L = col2 - col1 - 1;
  if (L < 2) return;
  std::string bar(static_cast<std::size_t>(L), ' ');
  const int LEN = static_cast<int>(CAPTION.size());
  int OFF = (L - LEN) / 2;
  std::string_view caption = CAPTION;
  if (OFF < 2) {
    OFF = 2;
    caption = caption.substr(0, static_cast<std::size_t>(L - 2));
  }
  bar.replace(static_cast<std::size_t>(OFF - 1), caption.size(), caption);
  bar.front() = '[';
  bar.back() = ']';
  TITLE(IWIN, bar, 0, 0, attr_title);
}

void TITLE(int IWIN, std::string_view TEXT, int EDGE, int POSITION, int ATTR) {
  WTITLE(IWIN, TEXT, EDGE, POSITION, ATTR);
}

void UNTITLE(int IWIN) { WTITLE(IWIN, " ", 0, 0, 0); }

void RESETBKG(int IBACK, int IWIN) {
  WCLEAR(IBACK);
  WFILL(IBACK, shade_character);
  if (IWIN != 0) WCLEAR(IWIN);
}

}  // namespace flowdesk
