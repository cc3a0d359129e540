// Fixture of the toolkit tests: a blank screen, no windows, an empty menu
// ring and a scripted keyboard, with helpers that read the screen back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/scripted.h"
#include "windows/mnurun.h"
#include "windows/window.h"

namespace flowdesk::testing {

class ToolkitTest : public ::testing::Test {
 protected:
  ScriptedBackend keys;

  void SetUp() override {
    reset_screen();
    reset_windows();
    reset_menu();
    set_screen_backend(&keys);
  }
  void TearDown() override { set_screen_backend(nullptr); }

  // n characters of screen row r from column c.
  static std::string text_at(int r, int c, int n) { return screen_row_text(r).substr(static_cast<std::size_t>(c), static_cast<std::size_t>(n)); }
  // A whole screen row without its trailing blanks.
  static std::string row_text(int r) {
    std::string s = screen_row_text(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // Row r of a window's text area, without trailing blanks.
  static std::string area_row(int win, int r) {
    const WindowDef* w = window_def(win);
    const TextArea a = text_area(*w);
    std::string s = text_at(a.top + r, a.left, a.width);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static int attr_at(int r, int c) { return screen().at(r, c).attr; }
  static void expect_cursor(int win, int row, int col) {
    int r = -1, c = -1;
    WWHERE(win, r, c);
    EXPECT_EQ(r, row);
    EXPECT_EQ(c, col);
  }
};

}  // namespace flowdesk::testing
