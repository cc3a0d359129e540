// What every fuzz target shares: the program's floating-point environment
// with traps on (an overflow or a NaN made by a reader is a fault, as in the
// tests), a check that stops with a report naming what went wrong, reals of
// any bit pattern, and the rule that a message shown to the user holds no
// control characters.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/fpenv.h"

namespace flowdesk::fuzz {

inline void start_fp_environment() {
  set_underflow_to_zero();
  set_fp_traps(true);
}

// Stops the run so libFuzzer keeps the input that broke the promise.
inline void require(bool ok, const char* promise, std::string_view detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s\n  %.*s\n", promise, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// A real of any bit pattern but a signalling NaN: no calculation makes one
// (arithmetic gives quiet NaNs and the flow-field reader refuses every NaN),
// and under the traps even the test for finiteness stops on it.
inline float real_from_bits(std::uint32_t bits) {
  if ((bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0) bits |= 0x00400000u;
  return std::bit_cast<float>(bits);
}
inline double real_from_bits(std::uint64_t bits) {
  constexpr std::uint64_t exponent = 0x7FF0000000000000u, fraction = 0x000FFFFFFFFFFFFFu;
  if ((bits & exponent) == exponent && (bits & fraction) != 0) bits |= 0x0008000000000000u;
  return std::bit_cast<double>(bits);
}

// A message goes to the screen or the terminal: a byte of the file must
// never reach it as a control character.
inline void require_plain_message(std::string_view message, std::string_view starts_with) {
  require(message.substr(0, starts_with.size()) == starts_with, "the message names the file",
          message);
  for (char c : message) {
    const auto u = static_cast<unsigned char>(c);
    require(u >= 32 && u != 127, "the message holds no control character", message);
  }
}

}  // namespace flowdesk::fuzz
