// The editor's changes to one line.  A line is 80 characters of which the
// window shows the first 78: an insertion moves the rest of the line right
// and drops its 80th character, a deletion moves it left and pads with a
// blank, and only the cells from the cursor on are written again.
#include <algorithm>
#include <string>

#include "platform/screen.h"
#include "windows/editfile.h"
#include "windows/output.h"
#include "windows/window.h"

namespace flowdesk {

namespace {

constexpr int line_length = static_cast<int>(editor_line_length);

// From position `from` to the end of the line, then a carriage return, so
// the blanks at the end are written too and erase what stood there before.
std::string tail_with_return(const EditorLine& LINE, int from) {
  return std::string(LINE.c + from, LINE.c + line_length) + "\r";
}

}  // namespace

void PUSH_LINE(int IWIN, std::span<const EditorLine> TEXT, int CUR, int STEP, int LASTROW) {
  const std::string_view line = TEXT[static_cast<std::size_t>(CUR)].trimmed();
  if (STEP < 0) {
    WSCROLL(IWIN, -1);
    WPUTAT(IWIN, 0, 0, line);
  } else {
    WGOTO(IWIN, LASTROW, 0);
    WSCROLL(IWIN, +1);
    WPUTAT(IWIN, LASTROW, 0, line);
  }
}

void INSERT(int IWIN, std::span<EditorLine> TEXT, int CUR, char CH) {
  CURSOFF();
  int ROW = 0, COL = 0;
  WWHERE(IWIN, ROW, COL);
  EditorLine& LINE = TEXT[static_cast<std::size_t>(CUR)];
  if (COL >= 0 && COL < line_length) {
    std::copy_backward(LINE.c + COL, LINE.c + line_length - 1, LINE.c + line_length);
    LINE.c[COL] = CH;
    WPUTAT(IWIN, ROW, COL, std::string_view(LINE.c + COL, static_cast<std::size_t>(line_length - COL)));
    WGOTO(IWIN, ROW, COL + 1);
  }
  CURSON();
}

void DELETE(int IWIN, std::span<EditorLine> TEXT, int CUR, int MODE) {
  CURSOFF();
  int ROW = 0, COL = 0;
  WWHERE(IWIN, ROW, COL);
  EditorLine& LINE = TEXT[static_cast<std::size_t>(CUR)];
  const int T = static_cast<int>(LINE.trimmed().size());
  if (MODE == 0 && COL >= 0 && COL < line_length) {
    std::copy(LINE.c + COL + 1, LINE.c + line_length, LINE.c + COL);
    LINE.c[line_length - 1] = ' ';
    WPUTS(IWIN, tail_with_return(LINE, COL));
    WGOTO(IWIN, ROW, COL);
  } else if (MODE == 1 && COL > 0 && COL <= line_length) {
    if (COL < T) {
      std::copy(LINE.c + COL, LINE.c + line_length, LINE.c + COL - 1);
      LINE.c[line_length - 1] = ' ';
    } else {
      std::fill(LINE.c + COL - 1, LINE.c + line_length, ' ');
    }
    WGOTO(IWIN, ROW, COL - 1);
    WPUTS(IWIN, tail_with_return(LINE, COL - 1));
    WGOTO(IWIN, ROW, COL - 1);
  }
  CURSON();
}

}  // namespace flowdesk
