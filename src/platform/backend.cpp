// The back end in use.  The silent one lets the toolkit run with no screen
// at all (a batch run that never asks anything); a wait for a key there is a
// programming error, reported rather than hung.
#include "platform/backend.h"

#include <chrono>
#include <stdexcept>

namespace flowdesk {

namespace {

class SilentBackend final : public ScreenBackend {
 public:
  void present(const ScreenModel&, bool) override {}
  std::optional<KeyCode> read_key(double seconds) override {
    if (seconds < 0.0) throw std::logic_error("FLOWDESK waits for a key, but no keyboard is attached");
    return std::nullopt;
  }
  void discard_keys() override {}
  void beep() override {}
  int video_mode() const override { return 3; }
  double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

SilentBackend silent;
ScreenBackend* current = &silent;

}  // namespace

ScreenBackend& screen_backend() { return *current; }

void set_screen_backend(ScreenBackend* backend) { current = backend != nullptr ? backend : &silent; }

}  // namespace flowdesk
