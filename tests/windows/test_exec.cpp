// EXEC: the two refusals in their order, and a viewer that gets the report
// name as one argument, whatever characters it holds, with nothing else run.
#include "windows/exec.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "common/attributes.h"
#include "toolkit_fixture.h"
#include "windows/window.h"
#include "support/waits_for_key.h"

namespace flowdesk {
namespace {

namespace fs = std::filesystem;

class Exec : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    WOPEN(8, 6, 9, 13, 70, 13, attr_window);
    saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    unsetenv("COMSPEC");
    setenv("SHELL", "/bin/sh", 1);
    // A stand-in viewer that writes each argument it was given on a line.
    fs::create_directory("bin");
    std::ofstream("bin/viewer") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n";
    fs::permissions("bin/viewer", fs::perms::owner_all);
    setenv("PATH", (fs::current_path() / "bin").string().append(":").append(saved_path_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    ToolkitTest::TearDown();
  }
  bool message_shows(const std::string& text) {
    for (int r = 0; r < 25; ++r)
      if (screen_row_text(r).find(text) != std::string::npos) return true;
    return false;
  }
  testing::TempDir dir;
  std::string saved_path_;
};

TEST_F(Exec, ArgumentIsDataNeverACommand) {
  const std::string name = "my report; rm -rf x | $(touch pwned) `touch pwned2` 'q' \"dq\"";
  EXEC("viewer", name, 8);
  EXPECT_EQ(testing::read_all("args.txt"), "./" + name + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
}

// The interpreter named is the one looked for, and the message, longer
// than the box, is broken between words.
TEST_F(Exec, MissingInterpreterIsNamedFirst) {
  for (const char* variable : {"COMSPEC", "SHELL"}) {
    SCOPED_TRACE(variable);
    if (std::string_view(variable) == "SHELL") unsetenv("COMSPEC");
    setenv(variable, "/no/such/interpreter", 1);
    // With no key scripted the message is still on the screen when the
    // script runs out.
    EXPECT_WAITS_FOR_KEY(EXEC("no-such-viewer", "RESULT.TXT", 8));
    EXPECT_TRUE(message_shows("Command interpreter [/no/such/interpreter] not found."));
    EXPECT_TRUE(message_shows(" Execution impossible."));
    EXPECT_FALSE(fs::exists("args.txt"));
    reset_menu();
  }
}

// A report name like an option ("-R") or a viewer's command ("+G") reaches
// the viewer as a name; an absolute name needs nothing.
TEST_F(Exec, ANameLikeAnOptionOrACommandStaysAName) {
  const struct {
    const char* name;
    const char* given;
  } cases[] = {{"-R report", "./-R report"}, {"+G", "./+G"}, {"/tmp/r.txt", "/tmp/r.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXEC("viewer", c.name, 8);
    EXPECT_EQ(testing::read_all("args.txt"), std::string(c.given) + "\n");
  }
}

// The viewer's own words about a failure went with its screen, so the box
// says it failed, naming viewer, file and status; a viewer that ends well
// gets no box.
TEST_F(Exec, AFailingViewerIsReported) {
  std::ofstream("bin/failing") << "#!/bin/sh\nexit 3\n";
  fs::permissions("bin/failing", fs::perms::owner_all);
  EXPECT_WAITS_FOR_KEY(EXEC("failing", "RESULT.TXT", 8));
  EXPECT_TRUE(message_shows("Program [failing] failed on [RESULT.TXT] (exit status 3)."));
  reset_menu();
  EXEC("viewer", "RESULT.TXT", 8);  // returns at once: no message waits
}

// Names in the messages are escaped: an ESC never reaches the terminal.
TEST_F(Exec, NamesInMessagesAreEscaped) {
  EXPECT_WAITS_FOR_KEY(EXEC("no\x1B[2Jviewer", "RESULT.TXT", 8));
  EXPECT_TRUE(message_shows("Program [no\\x1B[2Jviewer] not found."));
}

TEST_F(Exec, MissingProgramIsNamed) {
  EXPECT_WAITS_FOR_KEY(EXEC("no-such-viewer  ", "RESULT.TXT", 8));
  EXPECT_TRUE(message_shows("Program [no-such-viewer] not found. Execution impossible."));
}

TEST_F(Exec, ProgramOnlyInTheCurrentDirectoryIsNotRun) {
  fs::copy_file("bin/viewer", "localviewer");
  EXPECT_WAITS_FOR_KEY(EXEC("localviewer", "RESULT.TXT", 8));
  EXPECT_TRUE(message_shows("Program [localviewer] not found."));
  EXPECT_FALSE(fs::exists("args.txt"));
}

}  // namespace
}  // namespace flowdesk
