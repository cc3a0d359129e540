// Where the text screen is shown and keys come from.  The real program
// installs the terminal back end at start-up (terminal.h), the tests a
// scripted one (scripted.h); with neither, a silent back end shows nothing
// and has no keys.  The keyboard services (keyboard.h) call it.
#pragma once

#include <optional>

#include "common/keys.h"

namespace flowdesk {

struct ScreenModel;

class ScreenBackend {
 public:
  virtual ~ScreenBackend() = default;
  // Show the model.  polling is true when the caller only looks for a key
  // between steps of a calculation: a back end may then skip the redraw.
  virtual void present(const ScreenModel& model, bool polling) = 0;
  // The next key, waiting at most `seconds` (negative: without limit);
  // nothing when the time ran out.  Zero seconds only looks.
  virtual std::optional<KeyCode> read_key(double seconds) = 0;
  // Drop every key typed so far.
  virtual void discard_keys() = 0;
  virtual void beep() = 0;
  // 7 for a monochrome display, 3 for colour.
  virtual int video_mode() const = 0;
  // Seconds on the back end's clock (virtual in tests), for time limits.
  virtual double now() const = 0;
  // A termination signal that arrived and waits to be acted on (0: none).
  virtual int pending_signal() const { return 0; }
};

ScreenBackend& screen_backend();
// Install a back end (not owned); nullptr goes back to the silent one.
void set_screen_backend(ScreenBackend* backend);

}  // namespace flowdesk
