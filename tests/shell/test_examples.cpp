// Every shipped example solves in batch as it is: the tube and the plane
// channel converge, and the summary says which geometry each one is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "run_flowdesk.h"
#include "support/temp_dir.h"

namespace flowdesk {
namespace {

namespace fs = std::filesystem;

TEST(Examples, EveryShippedCaseConvergesInBatch) {
  testing::TempDir dir;
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(FLOWDESK_EXAMPLES_DIR)) {
    const fs::path input = entry.path() / "PROB.INP";
    if (!fs::exists(input)) continue;  // the study script's folder
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++cases;
    fs::create_directory(name);
    fs::copy_file(input, fs::path(name) / "PROB.INP");
    const testing::Outcome run = testing::flowdesk({"--batch", "--dir", name, "--summary", "s.json"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(fs::path(name) / "s.json");
    const nlohmann::json s = nlohmann::json::parse(in);
    EXPECT_EQ(s["outcome"], "converged");
    if (name == "tube" || name == "channel") {
      EXPECT_EQ(s["case"]["AXISYM"], name == "tube");
    }
  }
  EXPECT_GE(cases, 2) << "the tube and the channel";
}

}  // namespace
}  // namespace flowdesk
