// FLOWDESK on a real terminal, through ncurses: the screen model shown in the
// top-left 80 x 25 cells of the terminal's alternate screen, keys read one at
// a time without echo and turned into PC keys, Escape acted on after 25 ms.
// Every way out gives the terminal back as the user had it: normal exit,
// exceptions, the termination signals and the fatal ones.
//
// Signals: SIGINT, SIGTERM and SIGHUP only set a flag in the handler.  A
// calculation sees it through ESCHIT, which then reports Escape, and the
// shell asks terminal_signal_pending() to finish up.  A wait for a key acts
// on it itself (outside the handler): it restores the terminal, calls the
// exit handler if one was set, and ends the program with 128 + the signal.
// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT and SIGQUIT restore the terminal
// with async-signal-safe calls only and are raised again with their default
// action; so does every other signal whose default ends the process
// (SIGUSR1, SIGALRM, SIGPIPE, the real-time signals, ...) unless it was
// ignored or handled before the terminal was opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flowdesk {

// Take over the terminal and show the screen model from now on.  Throws
// std::runtime_error with a message for the user when standard input or
// output is not a terminal or the terminal type is unknown.
void terminal_open();
// Give the terminal back (idempotent; runs by itself at exit).
void terminal_close();
bool terminal_is_open();

// The SIGINT, SIGTERM or SIGHUP that arrived since the start, 0 if none.
int terminal_signal_pending();
// Called (with the signal number) when a key wait ends the program for a
// signal, after the terminal is restored: the shell closes its files there.
void terminal_on_signal_exit(void (*handler)(int signal));
// What Escape on the "make the window larger" screen would lose (the
// shell's line about unsaved iterations; "" for nothing): when there is
// something, the screen shows it and a second Escape is needed to quit.
void terminal_on_small_escape(std::string (*work_lost)());

// For a plot shown in the terminal: the text screen is blanked and no longer
// drawn, raw output may be written, and keys are read as usual (drawing
// nothing).  terminal_resume() draws the text screen again in full.
void terminal_suspend();
void terminal_write_raw(std::string_view bytes);
void terminal_resume();

// For another program: leave curses mode entirely (the user's screen and
// terminal modes); terminal_return() takes the terminal over again and
// redraws.  A key read while left returns by itself first.
void terminal_leave();
void terminal_return();

// What a plot shown on the terminal may use: UTF-8 characters (the locale's
// character set) and how many colours (0 none, 8, 16, 256, or 1 << 24 when
// COLORTERM says the terminal takes direct colour).  Works before the
// terminal is taken over too, from the locale and without colours.
struct TerminalCapabilities {
  bool unicode = false;
  int colours = 0;
};
TerminalCapabilities terminal_capabilities();

// While the text screen is suspended (a plot is shown), a change of the
// terminal's size calls this instead of redrawing the text screen.
void terminal_on_resize(void (*handler)());

// A terminal wider than the screen model has room to its right: how many
// columns (0 when there is none, or the terminal is not open).  The panel's
// lines are shown there, one per row from the top, kept across redraws
// until replaced (an empty list clears it).
int terminal_side_width();
void terminal_side_panel(const std::vector<std::string>& lines);

// The terminal's current size in character cells.
void terminal_size(int& rows, int& cols);

}  // namespace flowdesk
