// A back end for tests: keys come from a script with a virtual clock, the
// screen is only the in-memory model, and beeps are counted.  A key can be
// scheduled to arrive later (after()), so time limits and typed-ahead keys
// are tested without waiting; a wait for a key the script does not have
// fails the test with ScriptExhausted instead of hanging it.
#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>

#include "platform/backend.h"

namespace flowdesk {

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedBackend final : public ScreenBackend {
 public:
  // Ordinary characters, one key each.
  ScriptedBackend& type(std::string_view text);
  // One ordinary key by its code (13 Enter, 27 Escape, 8 Backspace, ...).
  ScriptedBackend& key(int code);
  // One extended key by its scan code.
  ScriptedBackend& scan(int scan_code);
  // The keys scripted after this arrive `seconds` later than those before.
  ScriptedBackend& after(double seconds);

  double now() const override { return now_; }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  std::size_t keys_left() const { return keys_.size(); }
  void set_video_mode(int mode) { video_mode_ = mode; }

  void present(const ScreenModel& model, bool polling) override;
  std::optional<KeyCode> read_key(double seconds) override;
  void discard_keys() override;
  void beep() override { ++beeps_; }
  int video_mode() const override { return video_mode_; }

 private:
  struct Timed {
    KeyCode key;
    double at;
  };
  std::deque<Timed> keys_;
  double now_ = 0.0;
  double script_time_ = 0.0;
  int beeps_ = 0;
  int presents_ = 0;
  int video_mode_ = 3;
};

}  // namespace flowdesk
