// The pure parts of the terminal back end: what a terminal sends decoded
// into PC keys (ncurses codes, terminfo names, raw escape sequences), and
// how a cell's character and attribute look on terminals of 16, 8 and no
// colours.
#include <gtest/gtest.h>

#include <curses.h>

#include <optional>
#include <string>

#include "common/keys.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_keys.h"

namespace flowdesk {
namespace {

constexpr KeyCode ext(int scan) { return KeyCode{scan, true}; }

TEST(TerminalKeys, EscapeSequencesBecomePcScanCodes) {
  const std::pair<std::string, std::optional<KeyCode>> cases[] = {
      {"[A", ext(scan_up)},           {"OB", ext(scan_down)},          {"[1;2D", ext(scan_left)},
      {"[1;5D", ext(scan_ctrl_left)}, {"[1;5C", ext(scan_ctrl_right)}, {"[1;5H", ext(scan_ctrl_home)},
      {"[1;5F", ext(scan_ctrl_end)},  {"[5;5~", ext(scan_ctrl_page_up)}, {"[6;5~", ext(scan_ctrl_page_down)},
      {"[1;3A", ext(152)},            {"[H", ext(scan_home)},          {"[4~", ext(scan_end)},
      {"[2~", ext(scan_insert)},      {"[3~", ext(scan_delete)},       {"[Z", ext(scan_shift_tab)},
      {"OP", ext(scan_f1)},           {"[15~", ext(scan_f5)},          {"[21~", ext(scan_f10)},
      {"[24~", ext(scan_f12)},        {"[1;2R", ext(scan_shift_f1 + 2)}, {"[15;5~", ext(scan_ctrl_f1 + 4)},
      {"[21;3~", ext(scan_alt_f1 + 9)}, {"[23;2~", ext(scan_shift_f11)}, {"[24;3~", ext(scan_alt_f12)},
      {"[[A", ext(scan_f1)},          {"x", ext(45)},                  {"X", ext(45)},
      {"7", ext(scan_alt_1 + 6)},     {"!", std::nullopt},             {"[99~", std::nullopt},
      {"[1;9A", std::nullopt},        {"[2;5A", std::nullopt},         {"O", ext(24)},  // Alt-O alone
  };
  for (const auto& [sequence, expected] : cases) {
    SCOPED_TRACE("ESC " + sequence);
    EXPECT_EQ(decode_escape_sequence(sequence), expected);
  }
}

TEST(TerminalKeys, SequenceCompletenessTellsTheReaderWhenToStop) {
  EXPECT_FALSE(escape_sequence_complete(""));
  EXPECT_FALSE(escape_sequence_complete("["));
  EXPECT_FALSE(escape_sequence_complete("[1;5"));
  EXPECT_TRUE(escape_sequence_complete("[1;5D"));
  EXPECT_FALSE(escape_sequence_complete("O"));
  EXPECT_TRUE(escape_sequence_complete("OP"));
  EXPECT_FALSE(escape_sequence_complete("[["));
  EXPECT_TRUE(escape_sequence_complete("[[B"));
  EXPECT_TRUE(escape_sequence_complete("a"));
}

TEST(TerminalKeys, CursesCodesBecomePcKeys) {
  const std::pair<int, std::optional<KeyCode>> cases[] = {
      {KEY_UP, ext(scan_up)},          {KEY_SLEFT, ext(scan_left)},     {KEY_PPAGE, ext(scan_page_up)},
      {KEY_C3, ext(scan_page_down)},   {KEY_DC, ext(scan_delete)},      {KEY_BTAB, ext(scan_shift_tab)},
      {KEY_F(1), ext(scan_f1)},        {KEY_F(10), ext(scan_f10)},      {KEY_F(11), ext(scan_f11)},
      {KEY_F(13), ext(scan_shift_f1)}, {KEY_F(24), ext(scan_shift_f12)}, {KEY_F(27), ext(scan_ctrl_f1 + 2)},
      {KEY_F(36), ext(scan_ctrl_f12)}, {KEY_F(49), ext(scan_alt_f1)},   {KEY_F(60), ext(scan_alt_f12)},
      {KEY_ENTER, KeyCode{code_enter, false}}, {KEY_BACKSPACE, KeyCode{code_backspace, false}},
      {KEY_MOUSE, std::nullopt},
  };
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(keyname(code));
    EXPECT_EQ(decode_curses_key(code), expected);
  }
}

TEST(TerminalKeys, TerminfoNamesCarryTheirModifier) {
  const std::pair<std::string, std::optional<KeyCode>> cases[] = {
      {"kLFT", ext(scan_left)},      {"kLFT5", ext(scan_ctrl_left)}, {"kRIT5", ext(scan_ctrl_right)},
      {"kHOM5", ext(scan_ctrl_home)}, {"kEND6", ext(scan_ctrl_end)}, {"kNXT5", ext(scan_ctrl_page_down)},
      {"kPRV5", ext(scan_ctrl_page_up)}, {"kUP", ext(scan_up)},      {"kDN3", ext(160)},
      {"kDC5", ext(147)},            {"kLFT9", std::nullopt},         {"kFOO", std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(decode_terminfo_name(name), expected);
  }
}

TEST(TerminalCells, FrameAndShadeCharactersShowAsUnicode) {
  const std::pair<unsigned char, char32_t> cases[] = {
      {218, U'┌'}, {191, U'┐'}, {192, U'└'}, {217, U'┘'}, {196, U'─'}, {179, U'│'},
      {201, U'╔'}, {187, U'╗'}, {200, U'╚'}, {188, U'╝'}, {205, U'═'}, {186, U'║'},
      {176, U'░'}, {219, U'█'}, {'A', U'A'}, {0, U' '},   {130, U'é'}, {255, U'\u00A0'},
  };
  for (auto [ch, unicode] : cases) {
    SCOPED_TRACE(static_cast<int>(ch));
    EXPECT_EQ(cp437_to_unicode(ch), unicode);
  }
  EXPECT_EQ(ascii_stand_in(218), '+');
  EXPECT_EQ(ascii_stand_in(205), '-');
  EXPECT_EQ(ascii_stand_in(186), '|');
  EXPECT_EQ(ascii_stand_in(176), ':');
}

TEST(TerminalCells, AttributesBecomeTerminalColours) {
  struct Case {
    int attr, colours;
    CellStyle expected;
  };
  const Case cases[] = {
      {31, 16, {15, 4, false, false, false}},   // bright white on blue
      {112, 16, {0, 7, false, false, false}},   // black on light grey
      {121, 16, {12, 7, false, false, false}},  // the highlight: bright blue on grey
      {0x9E, 16, {11, 4, false, true, false}},  // blink bit: the terminal's blink
      {31, 8, {7, 4, true, false, false}},      // no bright colours: intensity as bold
      {31, 0, {-1, -1, true, false, false}},    // monochrome: light text stays plain
      {112, 0, {-1, -1, false, false, true}},   // light background: reverse video
      {120, 0, {-1, -1, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attr " << c.attr << " with " << c.colours << " colours");
    EXPECT_EQ(style_of_attribute(c.attr, c.colours), c.expected);
  }
}

}  // namespace
}  // namespace flowdesk
