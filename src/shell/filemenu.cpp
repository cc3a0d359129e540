// The File menu: export one field as a data file, restore a saved flow field
// or save the current one.  Names are used whole, as typed or picked, and
// the names in the messages are the names used.  A refused read or save is
// explained in a message box and changes nothing: the store, INFIL and
// OUTFIL keep what they held.
#include <string>
#include <vector>

#include "common/errors.h"
#include "files/export.h"
#include "files/flowfield.h"
#include "shell/shell.h"
#include "solver/store.h"
#include "windows/file.h"
#include "windows/toolkit.h"

namespace flowdesk {

namespace {

constexpr int file_items = 4;
constexpr std::string_view ITEMS[file_items] = {" Variable file   ", " Read Flow field ", " Save Flow field ",
                                                " Main Menu       "};
constexpr std::string_view HELPS[file_items] = {"Save variable field in file for post-processing",
                                                "Read a previously saved flow field.            ",
                                                "Save current calculation status in file.       ",
                                                "Return to main menu                            "};
constexpr int VALUES[file_items] = {3, 1, 2, 5};

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

void read_flow_field() {
  std::string NAME;
  bool EXISTS = false;
  FILE(NAME, ".SAV", "*.*", EXISTS, IWFKEY, IWFSEL);
  CURSOFF();
  if (NAME.empty()) return;
  if (!EXISTS) {
    show_long_message("File [" + NAME + "] doesn't exist");
    return;
  }
  try {
    INFIELD(NAME);
  } catch (const std::runtime_error& e) {  // FileError, InputError
    show_long_message(e.what());
    return;
  }
  INFIL = NAME;
  show_message({flow_field_read_text});
}

void save_flow_field() {
  const std::string offered = OUTFIL.str();
  WCLEAR(IWFNAM);
  CURSON();
  WindowDef* w = window_def(IWFNAM);
  const int width = w != nullptr ? text_area(*w).width : 0;
  write_record(IWFNAM, " " + file_name_prompt(offered, width, file_name_room));
  int row = 0, col = 0;
  WWHERE(IWFNAM, row, col);
  // Only what shows on the prompt's row can be typed, so the name used is
  // the name the user sees.
  std::string typed(std::min<std::size_t>(file_name_length, static_cast<std::size_t>(std::max(width - col, 1))), ' ');
  bool ESC = false;
  INPUTCHR(IWFNAM, std::span<char>(typed.data(), typed.size()), ESC);
  CURSOFF();
  if (ESC) return;
  std::string name = trimmed(typed);
  if (name.empty()) name = offered;
  try {
    OUTFIELD(name);
  } catch (const std::runtime_error& e) {  // FileError, InputError
    show_long_message(e.what());
    return;
  }
  OUTFIL = name;
  show_message({flow_field_saved_text});
}

// Writes the files of one variable; false after a file could not be
// written (the message has been shown; the files before it stay).
bool write_variable_files(int code, const std::string& BASE) {
  for (const ExportFile& f : export_files(code)) {
    try {
      write_export_file(BASE + std::string(f.extension), f.values);
    } catch (const FileError& e) {
      show_long_message(e.what());
      return false;
    }
    write_record(IWINP, " File [" + BASE + std::string(f.created_text));
  }
  return true;
}

void variable_files() {
  for (;;) {
    RESETBKG(IWBACK, IWINP);
    MESSAGET("Data file output ", IWINP);
    write_record(IWINP, "");
    const int code = SELECTVAR();
    if (export_files(code).empty()) return;
    CURSON();
    write_record(IWINP, " Enter data field basename [Enter aborts]: ");
    std::string reply;
    const bool read = read_line(IWINP, reply);
    CURSOFF();
    if (!read || trimmed(reply).empty()) continue;
    write_record(IWINP, " Creating data file(s)...");
    if (write_variable_files(code, export_base(reply))) PAUSEW(IWINP);
  }
}

}  // namespace

void FILEMENU() {
  ScreenBuffer entry;
  SCRSAVE(entry);
  for (;;) {
    SCRREST(entry);
    int CHOICE = 0;
    MENU("File Menu", ITEMS, HELPS, VALUES, file_items, CHOICE, true, IWSUB);
    switch (CHOICE) {
      case 1:
        read_flow_field();
        break;
      case 2:
        save_flow_field();
        break;
      case 3:
        variable_files();
        break;
      case 5:
        return;
      default:
        break;
    }
  }
}

}  // namespace flowdesk
