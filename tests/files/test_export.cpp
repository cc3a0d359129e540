// Field data files: the free-format line of each kind (60 characters for
// .VEL, 45 for three values) with the velocities weighted to the node on a
// non-uniform grid, the node order, the files and confirmations of each
// variable code, the base-name rules, and files that cannot be written.
#include "files/export.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <optional>

#include "common/errors.h"
#include "solver/store.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace flowdesk {
namespace {

namespace fs = std::filesystem;

class ExportTest : public ::testing::Test {
 protected:
  testing::TempDir dir;

  // 5 x 4 nodes on a non-uniform grid; every field value tells its node.
  void SetUp() override {
    reset_store();
    NI = 5;
    NJ = 4;
    NIM1 = NJM1 = 0;  // stale, as right after a flow field was read: not used
    const float xs[] = {0.0f, 1.0f, 3.0f, 4.0f, 6.0f}, ys[] = {0.0f, 0.5f, 2.0f, 2.5f};
    for (int I = 1; I <= NI; ++I) X(I) = xs[I - 1];
    for (int J = 1; J <= NJ; ++J) Y(J) = ys[J - 1];
    for (int I = 1; I <= NI; ++I)
      for (int J = 1; J <= NJ; ++J) {
        const float node = static_cast<float>(10 * I + J);
        P(I, J) = node;
        T(I, J) = -node;
        DEN(I, J) = 1000.0f + node;
        VIS(I, J) = 1.0E-3f * node;
      }
    U(2, 2) = 3.0f;
    U(3, 2) = 6.0f;   // FX at I = 2 is 1/3: UP = 4
    V(2, 2) = 8.0f;
    V(2, 3) = 4.0f;   // FY at J = 2 is 1/4: VP = 7
  }
};

TEST_F(ExportTest, LinesHoldCoordinatesAndNodeValuesInFreeFormat) {
  // The node (2,2) is at x = 1, y = 0.5.
  const std::string at = std::string("    1.00000    ") + "   0.500000    ";
  struct Case {
    ExportValues values;
    std::string line;
  };
  const Case cases[] = {
      {ExportValues::velocities, at + "    4.00000    " + "    7.00000    "},
      {ExportValues::axial, at + "    4.00000    "},
      {ExportValues::radial, at + "    7.00000    "},
      {ExportValues::pressure, at + "    22.0000    "},
      {ExportValues::temperature, at + "   -22.0000    "},
      {ExportValues::density, at + "    1022.00    "},
      {ExportValues::viscosity, at + "   0.220000E-01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(export_line(c.values, 2, 2), c.line);
  }
  EXPECT_EQ(export_line(ExportValues::velocities, 2, 2).size(), 60u);
  EXPECT_EQ(export_line(ExportValues::viscosity, 2, 2).size(), 45u);
}

TEST_F(ExportTest, OneLinePerInteriorNodeRowByRow) {
  write_export_file("RUN.PRS", ExportValues::pressure);
  const std::vector<std::string> lines = testing::read_lines("RUN.PRS");
  ASSERT_EQ(lines.size(), 6u);  // I = 2..4 inner, J = 2..3 outer
  const int order[][2] = {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lines[k], export_line(ExportValues::pressure, order[k][0], order[k][1]));
    EXPECT_EQ(lines[k].size(), 45u);
  }
  EXPECT_EQ(lines[5].substr(30), "    43.0000    ");
}

TEST_F(ExportTest, EachVariableCodeWritesItsFilesInOrder) {
  struct Case {
    int code;
    std::vector<std::string> extensions, confirmations;
  };
  const Case cases[] = {
      {1, {".VEL", ".U"}, {".VEL] created.", ".U  ] created."}},
      {2, {".VEL", ".V"}, {".VEL] created.", ".V  ] created."}},
      {3, {".PRS"}, {".PRS] created."}},
      {4, {".TMP"}, {".TMP] created."}},
      {5, {".DEN"}, {".DEN] created."}},
      {6, {".VIS"}, {".VIS] created."}},
      {999, {}, {}},
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<std::string> extensions, confirmations;
    for (const ExportFile& f : export_files(c.code)) {
      extensions.emplace_back(f.extension);
      confirmations.emplace_back(f.created_text);
    }
    EXPECT_EQ(extensions, c.extensions);
    EXPECT_EQ(confirmations, c.confirmations);
  }
  EXPECT_EQ(export_files(1)[0].values, ExportValues::velocities);
  EXPECT_EQ(export_files(1)[1].values, ExportValues::axial);
  EXPECT_EQ(export_files(2)[1].values, ExportValues::radial);
}

TEST(ExportBase, TextBeforeTheFirstUsableFullStop) {
  struct Case {
    const char* reply;
    const char* base;
  };
  const Case cases[] = {
      {"RUN1.DAT", "RUN1"},         {".DAT", ".DAT"},          {"RUN1", "RUN1"},
      {"  RUN1.DAT   ", "RUN1"},    {"a.b.c", "a"},            {"R.", "R"},
      {"../x.dat", "../x"},         {"dir.d/run", "dir.d/run"}, {"out/.DAT", "out/.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(export_base(c.reply), c.base);
  }
}

// A missing folder, a full disk, a disk that fills up and a read-only
// folder: each is named with its reason, nothing half-written is left, and
// an earlier export of the same name stays as it was.
TEST_F(ExportTest, WritingFaultsAreNamedAndKeepTheEarlierFile) {
  write_export_file("OLD.VEL", ExportValues::velocities);
  const std::string earlier = testing::read_all("OLD.VEL");
  fs::create_symlink("/dev/full", "FULL.VEL");
  testing::ReadOnlyDirectory ro("RO");
  const std::string kept = "  The earlier file is unchanged.";
  struct Case {
    std::string name;
    rlim_t limit;  // 0: none
    std::string message;
  } cases[] = {
      {"no-such-dir/RUN.VEL", 0,
       "Field not exported to \"no-such-dir/RUN.VEL\": cannot create a file in the directory "
       "\"no-such-dir\" (No such file or directory)."},
      {"FULL.VEL", 0, "Field not exported to \"FULL.VEL\": it is not an ordinary file." + kept},
      {"BIG.VEL", 50, "Field not exported to \"BIG.VEL\": cannot write the file (File too large)."},
      {"OLD.VEL", 50,
       "Field not exported to \"OLD.VEL\": cannot write the file (File too large)." + kept},
      {ro.path() + "/RUN.VEL", 0,
       "Field not exported to \"" + ro.path() + "/RUN.VEL\": cannot create a file in the directory \"" +
           ro.path() + "\" (Permission denied)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<testing::FileSizeLimit> limit;
    if (c.limit > 0) limit.emplace(c.limit);
    try {
      write_export_file(c.name, ExportValues::velocities);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(testing::read_all("OLD.VEL"), earlier);
  EXPECT_FALSE(fs::exists("BIG.VEL"));
  EXPECT_FALSE(fs::exists("no-such-dir"));
}

}  // namespace
}  // namespace flowdesk
