// Signal handling of the terminal back end.  The termination signals only
// leave their number for the program to act on; the fatal ones cannot wait,
// so their handler writes the prepared restore sequence, puts the shell's
// terminal modes back and raises the signal again with its default action
// (SA_RESETHAND), which ends the program as it would have ended without us.
#include "platform/terminal_signals.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace flowdesk::terminal_detail {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr std::size_t handled = std::size(stop_signals) + std::size(fatal_signals);

volatile std::sig_atomic_t pending = 0;
volatile std::sig_atomic_t terminal_ours = 0;
char restore_bytes[512];
std::size_t restore_length = 0;
struct termios shell_modes;
bool have_shell_modes = false;
struct sigaction previous[handled];
bool installed = false;

void restore_terminal_now() {
  const char* p = restore_bytes;
  std::size_t left = restore_length;
  while (left > 0) {
    ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (have_shell_modes) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &shell_modes);
}

extern "C" void on_stop_signal(int sig) { pending = sig; }

extern "C" void on_fatal_signal(int sig) {
  if (terminal_ours != 0) {
    terminal_ours = 0;
    restore_terminal_now();
  }
  std::raise(sig);  // blocked until we return, then taken with the default action
}

}  // namespace

void save_shell_modes() { have_shell_modes = ::tcgetattr(STDIN_FILENO, &shell_modes) == 0; }

void set_restore_sequence(std::string_view bytes) {
  restore_length = std::min(bytes.size(), sizeof restore_bytes);
  std::memcpy(restore_bytes, bytes.data(), restore_length);
}

void install_signal_handlers() {
  if (installed) return;
  std::size_t k = 0;
  for (int sig : stop_signals) {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read returns and looks at the flag
    sigaction(sig, &action, &previous[k++]);
  }
  for (int sig : fatal_signals) {
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);  // an unsigned constant in glibc
    sigaction(sig, &action, &previous[k++]);
  }
  installed = true;
  terminal_ours = 1;
}

void remove_signal_handlers() {
  terminal_ours = 0;
  if (!installed) return;
  std::size_t k = 0;
  for (int sig : stop_signals) sigaction(sig, &previous[k++], nullptr);
  for (int sig : fatal_signals) sigaction(sig, &previous[k++], nullptr);
  installed = false;
}

int pending_signal() { return pending; }

}  // namespace flowdesk::terminal_detail
