// Line input at a window cursor: INPUTCHR fills a fixed-length text key by
// key, READCHAR asks for one in a popup, and read_line is the line input of
// the value prompts (echo, Backspace, Enter ends the line).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/text.h"

namespace flowdesk {

// STRING's length is the most that can be typed; ESC tells whether the
// input was abandoned with Escape (STRING then blank).
void INPUTCHR(int IWIN, std::span<char> STRING, bool& ESC);
template <std::size_t N>
void INPUTCHR(int IWIN, Text<N>& STRING, bool& ESC) {
  INPUTCHR(IWIN, std::span<char>(STRING.c, N), ESC);
}

void READCHAR(std::string_view PROMPT, std::span<char> ANSWER, int IWIN);
template <std::size_t N>
void READCHAR(std::string_view PROMPT, Text<N>& ANSWER, int IWIN) {
  READCHAR(PROMPT, std::span<char>(ANSWER.c, N), IWIN);
}

// One line typed at the window cursor, echoed there, at most to the right
// edge of the text area.  False for a failed read: the user pressed Escape
// (the echo is erased and line left empty).
bool read_line(int IWIN, std::string& line);

}  // namespace flowdesk
