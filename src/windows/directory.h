// The file system as the dialogues see it: the current directory (CURDIR),
// the program's own directory (PROGDIR), the visible plain files of a
// directory that match a wildcard pattern, and CHKEXST, which looks for a
// file beside the program.  Names are used as the file system gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flowdesk {

// Each leaves status_ok or the system's error number; dir is empty on failure.
int CURDIR(std::string& dir);
// The directory of the running executable, ending in "/".
int PROGDIR(std::string& dir);

// FULL = the program's directory + NAME without trailing blanks (an absolute
// NAME stands as it is); EXISTS tells whether a file of that name is there.
void CHKEXST(std::string_view NAME, std::string& FULL, bool& EXISTS);

// Whether a file (anything but a directory) of this name exists.
bool file_exists(const std::string& name);

// Wildcards as the dialogues take them: "*" any run of characters, "?" any
// one, letters in either case; a pattern ending in ".*" also takes names
// without a dot, so "*.*" lists every file.
bool wildcard_match(std::string_view pattern, std::string_view name);

// The plain files of `dir` (no directories, no hidden names beginning with
// ".") that match PATTERN, in the order the directory gives them.  Throws
// FileError naming the directory and the reason when it cannot be read.
std::vector<std::string> plain_files(const std::string& dir, std::string_view PATTERN);

}  // namespace flowdesk
