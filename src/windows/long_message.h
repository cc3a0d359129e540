// A message of any length in a message box: the text is broken at blanks
// into lines that fit the window (a word wider than the box is split) and
// shown with MESSAGE, waiting; a text longer than fits above the "[ Ok ]"
// button goes on in the next box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flowdesk {

// The lines of `text` at most `width` characters long, at most `max_lines`
// of them (the last one ends in "..." when the text did not fit).
std::vector<std::string> break_lines(std::string_view text, std::size_t width, std::size_t max_lines);

void message_wrapped(std::string_view text, int IWIN);

}  // namespace flowdesk
