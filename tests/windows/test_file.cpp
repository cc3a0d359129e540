// The file-name prompt: the default in brackets (never taken by a bare
// Enter), the extension tried for a name without one, Backspace, Escape,
// F5 into the picker, keys that do not fit the row, and the screen put back.
#include "windows/file.h"

#include <filesystem>
#include <fstream>

#include "common/keys.h"
#include "support/temp_dir.h"
#include "common/attributes.h"
#include "toolkit_fixture.h"
#include "support/waits_for_key.h"

namespace flowdesk {
namespace {

namespace fs = std::filesystem;

class FileTest : public testing::ToolkitTest {
 protected:
  static constexpr int IWFKEY = 16, IWFSEL = 18;  // the prompt's text area is 54 wide
  testing::TempDir dir;

  void SetUp() override {
    ToolkitTest::SetUp();
    WOPEN(IWFKEY, 6, 12, 10, 67, 9, attr_window);
    WOPEN(IWFSEL, 6, 18, 21, 62, 13, attr_window);
  }
};

TEST_F(FileTest, TypedNamesAndTheExtensionTriedForThem) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    void (*script)(ScriptedBackend&);
    const char* name;
    bool exists;
  };
  const Case cases[] = {
      {"no dot: the .SAV file exists", {"RUN1.SAV"}, [](ScriptedBackend& k) { k.type("RUN1").key(code_enter); },
       "RUN1.SAV", true},
      {"no dot, neither exists: the longer name", {}, [](ScriptedBackend& k) { k.type("RUN1").key(code_enter); },
       "RUN1.SAV", false},
      {"no dot, the plain name exists", {"RUN1", "RUN1.SAV"},
       [](ScriptedBackend& k) { k.type("RUN1").key(code_enter); }, "RUN1", true},
      {"a dot: no extension added", {}, [](ScriptedBackend& k) { k.type("RUN2.DAT").key(code_enter); }, "RUN2.DAT",
       false},
      {"a dot only in the directory", {}, [](ScriptedBackend& k) { k.type("sub.d/RUN").key(code_enter); },
       "sub.d/RUN.SAV", false},
      {"Backspace takes back a key", {"RUN1.SAV"},
       [](ScriptedBackend& k) { k.type("RUN9").key(code_backspace).type("1").key(code_enter); }, "RUN1.SAV", true},
      {"Enter alone cancels", {"OLD.SAV"}, [](ScriptedBackend& k) { k.key(code_enter); }, "", false},
      {"Escape cancels", {"RUN1.SAV"}, [](ScriptedBackend& k) { k.type("RUN1").key(code_escape); }, "", false},
      {"F5 and a pick", {"B.SAV", "A.SAV"}, [](ScriptedBackend& k) { k.type("zz").scan(scan_f5).scan(scan_right).key(code_enter); },
       "B.SAV", true},
      {"F5 and Escape cancels", {"A.SAV"}, [](ScriptedBackend& k) { k.scan(scan_f5).key(code_escape); }, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(".")) fs::remove(e.path());
    for (const std::string& f : c.files) std::ofstream(f) << "x";
    keys = ScriptedBackend();
    c.script(keys);
    const ScreenModel before = screen();
    std::string NAME = "OLD.SAV";
    bool EXISTS = !c.exists;
    FILE(NAME, ".SAV", "*.*", EXISTS, IWFKEY, IWFSEL);
    EXPECT_EQ(NAME, c.name);
    EXPECT_EQ(EXISTS, c.exists);
    EXPECT_EQ(keys.keys_left(), 0u);
    EXPECT_EQ(screen().cells, before.cells);
  }
}

TEST_F(FileTest, PromptShowsTheDefaultAndTypingStaysOnItsRow) {
  std::string NAME = "PHIDAT.";
  bool EXISTS = false;
  keys.type("ab");
  EXPECT_WAITS_FOR_KEY(FILE(NAME, ".SAV", "*.*", EXISTS, IWFKEY, IWFSEL));
  EXPECT_EQ(area_row(IWFKEY, 0), "");
  EXPECT_EQ(area_row(IWFKEY, 1), "File name [PHIDAT.] ? ab");
  expect_cursor(IWFKEY, 1, 24);
  EXPECT_TRUE(screen().cursor_visible);

  // 22 columns are taken by the prompt, 32 remain: the 33rd key beeps and is not kept.
  keys = ScriptedBackend();
  keys.type(std::string(33, 'n')).key(code_enter);
  FILE(NAME, ".SAV", "*.*", EXISTS, IWFKEY, IWFSEL);
  EXPECT_EQ(NAME, std::string(32, 'n') + ".SAV");
  EXPECT_EQ(keys.beeps(), 1);

  // Function keys other than F5 and other editing keys beep.
  keys = ScriptedBackend();
  keys.scan(scan_f2).scan(scan_left).key(code_escape);
  FILE(NAME, ".SAV", "*.*", EXISTS, IWFKEY, IWFSEL);
  EXPECT_EQ(keys.beeps(), 2);
}

TEST_F(FileTest, ALongDefaultShowsItsEndSoThereIsRoomToType) {
  EXPECT_EQ(file_name_prompt("", 54, 24), "File name ? ");
  EXPECT_EQ(file_name_prompt("RESULT.SAV  ", 54, 24), "File name [RESULT.SAV] ? ");
  const std::string path = "results/of/a/long/series/RUN17.SAV";
  const std::string prompt = file_name_prompt(path, 54, 24);
  EXPECT_EQ(prompt, "File name [..." + path.substr(path.size() - 12) + "] ? ");
  EXPECT_EQ(prompt.size() + 24, 54u);
}

// The offered name comes from PROB.INP: an ESC in it would command the
// terminal, so it shows escaped, and a long one is cut on the escaped text.
TEST_F(FileTest, TheOfferedNameIsShownEscaped) {
  EXPECT_EQ(file_name_prompt("RUN\x1b.SAV", 54, 24), "File name [RUN\\x1B.SAV] ? ");
  const std::string prompt = file_name_prompt("a/long/path/to/RUN\x1b\x1b.SAV", 54, 24);
  EXPECT_EQ(prompt, "File name [...\\x1B\\x1B.SAV] ? ");
}

}  // namespace
}  // namespace flowdesk
