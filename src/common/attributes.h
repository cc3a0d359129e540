// The text attribute byte of a screen cell: foreground colour in bits 0-2,
// intensity in bit 3, background colour in bits 4-6, blink in bit 7, with
// the PC colour numbers (1 blue, 2 green, 4 red and their sums).
#pragma once

namespace flowdesk {

constexpr int attr_window = 31;     // bright white on blue: every window
constexpr int attr_title = 112;     // black on light grey: titles, highlights
constexpr int attr_mono_menu = 15;  // menu items on a monochrome display
constexpr int attr_plain = 7;       // light grey on black: left after a menu
constexpr int video_mode_mono = 7;  // the video mode of a monochrome display

// A menu's highlight: foreground and background colours exchanged, intensity
// and blink kept, so the bar stays readable on any window colour.
constexpr int highlight_attribute(int attr) {
  return (attr & 0x88) | ((attr & 7) << 4) | ((attr >> 4) & 7);
}

}  // namespace flowdesk
