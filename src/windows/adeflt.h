// Prompts with defaults: a real (ADEFLT), an integer (IDEFLT) or a yes/no
// flag (LDEFLT) asked in a dialogue window, keeping the default on an empty
// or unreadable answer; YORNT insists on a yes or a no.
#pragma once

#include <string_view>

namespace flowdesk {

void ADEFLT(float& VALUE, float VMIN, float VMAX, std::string_view PROMPT, int IWIN);
void IDEFLT(int& IVALUE, int IMIN, int IMAX, std::string_view PROMPT, int IWIN);
void LDEFLT(bool& FLAG, std::string_view PROMPT, int IWIN);
void YORNT(bool& YES, bool& NO, std::string_view TEXT, int IWIN);

}  // namespace flowdesk
