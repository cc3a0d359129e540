// The tube problem's report header and result files, byte for byte, on a
// small case whose fields are set by formula; and the entry-length rules.
#include "problem/usrout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "case_files.h"
#include "common/errors.h"
#include "problem/input.h"
#include "problem/tube.h"
#include "solver/geom.h"
#include "solver/report.h"
#include "solver/grid.h"
#include "solver/store.h"
#include "support/file_faults.h"
#include "support/golden.h"
#include "support/temp_dir.h"

namespace flowdesk {
namespace {

using testing::read_all;

const char* const result_files[] = {"TUBE_VEL.ARW", "TUBE_PRS.CNT", "TUBE_VIS.CNT",
                                    "RES_LE.DAT",   "RES_VEL.DAT",  "RES_PRS.DAT",
                                    "RES_P2X.DAT",  "RES_U2X.DAT"};

// NI = 6, NJ = 5 of the example tube, with fields that differ at every node.
void small_case(int ni) {
  reset_store();
  INPUT(testing::write_case(testing::example_with(
      {{15, std::to_string(std::max(ni, 4))}, {17, "5"}, {106, "2"}, {108, "2"}})));
  if (ni < 4) {
    // The reader refuses a grid without a solved axial-velocity node, but
    // the report must still cope with one: place its nodes by hand.
    NI = ni;
    float ratio = 1.04f;
    GRID2(X, max_nodes, 0.0f, XLTUBE, 2, NI - 1, ratio);
    X(1) = -X(2);
    X(NI) = 2.0f * XLTUBE - X(NI - 1);
  }
  GEOM();
  INIT();
  for (int J = 1; J <= NJ; ++J)
    for (int I = 1; I <= NI; ++I) {
      U(I, J) = 0.12f + 0.01f * static_cast<float>(I) - 0.02f * static_cast<float>(J);
      V(I, J) = 1.0e-4f * static_cast<float>(I - J);
      P(I, J) = 200.0f - 25.0f * static_cast<float>(I) + 0.5f * static_cast<float>(J);
      VIS(I, J) = 0.5f + 0.01f * static_cast<float>(J);
    }
}

class Usrout : public ::testing::Test {
 protected:
  testing::TempDir dir;
};

TEST_F(Usrout, ReportHeader) {
  small_case(6);
  RESFIL = "HEADER.TXT";
  report_open(true);
  USROUT(1);
  USROUT(2);  // nothing
  USROUT(3);  // nothing
  report_close();
  testing::expect_golden_text("usrout/header.txt", read_all("HEADER.TXT"));
}

TEST_F(Usrout, ResultFilesNotDeveloped) {
  small_case(6);
  USROUT(4);
  for (const char* name : result_files) {
    SCOPED_TRACE(name);
    testing::expect_golden_text(std::string("usrout/") + name, read_all(name));
  }
}

TEST_F(Usrout, EntryLengthInterpolatesBetweenUNodes) {
  small_case(6);
  // Developed (U > 0.99 * 2 * UIN) first at I = 4, between XU(3) and XU(4).
  for (int I = 1; I <= NI; ++I) U(I, 1) = U(I, 2) = I >= 4 ? 0.199f : 0.15f;
  USROUT(4);
  testing::expect_golden_text("usrout/developed/RES_LE.DAT", read_all("RES_LE.DAT"));
  const std::string vel = read_all("RES_VEL.DAT");
  EXPECT_NE(vel.find(" HAS BEEN DEVELOP.:    T\n ENTRY LENGTH     :"), std::string::npos);
}

TEST_F(Usrout, PressureGradientTablesFollowNI) {
  for (int ni : {3, 4}) {
    SCOPED_TRACE(ni);
    small_case(ni);
    USROUT(4);
    const std::string prs = read_all("RES_PRS.DAT");
    std::size_t tables = 0;
    for (std::size_t at = prs.find("\nI="); at != std::string::npos; at = prs.find("\nI=", at + 1))
      ++tables;
    EXPECT_EQ(tables, ni == 4 ? 1u : 0u);
  }
}

TEST_F(Usrout, UnwritableResultFileIsNamedAndTheOthersAreStillWritten) {
  small_case(6);
  std::filesystem::create_directory("RES_VEL.DAT");  // cannot be opened as a file
  try {
    USROUT(4);
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("RES_VEL.DAT"), std::string::npos);
  }
  EXPECT_FALSE(read_all("RES_U2X.DAT").empty());
}

// A disk that fills up under the larger result files, then a folder where
// none can be created: each file that failed is named with its reason, in
// file order, the earlier run's file of that name is kept whole, and every
// other one is still written in full.
TEST_F(Usrout, FullDiskAndReadOnlyFolderNameEveryFileThatFailed) {
  small_case(6);
  USROUT(4);
  std::vector<std::string> earlier;
  for (const char* name : result_files) earlier.push_back(read_all(name));
  std::string message;
  {
    const testing::FileSizeLimit limit(300);
    try {
      USROUT(4);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      message = e.what();
    }
  }
  std::string want;
  for (std::size_t k = 0; k < std::size(result_files); ++k) {
    SCOPED_TRACE(result_files[k]);
    EXPECT_EQ(read_all(result_files[k]), earlier[k]);
    if (earlier[k].size() <= 300) continue;
    want += (want.empty() ? "" : "; ") + std::string("Result file \"") + result_files[k] +
            "\" not written: cannot write the file (File too large)";
  }
  EXPECT_FALSE(want.empty());
  EXPECT_EQ(message, want);

  testing::ReadOnlyDirectory ro("RO");
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(ro.path());
  message.clear();
  try {
    USROUT(4);
  } catch (const FileError& e) {
    message = e.what();
  }
  std::filesystem::current_path(here);
  want.clear();
  for (const char* name : result_files)
    want += (want.empty() ? "" : "; ") + std::string("Result file \"") + name +
            "\" not written: cannot create a file in the directory \".\" (Permission denied)";
  EXPECT_EQ(message, want);
}

}  // namespace
}  // namespace flowdesk
