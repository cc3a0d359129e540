// Reading one value from a line of the problem file the way list-directed
// input does: leading blanks are skipped, the value ends at the first blank,
// comma or slash, and whatever follows is a comment.  Each reader returns
// nothing when the item is not a value of its type.
#pragma once

#include <optional>
#include <string_view>

namespace flowdesk {

// The first item of a value line (empty when the line holds none).
std::string_view first_item(std::string_view line);

// [sign] digits, within 32 bits.  "4.0" is not an integer.
std::optional<int> read_integer(std::string_view item);

// [sign] digits [. [digits]] or [sign] . digits, then an optional exponent:
// E or D (either case) with an optional sign, or just a sign, then digits.
// Values beyond single precision are refused; those too small for it read as 0.
std::optional<float> read_real(std::string_view item);

// An optional '.', then T or F in either case, then anything:
// T, .TRUE., true, .f. and F all read.
std::optional<bool> read_logical(std::string_view item);

}  // namespace flowdesk
