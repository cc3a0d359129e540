// MESSAGE puts line k on text row k and its button on the second row from
// the bottom, so a box of h text rows has room for h - 3 lines of W
// characters, W being the frame width less two.
#include "windows/long_message.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "windows/message.h"
#include "windows/window.h"

namespace flowdesk {

std::vector<std::string> break_lines(std::string_view text, std::size_t width, std::size_t max_lines) {
  std::vector<std::string> lines;
  width = std::max<std::size_t>(width, 4);
  max_lines = std::max<std::size_t>(max_lines, 1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty()) {
    if (lines.size() + 1 == max_lines && text.size() > width) {
      lines.emplace_back(std::string(text.substr(0, width - 3)) + "...");
      break;
    }
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

void message_wrapped(std::string_view text, int IWIN) {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0, flags = 0, attr = 0;
  WGETDEF(IWIN, row1, col1, row2, col2, flags, attr);
  const int W = col2 - col1 - 2;
  const int rows = row2 - row1 - 1 - 3;
  // A refusal longer than the box is shown whole, a box after a box, each
  // waiting for its "[ Ok ]": a reason cut off at "..." is no reason.
  const std::vector<std::string> lines =
      break_lines(text, static_cast<std::size_t>(std::max(W, 4)), SIZE_MAX);
  const std::size_t per_box = static_cast<std::size_t>(std::max(rows, 1));
  std::size_t first = 0;
  do {
    const std::size_t end = std::min(lines.size(), first + per_box);
    const std::vector<std::string_view> views(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                              lines.begin() + static_cast<std::ptrdiff_t>(end));
    MESSAGE(views, static_cast<int>(views.size()), true, IWIN);
    first = end;
  } while (first < lines.size());
}

}  // namespace flowdesk
