// The Problem menu's dialogues read the problem-file table: every name they
// list is a row with a prompt, Solution Params keeps its screen's prompts,
// and each prompt takes exactly what the file takes -- the reader's extreme
// values, typed again, are kept, and one beyond them is refused by both.
#include "shell/dialogue.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/keys.h"
#include "problem/input.h"
#include "shell/shell.h"
#include "solver/store.h"
#include "support/temp_dir.h"
#include "windows/toolkit_fixture.h"

namespace flowdesk {
namespace {

namespace fs = std::filesystem;

class DialogueTest : public testing::ToolkitTest {
 protected:
  testing::TempDir dir;
  std::string example;

  void SetUp() override {
    ToolkitTest::SetUp();
    fs::copy_file(fs::path(FLOWDESK_EXAMPLES_DIR) / "tube" / "PROB.INP", "PROB.INP");
    example = testing::read_all("PROB.INP");
    reset_store();
    WININIT();
    INPUT();
  }

  // Whether the reader takes TEXT on the line of V (a fault of another
  // value, such as a node index outside a smaller grid, does not count).
  bool file_takes(const ProbValue& v, const std::string& text) const {
    std::vector<std::string> lines = testing::read_lines("PROB.INP");
    lines.at(static_cast<std::size_t>(v.line - 1)) = text;
    std::string file;
    for (const std::string& l : lines) file += l + "\n";
    const std::string mark = "line " + std::to_string(v.line) + " (" + std::string(v.name) + ")";
    for (const ProbFault& f : read_problem_text(file).faults)
      if (f.text.find(mark) != std::string::npos) return false;
    return true;
  }
};

std::vector<std::string_view> listed_names() {
  std::vector<std::string_view> names;
  for (const ParamGroup& g : solution_param_groups()) names.insert(names.end(), g.names.begin(), g.names.end());
  for (std::string_view n : physics_names()) names.push_back(n);
  return names;
}

TEST_F(DialogueTest, EveryListedNameIsARowWithAPrompt) {
  for (std::string_view name : listed_names()) {
    SCOPED_TRACE(std::string(name));
    const ProbValue* v = find_prob_value(name);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->prompt.empty());
    ASSERT_TRUE(std::holds_alternative<int*>(v->target) || std::holds_alternative<float*>(v->target) ||
                std::holds_alternative<bool*>(v->target));
  }
  EXPECT_THROW(prob_value("XLTUBEE"), UnknownProbValue);
  EXPECT_THROW(ask_value("RNORMM"), UnknownProbValue);  // a row no dialogue asks
}

// The questions and prompts of the Solution Params screen, word for word.
TEST_F(DialogueTest, SolutionParamsKeepsItsScreensTexts) {
  const std::vector<std::vector<std::string>> expected = {
      {"Change Relaxation Parameters ? ", "URFU : ", "URFV : ", "URFP : ", "URFT : "},
      {"Change number of TDMA sweeps ? ", "LITERU : ", "LITERV : ", "LITERP : ", "LITERT : "},
      {"Select dependent variables ? ", "INCALU : ", "INCALV : ", "INCALP : ", "INCALT : ", "INPRO  : "},
      {"Alter Fixed Pressure Location ? ", "IPREF : ", "JPREF : "},
      {"Alter Monitoring Location ? ", "IMON : ", "JMON : "},
      {"Alter Maximum Iterations Number ? ", "MAXIT : "},
      {"Alter Maximum Source Residuals ? ", "SORMAX : "},
      {"Iteration print index ? ", "NITPRI : "},
      {"Time print index ? ", "NSTPRI : "},
  };
  std::vector<std::vector<std::string>> shown;
  for (const ParamGroup& g : solution_param_groups()) {
    shown.push_back({std::string(g.question)});
    for (std::string_view name : g.names) shown.back().emplace_back(prob_value(name).prompt);
  }
  EXPECT_EQ(shown, expected);
}

std::string text_of(double value, bool integer) {
  char text[40];
  if (integer)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(value)));
  return text;
}

// Each bound of each prompt, and one step beyond it where a number can
// stand there: the reader and the prompt agree on every one.  A refused
// answer is asked again; the empty reply that follows keeps the value.
TEST_F(DialogueTest, PromptsTakeTheFilesExtremesAndRefuseBeyondThem) {
  constexpr double huge = static_cast<double>(FLT_MAX);
  for (std::string_view name : listed_names()) {
    const ProbValue& v = prob_value(name);
    if (std::holds_alternative<bool ProbCase::*>(v.slot)) continue;
    const bool integer = std::holds_alternative<int ProbCase::*>(v.slot);
    const PromptRange r = prompt_range(v, NI, NJ);
    struct Try {
      std::string text;
      bool taken;
    };
    std::vector<Try> tries = {{text_of(r.low, integer), true}, {text_of(r.high, integer), true}};
    tries.push_back({text_of(integer ? r.low - 1 : (r.low > 0 ? r.low * 0.99 : r.low - 0.01), integer), false});
    if (integer || r.high < huge) tries.push_back({text_of(integer ? r.high + 1 : r.high * 1.01, integer), false});
    for (const Try& t : tries) {
      SCOPED_TRACE(std::string(name) + " = " + t.text);
      EXPECT_EQ(file_takes(v, t.text), t.taken);
      ProbCase copy = read_problem().values;
      const bool physics = std::find(physics_names().begin(), physics_names().end(), name) != physics_names().end();
      ProbCase* into = physics ? &copy : nullptr;
      if (!physics) INPUT();
      keys.type(t.text).key(code_enter);
      if (!t.taken) keys.key(code_enter);
      ask_value(name, into);
      EXPECT_EQ(keys.keys_left(), 0u);
      const double was = integer ? read_problem().values.*std::get<int ProbCase::*>(v.slot)
                                 : static_cast<double>(read_problem().values.*std::get<float ProbCase::*>(v.slot));
      const double now = integer ? (physics ? copy.*std::get<int ProbCase::*>(v.slot) : *std::get<int*>(v.target))
                                 : static_cast<double>(physics ? copy.*std::get<float ProbCase::*>(v.slot)
                                                               : *std::get<float*>(v.target));
      const double typed = integer ? std::stod(t.text) : static_cast<double>(std::strtof(t.text.c_str(), nullptr));
      EXPECT_EQ(now, t.taken ? typed : was);
    }
  }
}

}  // namespace
}  // namespace flowdesk
