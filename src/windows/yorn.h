// YORN: a question box with a row of buttons, chosen with the cursor keys
// and Enter or by the first character of a button's text.
#pragma once

#include <span>
#include <string_view>

namespace flowdesk {

// TEXT holds (at least) N lines, BUTTONS (at least) NB texts; CHOICE
// receives the number (from 1) of the chosen button.
void YORN(std::span<const std::string_view> TEXT, int N, std::span<const std::string_view> BUTTONS, int NB,
          int& CHOICE, int IWIN);

}  // namespace flowdesk
