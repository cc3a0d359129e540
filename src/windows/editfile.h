// The built-in editor and viewer.  EDITFILE changes characters inside the
// fixed lines of a short text file and saves it on F2 (Escape abandons the
// changes); PUSH_LINE, INSERT and DELETE are its parts.  MORE pages a text
// file from the program's directory in a window, 21 lines at a time.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace flowdesk {

constexpr int editor_max_lines = 1001;
constexpr std::size_t editor_line_length = 80;
using EditorLine = Text<editor_line_length>;

// Edits FNAME in the full-screen window IWIN; a file it cannot edit (missing,
// unreadable, empty, too long or with too long lines) and a save that fails
// are explained in a message box in IMSGWIN.  A failed save leaves the file
// as it was and the user in the editor, with the changes still there.
void EDITFILE(std::string_view FNAME, int IWIN, int IMSGWIN);

// Scrolls the window one line (STEP -1: down, showing TEXT(CUR) on row 0;
// +1: up, showing TEXT(CUR) on row LASTROW).  The caller sets the cursor.
void PUSH_LINE(int IWIN, std::span<const EditorLine> TEXT, int CUR, int STEP, int LASTROW);
// CH goes into TEXT(CUR) at the window cursor; the rest of the line moves
// right and its last character is lost.  The cursor moves one place right.
void INSERT(int IWIN, std::span<EditorLine> TEXT, int CUR, char CH);
// MODE 0 (Delete key): the character under the cursor goes; MODE 1
// (Backspace): the one before it, and the cursor moves left.
void DELETE(int IWIN, std::span<EditorLine> TEXT, int CUR, int MODE);

void MORE(std::string_view NAME, int IWIN, int IMSGWIN);

// The lines of a file the editor can take, with how it ends its lines; a
// file it cannot take throws InputError or FileError with the message shown.
struct EditorFile {
  std::vector<std::string> lines;
  bool crlf = false;
};
EditorFile read_editor_file(const std::string& name);
// Writes the lines (without trailing blanks) to a new file beside `name` and
// renames it into place.  Throws FileError; the old file then stays.
void save_editor_file(const std::string& name, std::span<const EditorLine> lines, bool crlf);

}  // namespace flowdesk
