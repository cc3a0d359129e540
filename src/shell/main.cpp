// FLOWDESK's entry point: the interactive program by default, or a batch run
// of one calculation with --batch.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/escape.h"
#include "platform/fpenv.h"
#include "platform/plot.h"
#include "platform/standard_streams.h"
#include "shell/batch.h"
#include "shell/caseinfo.h"
#include "shell/help.h"
#include "shell/shell.h"
#include "shell/version.h"

namespace {

using flowdesk::BatchOptions;

void usage(std::FILE* out) {
  std::fprintf(out,
               "Usage: flowdesk [--dir DIR] [--plot-dir DIR] [--set NAME=VALUE ...]\n"
               "       flowdesk --batch [--dir DIR] [--restart FILE] [--plots DIR]\n"
               "                       [--export DIR] [--summary FILE]\n"
               "                       [--precision single|double] [--scheme hybrid|central]\n"
               "                       [--set NAME=VALUE ...]\n"
               "       flowdesk --batch --refine[=N] [--scheme hybrid|central] [--dir DIR]\n"
               "                       [--plots DIR] [--summary FILE] [--set NAME=VALUE ...]\n"
               "       flowdesk --show|--check [--dir DIR] [--set NAME=VALUE ...]\n"
               "\n"
               "Interactive teaching program for two-dimensional laminar flow: a\n"
               "power-law fluid entering a tube, solved by a pressure-correction\n"
               "finite-volume method and compared with the fully developed solution.\n"
               "Reads PROB.INP from the current directory; one run at a time works\n"
               "in a case folder (a second one is refused).\n"
               "\n"
               "  --plot-dir DIR   also write every plot shown into DIR as SVG and PNG\n"
               "                   for a report (white page, 2200 px PNG), numbered on after\n"
               "                   the highest plot-NNN already there; nothing is replaced\n"
               "                   (plot-001.svg, plot-001.png, ...; or set FLOWDESK_PLOT_DIR)\n"
               "  --batch          solve once without the menus: the calculation\n"
               "                   window's lines go to standard output, messages\n"
               "                   to standard error\n"
               "  --dir DIR        run in DIR (where PROB.INP is; files are written there)\n"
               "  --restart FILE   first read the flow-field FILE and continue it\n"
               "  --plots DIR      after the run, write every plot as SVG and PNG into DIR\n"
               "                   (with residuals, profiles-analytic, centreline and\n"
               "                   pressure-axis: the figures against theory)\n"
               "                   (vectors, streamlines, contours-U ... -VIS, the colour\n"
               "                   maps map-U, map-P, map-VIS, profiles-U)\n"
               "  --export DIR     after the run, write the whole field into DIR for\n"
               "                   ParaView (field.vtr; a time-marching run writes\n"
               "                   field_NNNN.vtr for every step and field.pvd) and\n"
               "                   as a table (field.csv)\n"
               "  --summary FILE   after the run, write its outcome, last residuals, the\n"
               "                   comparison with theory and the --set values to FILE\n"
               "                   as one JSON object\n"
               "  --precision P    single (the default, the interactive program's\n"
               "                   arithmetic, at most 48 x 48 nodes) or double:\n"
               "                   the same solver in double precision on grids of\n"
               "                   up to 400 x 400 nodes; its summary says\n"
               "                   \"precision\": \"double\"; its flow field records\n"
               "                   precision and size, and --restart takes only such\n"
               "                   a file of the same grid (not with --plots or --export)\n"
               "  --scheme S       convection of a double-precision run or a grid study:\n"
               "                   hybrid (a run's default, as in single precision) or\n"
               "                   central (central differences by deferred correction;\n"
               "                   the default of --refine)\n"
               "  --set NAME=VALUE use VALUE for the PROB.INP value NAME (POWN=0.5,\n"
               "                   NI=30; repeatable), with the same checks as the\n"
               "                   file; PROB.INP itself is not changed.  Applies to\n"
               "                   the start-up read (a later Reset Problem reads the\n"
               "                   file as it is).  RE=VALUE sets CONSK so that the\n"
               "                   Reynolds number is VALUE with the other values\n"
               "  --refine[=N]     with --batch, a grid study instead of one run: the case\n"
               "                   on its own grid and N-1 finer ones (default N = 3), every\n"
               "                   cell split in two both ways each time (48 x 26, 94 x 50,\n"
               "                   186 x 98), in double precision, each started from the one\n"
               "                   before, at URFU = URFV = 0.9, URFP = 1, SORMAX = 1E-4; prints\n"
               "                   per grid the entry length, -dP/dx and centre-line velocity,\n"
               "                   then their observed order, extrapolated value and GCI\n"
               "                   (how far the finest grid may be from the grid-free answer),\n"
               "                   and writes REFINE.CSV; N up to a finest grid of 400 x 400\n"
               "  --show           print the case after the overrides, one value a line\n"
               "                   (name, value, unit, meaning), and exit\n"
               "  --check          check PROB.INP, the overrides and the grid without\n"
               "                   solving; print every fault; exit 0 (none) or 1\n"
               "  --help, -h       show this text\n"
               "  --version        show the version\n"
               "\n"
               "Exit status of --batch: 0 converged, 3 iteration limit reached,\n"
               "4 the calculation diverged, 1 an input or file error (also when a\n"
               "report, result or flow-field file could not be written, standard\n"
               "output could not be written, or another run works in the case\n"
               "folder), 2 a usage error (an unknown option, an option's value\n"
               "missing or empty, an option that does not go with the others, such\n"
               "as --summary without --batch, or a --set name PROB.INP does not\n"
               "have: the closest names are shown), 128 + the signal when stopped:\n"
               "130 Ctrl-C, 143 a kill (SIGTERM), 129 a closed terminal (SIGHUP);\n"
               "the run ends after the iteration in progress, with the report\n"
               "closed.  When the reader of standard output goes away (| head), the\n"
               "run goes on and writes all its files; the failure is reported and\n"
               "the status is 1.\n"
               "\n"
               "Plots are shown in the terminal: as images where it takes kitty, sixel\n"
               "or iTerm graphics, else in character cells, ASCII only in a non-UTF-8\n"
               "locale and in no more colours than the terminal has\n"
               "(FLOWDESK_PLOT_MODE=symbols|sixel|kitty|iterm chooses).  The terminal\n"
               "must be able to move the cursor (TERM=dumb is refused).\n"
               "\n"
               "The full help (getting started, the menus, every PROB.INP value, the\n"
               "results) is the main menu's Help, and the text file\n");
  const std::string help = flowdesk::help_file();
  std::fprintf(out, "  %s\n", help.empty() ? "(not found: this program's help text is missing)" : help.c_str());
  std::fprintf(out, "The manual page: man flowdesk.\n");
}

// --refine (three grids) or --refine=N, N a whole number of at least 2;
// whether the finest grid fits is known only once the case is read.
std::string parse_refine(std::string_view arg, int& count) {
  if (arg == "--refine") {
    count = 3;
    return "";
  }
  const std::string_view n = arg.substr(std::string_view("--refine=").size());
  int value = 0;
  bool digits = !n.empty() && n.size() <= 3;
  for (char c : n) {
    digits = digits && c >= '0' && c <= '9';
    if (digits) value = 10 * value + (c - '0');
  }
  if (!digits || value < 2)
    return "--refine=N needs a number of grids, 2 or more (3 give an observed order); found '" +
           flowdesk::escape_name(n) + "'";
  count = value;
  return "";
}

int usage_error(const std::string& text) {
  std::fprintf(stderr, "flowdesk: %s\nTry 'flowdesk --help'.\n", text.c_str());
  return flowdesk::batch_usage;
}

}  // namespace

