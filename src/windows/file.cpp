// The file-name prompt.  Keys are echoed only while they fit the prompt's
// row, and every echoed key is kept, so the name used is exactly the name
// the user sees; keys beyond the row or the name's length beep.  The
// extension test looks at the file-name part only, so a dot in a directory
// ("../run1") does not count as an extension.
#include "windows/file.h"

#include <algorithm>
#include <filesystem>

#include "common/escape.h"
#include "common/keys.h"
#include "common/text.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "windows/directory.h"
#include "windows/output.h"
#include "windows/selectfile.h"
#include "windows/window.h"

namespace flowdesk {

namespace {

bool has_extension(const std::string& name) {
  return std::filesystem::path(name).filename().string().find('.') != std::string::npos;
}

}  // namespace

std::string file_name_prompt(std::string_view NAME, int width, int room) {
  NAME = trim(NAME);
  if (NAME.empty()) return "File name ? ";
  constexpr int fixed = 15;  // "File name [" and "] ? "
  // The offer is a name from PROB.INP or the directory, shown as messages
  // show names; the cut keeps its end, where the name differs.
  const std::string escaped = escape_name(NAME);
  std::string shown = escaped;
  if (fixed + static_cast<int>(escaped.size()) > width - room) {
    const int keep = std::max(width - room - fixed - 3, 1);
    if (keep < static_cast<int>(escaped.size()))
      shown = "..." + escaped.substr(escaped.size() - static_cast<std::size_t>(keep));
  }
  return "File name [" + shown + "] ? ";
}

void FILE(std::string& NAME, std::string_view EXT, std::string_view PATTERN, bool& EXISTS, int IWIN,
          int ISELWIN) {
  ScreenBuffer entry;
  SCRSAVE(entry);
  WCLEAR(IWIN);
  WGOTO(IWIN, 0, 0);
  CURSON();
  WindowDef* w = window_def(IWIN);
  const int width = w != nullptr ? text_area(*w).width : 0;
  write_record(IWIN, " " + file_name_prompt(NAME, width, file_name_room));
  int ROW = 0, COL = 0;
  WWHERE(IWIN, ROW, COL);
  const std::size_t room = std::min(file_name_length, static_cast<std::size_t>(std::max(width - COL, 0)));

  std::string B;
  bool accept = false;
  for (;;) {
    int ch = 0, cls = 0;
    GETKEY(ch, cls);
    if (cls == class_function && ch == scan_f5) {
      ScreenBuffer before_picker;
      SCRSAVE(before_picker);
      std::string picked;
      SELECTFILE(picked, PATTERN, ISELWIN);
      SCRREST(before_picker);
      if (picked.empty()) break;
      B = picked;
      WPUTAT(IWIN, ROW, COL, B);
      accept = true;
      break;
    }
    if (cls == class_editing && ch == code_backspace) {
      if (!B.empty()) {
        B.pop_back();
        const int at = COL + static_cast<int>(B.size());
        WPUTAT(IWIN, ROW, at, " ");
        WGOTO(IWIN, ROW, at);
      }
    } else if (ch == code_enter) {
      accept = true;
      break;
    } else if (ch == code_escape) {
      break;
    } else if (cls != class_printable && cls != class_number) {
      BEEP();
    } else if (B.size() < room && w != nullptr) {
      window_put_char(*w, static_cast<unsigned char>(ch));
      show_window_cursor(*w);
      B += static_cast<char>(ch);
    } else {
      BEEP();
    }
  }

  B = std::string(trim(B));
  NAME.clear();
  EXISTS = false;
  if (accept && !B.empty()) {
    EXISTS = file_exists(B);
    if (!EXISTS && !has_extension(B)) {
      B += trim(EXT);
      EXISTS = file_exists(B);
    }
    NAME = B;
  }
  SCRREST(entry);
}

}  // namespace flowdesk
