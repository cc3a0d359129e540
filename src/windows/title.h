// Window titles and the background: SETITLE makes the bracketed title bar
// that fills a window's whole top edge, TITLE and UNTITLE attach or remove a
// title, RESETBKG shades the full-screen background window.
#pragma once

#include <string_view>

namespace flowdesk {

constexpr unsigned char shade_character = 176;  // light shade

void SETITLE(int IWIN, std::string_view CAPTION);
void TITLE(int IWIN, std::string_view TEXT, int EDGE, int POSITION, int ATTR);
void UNTITLE(int IWIN);
void RESETBKG(int IBACK, int IWIN);

}  // namespace flowdesk
