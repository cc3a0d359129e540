// The program's version, shown by --version and in the About box.
#pragma once

namespace flowdesk {
inline constexpr const char* version = "0.1.0";
inline constexpr int version_year = 2026;
}  // namespace flowdesk
