// The directory picker: SELECTFILE lists the files of the current directory
// sorted (SORTCHAR) in pages of 9 rows by 3 columns, and the user moves a
// highlight over them with the cursor keys (NAVIGATE), picks one with
// Enter, turns the page with any other key, or leaves with Escape.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flowdesk {

constexpr int max_listed_files = 298;  // names a listing holds
constexpr int page_rows = 9;
constexpr int page_cols = 3;
constexpr int page_names = page_rows * page_cols;
constexpr std::size_t name_field = 13;  // the width a name is shown in

// NAME receives the chosen file name, or blank (empty) when the user
// escaped, left the last page or chose an empty cell.  PATTERN holds one or
// more wildcard patterns separated by ";".  IWIN is the picker window, with
// a text area of at least 14 rows by 43 columns.
void SELECTFILE(std::string& NAME, std::string_view PATTERN, int IWIN);

// Moves the highlight (COL, ROW) by the scan code KEY inside the ranges:
// Home, End, PgUp, PgDn, Up and Down (wrapping round, with a beep), Left and
// Right (stopping at the edge, with a beep).  Other keys change nothing.
void NAVIGATE(int& COL, int& ROW, int KEY, int RMIN, int RMAX, int CMIN, int CMAX);

// Sorts NAMES(1..N) (of NDIM entries) in ascending order of character
// codes, a shorter name comparing as if padded with blanks.
void SORTCHAR(std::span<std::string> NAMES, int NDIM, int N);

// What SELECTFILE lists for PATTERN in `dir`: the first max_listed_files
// names in sorted order.  Throws FileError when the directory cannot be read.
std::vector<std::string> listed_files(const std::string& dir, std::string_view PATTERN);

// The header line of the listing for directory `dir`.
std::string listing_header(std::string_view dir);

}  // namespace flowdesk
