// FILE: asks for a file name in a prompt window, offering NAME as the
// default, and opens the directory picker on F5.  A typed name that does
// not exist and has no extension is tried again with EXT appended.
#pragma once

#include <string>
#include <string_view>

namespace flowdesk {

// The most characters a file name may have when typed.
constexpr std::size_t file_name_length = 80;
// The columns a file-name prompt leaves for typing at least.
constexpr int file_name_room = 20;

// NAME (in: the default shown in brackets, out: the chosen name, empty when
// the user cancelled), EXT (".SAV", say), PATTERN (the picker's pattern),
// EXISTS (out: whether the chosen file exists), IWIN (the prompt window),
// ISELWIN (the picker window).  Enter without typing cancels.
void FILE(std::string& NAME, std::string_view EXT, std::string_view PATTERN, bool& EXISTS, int IWIN,
          int ISELWIN);

// "File name [NAME] ? " ("File name ? " for an empty NAME), NAME escaped as
// messages show names; a NAME too long
// for a prompt row of `width` shows only its end behind "...", so that at
// least `room` columns remain for typing.
std::string file_name_prompt(std::string_view NAME, int width, int room);

}  // namespace flowdesk
