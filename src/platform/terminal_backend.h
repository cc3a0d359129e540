// Inside of the ncurses back end, shared by its drawing half (terminal.cpp)
// and its keyboard half (terminal_input.cpp).  Not for use elsewhere: the
// program talks to the terminal through terminal.h and the screen services.
#pragma once

#include <cwchar>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"

namespace flowdesk::terminal_detail {

constexpr KeyCode unlisted_key{0xFFFF, true};

// A string capability of the terminal description, without padding; empty
// when the terminal has none.
std::string capability(const char* name);

class TerminalBackend final : public ScreenBackend {
 public:
  bool open = false;
  bool suspended = false;
  bool left = false;
  int colours = 0;
  int plot_colours = 0;  // what the terminal description says it has
  void (*resize_handler)() = nullptr;  // while suspended: redraw what is shown instead
  bool unicode = false;
  std::string shape_set;   // DECSCUSR with a parameter, empty if unsupported
  std::string shape_reset;
  int shown_shape = cursor_shape_normal;
  unsigned long shown_changes = 0;
  double last_present = -1.0;
  bool all_dirty = true;
  std::unordered_map<int, KeyCode> named_keys;  // terminal-specific key codes
  short pairs[16][8] = {};
  short next_pair = 1;
  void (*exit_handler)(int) = nullptr;
  std::string (*work_lost)() = nullptr;  // see terminal_on_small_escape
  std::string small_warning;  // shown on the size screen after a first Escape
  std::vector<std::string> side_panel;  // lines right of the screen model

  void present(const ScreenModel& model, bool polling) override;
  std::optional<KeyCode> read_key(double seconds) override;
  void discard_keys() override;
  void beep() override;
  int video_mode() const override { return colours == 0 ? 7 : 3; }
  double now() const override;
  int pending_signal() const override;

  bool too_small() const;
  short pair_for(int fg, int bg);
  void draw(const ScreenModel& model);
  void draw_side_panel();
  void draw_size_message();
  void show_cursor_shape(int shape);
  std::optional<KeyCode> decode(int rc, wint_t wch);
  std::optional<KeyCode> read_after_escape();
  [[noreturn]] void end_for_signal(int sig);
  [[noreturn]] void end_for_small_terminal();
};

TerminalBackend& backend();
// Terminal-specific codes of the modified cursor keys, learnt at start-up.
void learn_named_keys();

}  // namespace flowdesk::terminal_detail
