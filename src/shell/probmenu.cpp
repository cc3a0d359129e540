// The Problem menu: start again from PROB.INP (after editing it, or as it
// is), change the solution parameters of the running case, look at the
// sketch, or change the physics (written into PROB.INP, then a reset).  The
// parameters take effect at the next iteration and are not written back to
// the file: the next reset replaces them.
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "graphics/sumdata.h"
#include "problem/input.h"
#include "problem/probfile.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include "shell/unsaved.h"
#include "solver/store.h"
#include "windows/editfile.h"
#include "windows/toolkit.h"

namespace flowdesk {

namespace {

// The grid-size refusal of a read that is not stored.
void refuse_grid(const ProbRead& r) {
  const std::vector<std::string> lines =
      grid_size_message(r.values.NI, r.values.NJ, grid_limit_note(r), false);
  const std::string_view text[] = {lines[0], lines[1], lines[2]};
  MESSAGE(text, 3, true, IWMSG);
}

// PROB.INP is read and checked before anything of the case changes, so a
// refused file -- a faulty value, or a grid beyond the store's 48 x 48 --
// leaves the case and the calculation the user had, and no command of the
// menu ever meets a grid the store cannot hold.
void reset_problem() {
  const int old_ni = NI, old_nj = NJ;
  try {
    const ProbRead r = read_problem();
    if (beyond_grid_limit(r)) {
      refuse_grid(r);
      return;
    }
    store_problem(r);
  } catch (const InputError& e) {
    show_long_message(e.what());
    return;
  }
  NITER = 0;
  TIME = 0.0f;
  NEWRUN = true;
  note_nothing_unsaved();
  // A plot window set for another grid would lie outside this one and every
  // plot would come out empty: start again from the whole interior.
  if (NI != old_ni || NJ != old_nj) set_plot_window();
}

// PROB.INP as the editor holds it (lines without trailing blanks, line
// ends ignored), or nothing when the editor cannot take it.
std::optional<std::vector<std::string>> problem_text() {
  try {
    std::vector<std::string> lines = read_editor_file("PROB.INP").lines;
    for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
    return lines;
  } catch (const std::runtime_error&) {  // FileError, InputError
    return std::nullopt;
  }
}

bool ask(std::string_view question) {
  bool YES = false, NO = false;
  write_record(IWINP, "");
  YORNT(YES, NO, question, IWINP);
  return YES;
}

void solution_params() {
  RESETBKG(IWBACK, IWINP);
  MESSAGET("Alter Solution Parameters ... ", IWINP);
  if (ask("Change Relaxation Parameters ? ")) {
    ADEFLT(URFU, 1.0E-6f, 10.0f, "URFU : ", IWINP);
    ADEFLT(URFV, 1.0E-6f, 10.0f, "URFV : ", IWINP);
    ADEFLT(URFP, 1.0E-6f, 10.0f, "URFP : ", IWINP);
    ADEFLT(URFT, 1.0E-6f, 10.0f, "URFT : ", IWINP);
  }
  // The problem file's own bounds: its shipped 30 sweeps of the pressure
  // correction must be a value the prompt can keep.
  if (ask("Change number of TDMA sweeps ? ")) {
    IDEFLT(LITERU, 1, most_sweeps, "LITERU : ", IWINP);
    IDEFLT(LITERV, 1, most_sweeps, "LITERV : ", IWINP);
    IDEFLT(LITERP, 1, most_sweeps, "LITERP : ", IWINP);
    IDEFLT(LITERT, 1, most_sweeps, "LITERT : ", IWINP);
  }
  if (ask("Select dependent variables ? ")) {
    LDEFLT(INCALU, "INCALU : ", IWINP);
    LDEFLT(INCALV, "INCALV : ", IWINP);
    LDEFLT(INCALP, "INCALP : ", IWINP);
    LDEFLT(INCALT, "INCALT : ", IWINP);
    LDEFLT(INPRO, "INPRO  : ", IWINP);
  }
  // The interior of the grid as it is now: right after a reset that changed
  // NI or NJ the geometry, and NIM1 and NJM1 with it, is still the old one,
  // and a node outside the new grid would leave the pressure level floating.
  const int last_I = NI - 1, last_J = NJ - 1;
  if (ask("Alter Fixed Pressure Location ? ")) {
    IDEFLT(IPREF, 2, last_I, "IPREF : ", IWINP);
    IDEFLT(JPREF, 2, last_J, "JPREF : ", IWINP);
  }
  if (ask("Alter Monitoring Location ? ")) {
    IDEFLT(IMON, 2, last_I, "IMON : ", IWINP);
    IDEFLT(JMON, 2, last_J, "JMON : ", IWINP);
  }
  if (ask("Alter Maximum Iterations Number ? ")) IDEFLT(MAXIT, 0, 100000, "MAXIT : ", IWINP);
  if (ask("Alter Maximum Source Residuals ? ")) ADEFLT(SORMAX, 0.0f, 1.0E6f, "SORMAX : ", IWINP);
  if (ask("Iteration print index ? ")) IDEFLT(NITPRI, 1, 1000, "NITPRI : ", IWINP);
  if (ask("Time print index ? ")) IDEFLT(NSTPRI, 1, 1000, "NSTPRI : ", IWINP);
}

// Both ways of starting again throw away a calculation under way, so the
// user is asked first (before the editor opens).
void restart() {
  if (NEWRUN || confirm_discard()) reset_problem();
}

// An edit abandoned with Escape, or saved with nothing changed, leaves the
// problem as it was: the calculation is kept instead of being thrown away
// for a file that says the same.
void edit_and_restart() {
  if (!NEWRUN && !confirm_discard()) return;
  const auto before = problem_text();
  EDITFILE("PROB.INP", IWEDIT, IWMSG);
  const auto after = problem_text();
  if (before && after && *before == *after) return;
  reset_problem();
}

// The physics dialogue changes PROB.INP itself, so the case starts again
// from the file as Reset Problem does; the user is asked first.
void physics() {
  if (NEWRUN || confirm_discard()) {
    if (PHYSICS()) reset_problem();
  }
}

constexpr ShellMenuRow prob_rows[] = {
    {" Reset Problem    ", "Restart problem with parameters from input file        ", then_stay<restart>},
    {" Alter Problem    ", "Edit input file and restart problem with new parameters", then_stay<edit_and_restart>},
    {" Solution Params  ", "Change solution parameters without resetting problem   ", then_stay<solution_params>},
    {" View Summary     ", "View graphical sketch of problem on screen             ", then_stay<SUMDATA>},
    {" Physics          ", "Change n, K, density, inlet velocity, tube and grid    ", then_stay<physics>},
    {" Main Menu        ", "Return to main menu                                    ", leave_menu},
};

}  // namespace

void PROBMENU() {
  ScreenBuffer entry;
  SCRSAVE(entry);
  for (;;) {
    SCRREST(entry);
    if (MENU("Problem Menu", prob_rows, true, IWSUB).action() == MenuNext::leave) return;
  }
}

}  // namespace flowdesk
