// The stroke font of plot texts: the Roman simplex face of the Hershey fonts,
// read once from the system's font folder.  Glyphs are polylines in font
// units (x from the glyph's left edge, y up from the baseline; capitals are
// 21 units high, digits and the blank advance 20), so a text of height h is
// drawn with one unit = h/32.  A missing font never stops a plot: widths fall
// back to 20 units a character and the message says what to install.
#pragma once

#include <span>
#include <string>

namespace flowdesk {

// One point of a glyph; `start` begins a new stroke (the pen was lifted).
struct StrokePoint {
  signed char x, y;
  bool start;
};

// True once the font has been read; the first call reads it.
bool stroke_font_ready();
// Why the font could not be read (empty when it was).
const std::string& stroke_font_message();
// Advance of character c in font units.
int stroke_advance(unsigned char c);
// The strokes of character c (empty for a blank or when there is no font).
std::span<const StrokePoint> stroke_glyph(unsigned char c);

// Read the font from this folder instead of the usual places (tests use it
// to see the missing-font path); an empty name goes back to the default.
void use_stroke_font_dir(const std::string& dir);

}  // namespace flowdesk
