// The part of the terminal back end that must work inside a signal handler:
// the bytes and terminal modes that give the terminal back, prepared while
// it is opened and applied with write() and tcsetattr() only.
#pragma once

#include <string_view>

namespace flowdesk::terminal_detail {

// Remember the terminal modes of the user's shell (before curses changes them).
void save_shell_modes();
// The escape sequence that leaves our screen state (alternate screen, cursor,
// colours, keypad mode); used when a fatal signal cuts the normal way short.
void set_restore_sequence(std::string_view bytes);
// Catch the termination and fatal signals; mark the terminal as ours.
void install_signal_handlers();
// Put back the handlers that were there before and forget the terminal.
void remove_signal_handlers();
// The termination signal waiting to be acted on, 0 if none.
int pending_signal();

}  // namespace flowdesk::terminal_detail
