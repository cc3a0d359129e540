// Layout texts: what each element writes, where output ends when the items
// run out, going round again when items are left, and the texts that must
// not compile (the field tables skip a line rather than print rubbish).
#include "common/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flowdesk {
namespace {

using Lines = std::vector<std::string>;

Lines run(std::string_view text, std::initializer_list<LayoutItem> items) {
  auto layout = Layout::compile(text);
  if (!layout) {
    ADD_FAILURE() << "does not compile: " << text;
    return {};
  }
  auto lines = layout->write(items);
  if (!lines) {
    ADD_FAILURE() << "write failed: " << text;
    return {};
  }
  return *lines;
}

TEST(LayoutElements, TextsBlanksTabsAndSlashes) {
  EXPECT_EQ(run("(1H ,A5,I3,7X,A6)", {"   I =", 4, " Y =  "}),
            Lines{"    I   4        Y =  "});
  EXPECT_EQ(run("(/1H ,'it''s',2/,A)", {"x"}), (Lines{"", " it's", "", "x"}));
  EXPECT_EQ(run("(A,T8,A,T2,A)", {"abc", "Z", "Q"}), Lines{"aQc    Z"});
  EXPECT_EQ(run("(5HAB CD,I2,3X)", {7}), Lines{"AB CD 7"});  // trailing skip writes nothing
  EXPECT_EQ(run("(L3,A2)", {LayoutItem::logical(true), "abc"}), Lines{"  Tab"});
}

TEST(LayoutElements, RepeatGroupsAndTheScaleFactor) {
  EXPECT_EQ(run("(1H ,I3,  3(1PE10.2),G11.3)", {5, 0.0123f, -1.0e-20f, 0.0f, 0.05f}),
            Lines{"   5  1.23E-02 -1.00E-20  0.00E+00  5.000E-02"});
  EXPECT_EQ(run("(2(I2,2(1X,F4.1)))", {1, 1.5f, 2.5f, 2, 3.5f, 4.5f}),
            Lines{" 1  1.5  2.5 2  3.5  4.5"});
  // 1P stays in force after its group; G in fixed form ignores it.
  EXPECT_EQ(run("(1PE9.2,F6.2,G10.2)", {0.5f, 0.5f, 0.25f}), Lines{" 5.00E-01  5.00  0.25    "});
}

TEST(LayoutElements, OutputEndsAtTheFirstEditWithoutAnItem) {
  EXPECT_EQ(run("(I3,' end',I3,' more')", {1}), Lines{"  1 end"});
  EXPECT_EQ(run("(/1H ,A5,I3,7X,A6, (I3,7X),A6)", {"   I =", 13, " Y =  "}),
            (Lines{"", "    I  13        Y =  "}));
  EXPECT_EQ(run("(/1H ,A5)", {}), (Lines{"", " "}));
}

TEST(LayoutElements, ItemsLeftGoRoundTheLastGroupOnNewLines) {
  EXPECT_EQ(run("(I3)", {1, 2, 3}), (Lines{"  1", "  2", "  3"}));
  EXPECT_EQ(run("(1H*,2(I2),'|')", {1, 2, 3, 4, 5}), (Lines{"* 1 2|", " 3 4|", " 5"}));
}

TEST(LayoutElements, ItemsThatNoEditSuitsFailTheWrite) {
  const struct {
    const char* text;
    std::vector<LayoutItem> items;
  } cases[] = {
      {"(I3)", {"text"}},
      {"(A5)", {12}},
      {"(F6.2)", {3}},
      {"(L2)", {1.0f}},
      {"('no edits')", {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto layout = Layout::compile(c.text);
    ASSERT_TRUE(layout);
    EXPECT_FALSE(layout->write(c.items));
  }
}

// Found by fuzzing: nested repeat counts multiply, and these asked for
// billions of elements, which took minutes and all memory before the write
// was bounded.  A large but sane layout still writes.
TEST(LayoutElements, RunawayRepeatsFailTheWrite) {
  for (const char* text : {
           "(1000(1000(1000(1H*))))",     // characters
           "(1000(1000(1000X)),1HA)",     // columns skipped, then written
           "(1000(1000(1000/)))",         // lines
           "(1000(1000(1000(1P))),I3)",   // elements that write nothing
       }) {
    SCOPED_TRACE(text);
    auto layout = Layout::compile(text);
    ASSERT_TRUE(layout);
    EXPECT_FALSE(layout->write({1}));
  }
  const auto lines = run("(100(1H ,8X,1H|/),10(1000(1HA)))", {});
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], "         |");
  EXPECT_EQ(lines[100], std::string(10000, 'A'));
}

TEST(LayoutCompile, FaultyTextsDoNotCompile) {
  for (const char* text : {
           "", "I3", "(I3", "(I3))", "(I3,)", "(,I3)", "(I3 A5)", "(I3,,A5)",
           "(0(I3))", "(0I3)", "(Q3)", "(F10)", "(F10.)", "(I)", "(I0)", "(H)",
           "(5Hab)", "('abc)", "(I3) x", "(A5,  x5(I3,7X),A6)", "(T)", "(0X)",
           "(-1I3)", "(I3,())", "(1H ,I3,A6, 1(1PE10.2)",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Layout::compile(text));
  }
}

TEST(LayoutCompile, BlanksAndOptionalCommasAreAccepted) {
  for (const char* text : {
           "(/1H ,A5,I3,7X,   11(I3,7X),A6)", "(/1H ,A5,I3,7X,A6, (I3,7X),A6)",
           "(1H ,I3,  12(1PE10.2),G11.3)", "( 1 P , E 1 0 . 2 )", "(-2PE10.2)",
           "(A/A)", "(//)", "()", "(1P3E10.2)", "(1P,2(F5.1))",
       }) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Layout::compile(text));
  }
}

}  // namespace
}  // namespace flowdesk
