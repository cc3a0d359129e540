// The scripted key source.  Time only moves when a read waits: a read that
// finds its key already due takes it at once, one that has to wait jumps
// the clock to the key (or to the end of its time limit).
#include "platform/scripted.h"

#include <algorithm>

namespace flowdesk {

ScriptedBackend& ScriptedBackend::type(std::string_view text) {
  for (char ch : text) key(static_cast<unsigned char>(ch));
  return *this;
}

ScriptedBackend& ScriptedBackend::key(int code) {
  keys_.push_back({KeyCode{code, false}, script_time_});
  return *this;
}

ScriptedBackend& ScriptedBackend::scan(int scan_code) {
  keys_.push_back({KeyCode{scan_code, true}, script_time_});
  return *this;
}

ScriptedBackend& ScriptedBackend::after(double seconds) {
  script_time_ = std::max(script_time_, now_) + seconds;
  return *this;
}

void ScriptedBackend::present(const ScreenModel&, bool) { ++presents_; }

std::optional<KeyCode> ScriptedBackend::read_key(double seconds) {
  if (keys_.empty() || (seconds >= 0.0 && keys_.front().at > now_ + seconds)) {
    if (seconds < 0.0) throw ScriptExhausted("the program waits for a key the script does not have");
    now_ += seconds;
    return std::nullopt;
  }
  Timed next = keys_.front();
  keys_.pop_front();
  now_ = std::max(now_, next.at);
  return next.key;
}

void ScriptedBackend::discard_keys() {
  while (!keys_.empty() && keys_.front().at <= now_) keys_.pop_front();
}

}  // namespace flowdesk