// Everything but the check of standard output at the end.
int run(int argc, char** argv) {
  flowdesk::set_underflow_to_zero();
  // A file-size limit must make a save fail with a message, not kill the
  // program with the user's calculation in it.
  std::signal(SIGXFSZ, SIG_IGN);
  bool batch = false, show = false, check = false;
  BatchOptions options;
  std::string plot_dir;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    // An empty name is never what the user meant: "--restart $FILE" with
    // FILE unset would otherwise start a new run over the old report.
    auto value = [&](std::string& into) {
      if (k + 1 >= argc || argv[k + 1][0] == '\0') return false;
      into = argv[++k];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("flowdesk %s\n", flowdesk::version);
      return 0;
    } else if (arg == "--batch") {
      batch = true;
    } else if (arg == "--dir") {
      if (!value(options.dir)) return usage_error("--dir needs a directory (not an empty name)");
    } else if (arg == "--restart") {
      if (!value(options.restart)) return usage_error("--restart needs a flow-field file (not an empty name)");
    } else if (arg == "--plots") {
      if (!value(options.plots)) return usage_error("--plots needs a directory (not an empty name)");
    } else if (arg == "--export") {
      if (!value(options.exports)) return usage_error("--export needs a directory (not an empty name)");
    } else if (arg == "--set") {
      std::string text;
      flowdesk::Override o;
      if (!value(text)) return usage_error("--set needs NAME=VALUE");
      if (const std::string e = flowdesk::parse_override(text, o); !e.empty()) return usage_error(e);
      options.overrides.push_back(o);
    } else if (arg == "--precision") {
      std::string p;
      if (!value(p) || (p != "single" && p != "double"))
        return usage_error("--precision needs single or double");
      options.double_precision = p == "double";
    } else if (arg == "--scheme") {
      std::string p;
      if (!value(p) || (p != "hybrid" && p != "central"))
        return usage_error("--scheme needs hybrid or central");
      options.central = p == "central";
      options.scheme_given = true;
    } else if (arg == "--show") {
      show = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--summary") {
      if (!value(options.summary)) return usage_error("--summary needs a file name (not an empty name)");
    } else if (arg == "--refine" || arg.starts_with("--refine=")) {
      if (const std::string e = parse_refine(arg, options.refine); !e.empty()) return usage_error(e);
    } else if (arg == "--plot-dir") {
      if (!value(plot_dir)) return usage_error("--plot-dir needs a directory (not an empty name)");
    } else {
      return usage_error("unknown option '" + std::string(arg) + "'");
    }
  }
  if (const std::string e = flowdesk::conflicting_overrides(options.overrides); !e.empty())
    return usage_error(e);
  if (show || check) {
    if (show && check) return usage_error("--show and --check go one at a time");
    if (batch) return usage_error("--show and --check do not solve; leave out --batch");
    if (!options.restart.empty() || !options.plots.empty() || !options.exports.empty() ||
        !options.summary.empty() || !plot_dir.empty() || options.refine > 0)
      return usage_error("--show and --check take only --dir and --set");
    if (!flowdesk::enter_case_dir(options.dir)) return flowdesk::batch_file_error;
    return show ? flowdesk::show_case(options.overrides) : flowdesk::check_case(options.overrides);
  }
  if ((options.double_precision || options.scheme_given) && !batch)
    return usage_error("--precision and --scheme go with --batch");
  if (options.scheme_given && !options.double_precision && options.refine == 0)
    return usage_error("--scheme goes with --precision double or --refine (single precision is always hybrid)");
  if (options.double_precision && options.refine == 0 &&
      (!options.plots.empty() || !options.exports.empty()))
    return usage_error("--plots and --export are not made for a double-precision run");
  if (!batch) {
    if (!options.restart.empty() || !options.plots.empty() || !options.exports.empty() ||
        !options.summary.empty() || options.refine > 0)
      return usage_error("--restart, --plots, --export, --summary and --refine go with --batch");
    // The case folder first, so that PROB.INP, the lock and a relative
    // --plot-dir are all taken there, as in a batch run.
    if (!flowdesk::enter_case_dir(options.dir)) return flowdesk::batch_file_error;
    if (!plot_dir.empty()) flowdesk::set_plot_save_dir(plot_dir);
    return flowdesk::MAIN(options.overrides);
  }
  // Every grid of a study starts from the one before, not from a saved
  // field, and a study has no single field to export.
  if (options.refine > 0 && (!options.restart.empty() || !options.exports.empty()))
    return usage_error("--refine solves its own grids: leave out --restart and --export");
  // A batch run shows no plot, so --plot-dir would silently save nothing.
  if (!plot_dir.empty()) return usage_error("--plot-dir goes with the interactive program; --batch takes --plots");
  return flowdesk::run_batch(options);
}

int main(int argc, char** argv) {
  flowdesk::open_missing_standard_streams();
  const int status = run(argc, argv);
  // Lines that did not arrive (a full disk, a closed pipe) make a finished
  // run a failed one; a stopped or diverged run keeps its own status.
  if (!flowdesk::stdout_finish() &&
      (status == flowdesk::batch_converged || status == flowdesk::batch_limit))
    return flowdesk::batch_file_error;
  return status;
}
