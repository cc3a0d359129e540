// The program is started directly, without a command interpreter, so the
// argument (a report file name the user chose) cannot turn into a command.
// The terminal is left while it runs: the viewer gets the user's screen and
// keyboard, and FLOWDESK redraws everything once it ends -- which also wipes
// whatever the program said on its way out, so a failure is told in a box.
#include "windows/exec.h"

#include <sstream>
#include <string>
#include <vector>

#include "common/escape.h"
#include "common/text.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "windows/long_message.h"

namespace flowdesk {

namespace {

// Broken at blanks to fit the box: names can be long.
void say(const std::string& text, int IMSGWIN) { message_wrapped(text, IMSGWIN); }

// The command interpreter the program would be run under: COMSPEC, else
// SHELL, else /bin/sh.  It must exist, as the message order promises, even
// though the program itself is started directly.
std::string command_interpreter() {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    const std::string v = GETENV(name);
    if (!v.empty()) return v;
  }
  return "/bin/sh";
}

}  // namespace

void EXEC(std::string_view PROGRAM, std::string_view ARGS, int IMSGWIN) {
  CURSOFF();
  if (const std::string interpreter = command_interpreter(); PATHFIND(interpreter).empty()) {
    say("Command interpreter [" + escape_name(interpreter) + "] not found. Execution impossible.", IMSGWIN);
    return;
  }
  std::vector<std::string> argv;
  std::istringstream words{std::string(PROGRAM)};
  for (std::string w; words >> w;) argv.push_back(w);
  if (argv.empty() || PATHFIND(argv[0]).empty()) {
    say("Program [" + escape_name(rtrim(PROGRAM)) + "] not found. Execution impossible.", IMSGWIN);
    return;
  }
  // A name that starts with "-" would reach the program as its options,
  // one that starts with "+" as a viewer's command ("+G": go to the end),
  // and viewers differ in what else they take; "./name" is the same file
  // and can only be a name, so every relative name goes that way.
  const std::string file(rtrim(ARGS));
  argv.push_back(file.empty() || file.starts_with('/') ? file : "./" + file);
  CURSON();
  const bool on_terminal = terminal_is_open();
  if (on_terminal) terminal_leave();
  std::string error;
  const int status = run_program(argv, error);
  if (on_terminal) terminal_return();
  CURSOFF();
  // What the program said about it went with its screen; say that it failed.
  if (status < 0) say(escape_name(error), IMSGWIN);
  if (status > 0)
    say("Program [" + escape_name(argv[0]) + "] failed on [" + escape_name(file) + "] (exit status " +
            std::to_string(status) + ").",
        IMSGWIN);
}

}  // namespace flowdesk
