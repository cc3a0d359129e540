// MENU: a framed menu window sized to its items, with a title bar, each
// item's help text shown while it is highlighted, and hot keys.
#pragma once

#include <span>
#include <string_view>

namespace flowdesk {

// ITEMS, HELPS and VALUES hold (at least) N entries.  HELPLINE true shows
// the help texts at screen row 22, column 3; false on the window's bottom
// frame line.  The menu window stays on the screen.
void MENU(std::string_view CAPTION, std::span<const std::string_view> ITEMS,
          std::span<const std::string_view> HELPS, std::span<const int> VALUES, int N, int& CHOICE,
          bool HELPLINE, int IWIN);

}  // namespace flowdesk
