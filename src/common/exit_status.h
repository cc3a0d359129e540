// The program's exit statuses, in one list: the batch run, --show and
// --check, the interactive program and the end by a signal all return one
// of these, and --help, the README and the manual page describe this list.
#pragma once

namespace flowdesk {

enum ExitStatus {
  exit_ok = 0,        // converged; --show; --check without faults; Exit
  exit_error = 1,     // an input or file error, a refused start
  exit_usage = 2,     // the command line cannot be run as given
  exit_limit = 3,     // the iteration limit was reached
  exit_diverged = 4,  // the calculation diverged
};

// Stopped by a signal: the shells' convention, 128 + its number (130
// Ctrl-C, 143 SIGTERM, 129 SIGHUP), so a script can tell a stop from a
// failure.
constexpr int exit_signal(int sig) { return 128 + sig; }

}  // namespace flowdesk
