// Key classes and the highlight attribute: every row of the class table at
// its edges, with the rows whose order matters (a "/" among the number
// characters, Shift-Tab among the Alt codes) and keys no row lists.
#include <gtest/gtest.h>

#include "common/attributes.h"
#include "common/keys.h"

namespace flowdesk {
namespace {

TEST(KeyClasses, FirstMatchingRowDecides) {
  struct Case {
    int code;
    bool extended;
    int expected;
  };
  const Case cases[] = {
      {'/', false, class_printable},   {'-', false, class_number},     {'9', false, class_number},
      {'.', false, class_number},      {'+', false, class_number},     {',', false, class_printable},
      {' ', false, class_printable},   {'~', false, class_printable},  {'A', false, class_printable},
      {13, false, class_enter},        {8, false, class_editing},      {9, false, class_editing},
      {27, false, class_escape},       {1, false, class_control},      {26, false, class_control},
      {127, false, class_editing},     {0, false, class_unlisted},     {28, false, class_unlisted},
      {31, false, class_unlisted},     {128, false, class_unlisted},   {71, true, class_editing},
      {83, true, class_editing},       {115, true, class_editing},     {119, true, class_editing},
      {132, true, class_editing},      {59, true, class_function},     {68, true, class_function},
      {15, true, class_editing},       {84, true, class_function},     {113, true, class_function},
      {114, true, class_unlisted},     {133, true, class_function},    {140, true, class_function},
      {16, true, class_alt},           {50, true, class_alt},          {51, true, class_unlisted},
      {58, true, class_unlisted},      {69, true, class_unlisted},     {0, true, class_null},
      {120, true, class_alt},          {131, true, class_alt},         {141, true, class_unlisted},
      {14, true, class_unlisted},      {72, false, class_printable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << (c.extended ? " extended" : " ordinary"));
    EXPECT_EQ(classify_key({c.code, c.extended}), c.expected);
  }
}

TEST(KeyClasses, AltScanCodesFollowTheKeyboardRows) {
  const std::pair<int, int> cases[] = {{'q', 16}, {'P', 25}, {'a', 30}, {'l', 38}, {'z', 44}, {'M', 50},
                                       {'1', 120}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131}, {'!', 0}};
  for (auto [ch, scan] : cases) {
    SCOPED_TRACE(testing::Message() << "Alt-" << static_cast<char>(ch));
    EXPECT_EQ(alt_scan_code(ch), scan);
  }
}

TEST(Attributes, HighlightExchangesColoursAndKeepsIntensityAndBlink) {
  const std::pair<int, int> cases[] = {{31, 121}, {15, 120}, {112, 7}, {7, 112}, {0x8F, 0xF8}, {0x9E, 0xE9}};
  for (auto [attr, highlight] : cases) {
    SCOPED_TRACE(attr);
    EXPECT_EQ(highlight_attribute(attr), highlight);
    EXPECT_EQ(highlight_attribute(highlight_attribute(attr)), attr);
  }
}

}  // namespace
}  // namespace flowdesk
