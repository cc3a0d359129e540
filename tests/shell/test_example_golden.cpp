// The shipped example solved by the real program, every file it writes
// compared byte for byte with the files kept in tests/golden/example/: the
// report, the eight result files and the saved flow field (as a hex dump).
// Any change to a single rounding of the solver shows here; after a change
// that is meant to alter results, FLOWDESK_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_flowdesk.h"
#include "support/golden.h"
#include "support/temp_dir.h"

namespace flowdesk {
namespace {

namespace fs = std::filesystem;

TEST(ExampleGolden, EveryFileOfTheShippedExampleIsUnchanged) {
  testing::TempDir dir;
  fs::create_directory("case");
  fs::copy_file(fs::path(FLOWDESK_EXAMPLES_DIR) / "tube" / "PROB.INP", "case/PROB.INP");
  const testing::Outcome run = testing::flowdesk({"--batch", "--dir", "case"});
  ASSERT_EQ(run.status, 0) << run.err;
  testing::expect_golden_text("example/stdout.txt", run.out);
  for (const char* name : {"RESULT.TXT", "TUBE_VEL.ARW", "TUBE_PRS.CNT", "TUBE_VIS.CNT",
                           "RES_LE.DAT", "RES_VEL.DAT", "RES_PRS.DAT", "RES_P2X.DAT",
                           "RES_U2X.DAT"}) {
    SCOPED_TRACE(name);
    testing::expect_golden_text(std::string("example/") + name,
                                testing::read_all(std::string("case/") + name));
  }
  testing::expect_golden_text("example/PHIDAT.SAV.hex",
                              testing::hex_dump(testing::read_all("case/PHIDAT.SAV")));
}

}  // namespace
}  // namespace flowdesk
