// The whole-field files read back by VTK's own reader and Python's csv
// module: grid, node values and case values of the .vtr, the CSV's heading
// and rows to the last bit, a .pvd with one entry per step, and writes that
// fail naming the file and the reason with the earlier file left whole.
#include "files/field_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <optional>
#include <sstream>

#include "common/errors.h"
#include "files/node_values.h"
#include "solver/geom.h"
#include "solver/store.h"
#include "support/field_readers.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace flowdesk {
namespace {

namespace fs = std::filesystem;
using testing::read_back;

class FieldFilesTest : public ::testing::Test {
 protected:
  testing::TempDir dir;

  // 5 x 4 nodes on a non-uniform grid; the scalars tell their node in
  // values that need all nine digits.
  void SetUp() override {
    reset_store();
    AXISYM = true;
    NI = 5;
    NJ = 4;
    const float xs[] = {-0.5f, 0.5f, 1.7f, 2.3f, 3.1f}, ys[] = {-0.25f, 0.25f, 0.9f, 1.3f};
    for (int I = 1; I <= NI; ++I) X(I) = xs[I - 1];
    for (int J = 1; J <= NJ; ++J) Y(J) = ys[J - 1];
    GEOM();
    for (int I = 1; I <= NI; ++I)
      for (int J = 1; J <= NJ; ++J) {
        const float node = static_cast<float>(10 * I + J);
        U(I, J) = 1.0f / node;
        V(I, J) = -1.0f / (node * node);
        P(I, J) = 1.0e5f / 3.0f + node;
        T(I, J) = node / 7.0f;
        DEN(I, J) = 1000.0f + node;
        VIS(I, J) = 1.0e-3f / node;
        PSI(I, J) = -node * 1.0e-7f;
      }
    NITER = 42;
    STEADY = false;
    ITSTEP = 3;
    TIME = 0.03f;
  }
  static int node(int I, int J) { return (J - 1) * NI + (I - 1); }
};

TEST_F(FieldFilesTest, VtkReadsTheGridTheNodeValuesAndTheCase) {
  for (bool axisym : {true, false}) {
    SCOPED_TRACE(axisym ? "tube" : "channel");
    AXISYM = axisym;
    write_vtr("case.vtr");
    const testing::ReadBack back = read_back("vtr", "case.vtr");
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.numbers.at("dims"), (std::vector<double>{5, 4, 1}));
    for (int I = 1; I <= NI; ++I) EXPECT_EQ(static_cast<float>(back.numbers.at("x")[I - 1]), X(I));
    for (int J = 1; J <= NJ; ++J) EXPECT_EQ(static_cast<float>(back.numbers.at("y")[J - 1]), Y(J));
    EXPECT_EQ(back.texts.at("vectors"), "velocity");
    for (int I = 1; I <= NI; ++I)
      for (int J = 1; J <= NJ; ++J) {
        SCOPED_TRACE(::testing::Message() << "node (" << I << "," << J << ")");
        EXPECT_EQ(static_cast<float>(back.point("P", I - 1, J - 1)), P(I, J));
        EXPECT_EQ(static_cast<float>(back.point("T", I - 1, J - 1)), T(I, J));
        EXPECT_EQ(static_cast<float>(back.point("DEN", I - 1, J - 1)), DEN(I, J));
        EXPECT_EQ(static_cast<float>(back.point("VIS", I - 1, J - 1)), VIS(I, J));
        EXPECT_EQ(back.point("velocity", I - 1, J - 1, 2, 3), 0.0);
        EXPECT_EQ(static_cast<float>(back.numbers.at("field:U_face")[static_cast<std::size_t>(node(I, J))]),
                  U(I, J));
      }
    // Node (3,2): FX = 0.6/1.2, FY = 0.25/0.65 from the faces around it.
    const float FX = (X(3) - X(2)) / (X(4) - X(2)), FY = (Y(2) - Y(1)) / (Y(3) - Y(1));
    EXPECT_EQ(static_cast<float>(back.point("velocity", 2, 1, 0, 3)), (1 - FX) * U(3, 2) + FX * U(4, 2));
    EXPECT_EQ(static_cast<float>(back.point("velocity", 2, 1, 1, 3)), (1 - FY) * V(3, 2) + FY * V(3, 3));
    EXPECT_EQ(static_cast<float>(back.point("PSI", 2, 1)), node_psi(3, 2));
    // Every mirror node is hidden, every fluid node drawn: 3 x 2 fluid nodes.
    std::vector<double> hidden;
    for (int k = 0; k < NI * NJ; ++k)
      if (!node_is_fluid(k % NI + 1, k / NI + 1)) hidden.push_back(k);
    EXPECT_EQ(hidden.size(), 14u);
    EXPECT_EQ(back.numbers.at("hidden"), hidden);
    EXPECT_EQ(back.point("vtkGhostType", 0, 0), 2.0);
    EXPECT_EQ(back.point("vtkGhostType", 2, 1), 0.0);
    EXPECT_EQ(back.numbers.at("field:NITER"), std::vector<double>{42});
    EXPECT_EQ(static_cast<float>(back.numbers.at("field:TimeValue")[0]), 0.03f);
    EXPECT_EQ(back.numbers.at("field:AXISYM"), std::vector<double>{axisym ? 1.0 : 0.0});
    EXPECT_EQ(back.texts.at("NOTE").find("y the radius r [m]") != std::string::npos, axisym)
        << back.texts.at("NOTE");
  }
}

