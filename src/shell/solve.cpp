// "Solve Prob" in the calculation window, and the hooks that connect the
// solver to the screen: records go to the window's channel, Escape is polled
// without waiting, the end-of-run save writes OUTFIL.  A termination signal
// that arrives during a run ends it like Escape (the iteration completes and
// the report is closed) and then ends the program.
#include <string>

#include "common/errors.h"
#include "files/flowfield.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "problem/tube.h"
#include "problem/usrout.h"
#include "shell/shell.h"
#include "solver/contro.h"
#include "solver/hooks.h"
#include "solver/store.h"
#include "windows/toolkit.h"

namespace flowdesk {

namespace {

bool window_escape() {
  bool flag = false;
  ESCHIT(flag);
  return flag;
}

}  // namespace

void install_interactive_hooks() {
  install_tube_problem();
  hooks.USROUT = USROUT;
  hooks.clear_calc_window = [] { WCLEAR(IWCALC); };
  hooks.calc_window_line = [](std::string_view record) { write_record(IWCALC, record); };
  hooks.escape_hit = window_escape;
  hooks.OUTFIELD = [] { OUTFIELD(); };
}

void solve_in_window() {
  const RunOutcome outcome = CONTRO();
  if (const int signal = terminal_signal_pending()) end_program(128 + signal);
  if (!outcome.problems.empty()) {
    for (const std::string& problem : outcome.problems) show_long_message(problem);
    return;
  }
  // A finished run leaves its last residuals in the window until the user
  // has read them; Escape returns at once, as the window's title promises.
  if (outcome.end == RunEnd::converged || outcome.end == RunEnd::limit) PAUSEW(IWCALC);
}

void show_message(std::initializer_list<std::string_view> lines) {
  std::vector<std::string_view> text(lines);
  MESSAGE(text, static_cast<int>(text.size()), true, IWMSG);
}

// IWMSG holds 58 characters a line and four lines above its button.
void show_long_message(std::string_view text) {
  constexpr std::size_t width = 56;
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < 4) {
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  std::vector<std::string_view> views(lines.begin(), lines.end());
  MESSAGE(views, static_cast<int>(views.size()), true, IWMSG);
}

}  // namespace flowdesk
