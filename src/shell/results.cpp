// The results box: the comparison of a finished run with theory, shown in
// the calculation window after the run and again from the View menu.  It is
// taken when the run ends, so later plot settings cannot change it; a reset
// of the problem (NEWRUN) makes it stale, and then it is not offered.
#include <optional>
#include <string>

#include "common/errors.h"
#include "problem/theory.h"
#include "shell/shell.h"
#include "solver/store.h"
#include "windows/toolkit.h"

namespace flowdesk {

namespace {

struct Remembered {
  TheoryComparison theory;
  bool provisional = false;
  std::string outcome;
};
std::optional<Remembered> last;

}  // namespace

void remember_results(bool provisional, const std::string& outcome) {
  try {
    last = Remembered{compare_with_theory(), provisional, outcome};
  } catch (const NumericError& e) {
    last.reset();
    show_long_message(std::string("The comparison with theory was not made: ") + e.what());
  }
}

bool results_provisional() { return last && last->provisional; }

void show_results() {
  if (NEWRUN || !last) {
    show_message({"No results available yet-start calculations first."});
    return;
  }
  ScreenBuffer saved;
  SCRSAVE(saved);
  SETITLE(IWCALC, last->provisional ? "Results against theory (provisional)"
                                    : "Results against theory");
  WCLEAR(IWCALC);
  write_record(IWCALC, " " + last->outcome + ".");
  write_record(IWCALC, "");
  for (const std::string& line : results_lines(last->theory, last->provisional))
    write_record(IWCALC, " " + line);
  PAUSEW(IWCALC);
  SETITLE(IWCALC, "Calculating... ESC for main menu");
  SCRREST(saved);
}

}  // namespace flowdesk
