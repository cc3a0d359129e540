// EXEC: run another program (the report viewer) and wait for it, with a
// message box when it cannot be found.
#pragma once

#include <string_view>

namespace flowdesk {

// PROGRAM may carry options after its name ("less -R"); ARGS, a file name,
// is handed to it as one argument, as data, and never as an option or a
// viewer's command (a relative name goes as "./name": "./-R", "./+G").  A program that ends with a status
// other than 0 is reported in a message box.  The text screen is given back to the terminal
// while the program runs and drawn again afterwards; the caller repaints
// its windows.
void EXEC(std::string_view PROGRAM, std::string_view ARGS, int IMSGWIN);

}  // namespace flowdesk