TEST_F(FieldFilesTest, CsvRowsHoldEveryNodeExactly) {
  write_csv("case.csv");
  const testing::ReadBack back = read_back("csv", "case.csv");
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.texts.at("header"),
            "x [m]|r [m]|U [m/s]|V [m/s]|P [Pa]|T|DEN [kg/m3]|VIS [Pa.s]|PSI|where");
  ASSERT_EQ(back.rows.size(), 20u);
  // Rows J = 1..4, I = 1..5 in file order: the axis row, two fluid rows
  // between the inlet and outlet mirrors, the wall row; corners outside.
  const std::vector<std::string> places = {
      "outside", "axis",  "axis",  "axis",  "outside", "inlet",   "fluid", "fluid", "fluid", "outlet",
      "inlet",   "fluid", "fluid", "fluid", "outlet",  "outside", "wall",  "wall",  "wall",  "outside"};
  EXPECT_EQ(back.places, places);
  for (int I = 1; I <= NI; ++I)
    for (int J = 1; J <= NJ; ++J) {
      SCOPED_TRACE(::testing::Message() << "node (" << I << "," << J << ")");
      const std::vector<double>& row = back.rows[static_cast<std::size_t>(node(I, J))];
      ASSERT_EQ(row.size(), 9u);
      const float expected[] = {X(I),    Y(J),      node_u(I, J), node_v(I, J),  P(I, J),
                                T(I, J), DEN(I, J), VIS(I, J),    node_psi(I, J)};
      for (std::size_t c = 0; c < 9; ++c) EXPECT_EQ(static_cast<float>(row[c]), expected[c]) << c;
    }
}

TEST_F(FieldFilesTest, SeriesListsEveryStepWithItsTime) {
  fs::create_directory("steps");
  FieldSeries series("steps");
  for (ITSTEP = 1; ITSTEP <= 3; ++ITSTEP) {
    TIME = 0.01f * static_cast<float>(ITSTEP);
    series.step();
  }
  const testing::ReadBack back = read_back("pvd", "steps/field.pvd");
  ASSERT_EQ(back.datasets.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    std::istringstream entry(back.datasets[static_cast<std::size_t>(k - 1)]);
    double timestep = 0, time_value = 0;
    int points = 0;
    std::string file;
    entry >> timestep >> time_value >> points >> file;
    EXPECT_EQ(static_cast<float>(timestep), 0.01f * static_cast<float>(k));
    EXPECT_EQ(static_cast<float>(time_value), static_cast<float>(timestep));
    EXPECT_EQ(points, 20);
    EXPECT_EQ(file, "field_000" + std::to_string(k) + ".vtr");
  }
}

TEST_F(FieldFilesTest, AFailedWriteNamesTheFileAndLeavesTheEarlierOne) {
  testing::ReadOnlyDirectory read_only("ro");
  struct Case {
    std::string name, reason;
    rlim_t limit;  // 0: none
  };
  const Case cases[] = {
      {"keep.vtr", "File too large", 2000},
      {"keep.csv", "File too large", 500},
      {"no-dir/field.csv", "No such file or directory", 0},
      {read_only.path() + "/field.vtr", "Permission denied", 0},
  };
  write_vtr("keep.vtr");
  write_csv("keep.csv");
  const std::string vtr = testing::read_all("keep.vtr"), csv = testing::read_all("keep.csv");
  P(2, 2) = -1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      std::optional<testing::FileSizeLimit> limit;
      if (c.limit > 0) limit.emplace(c.limit);
      if (c.name.ends_with(".vtr"))
        write_vtr(c.name);
      else
        write_csv(c.name);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("\"" + c.name + "\""), std::string::npos) << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
      EXPECT_EQ(what.ends_with("The earlier file is unchanged."), c.name.starts_with("keep")) << what;
    }
  }
  EXPECT_EQ(testing::read_all("keep.vtr"), vtr);
  EXPECT_EQ(testing::read_all("keep.csv"), csv);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(".")) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {"keep.csv", "keep.vtr"};
  if (read_only.path() == "ro") expected.push_back("ro");
  EXPECT_EQ(left, expected);  // no temporary file stays behind
}

}  // namespace
}  // namespace flowdesk
