// INPUT on the shipped example and on copies of it with one thing wrong:
// every refusal names the file, line, variable, expectation and the text
// found, and leaves the case that was loaded before exactly as it was.
#include "problem/input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "case_files.h"
#include "common/errors.h"
#include "solver/store.h"

namespace flowdesk {
namespace {

using testing::example_lines;
using testing::example_path;
using testing::example_with;
using testing::store_digest;
using testing::write_case;

TEST(Input, ReadsTheShippedExample) {
  reset_store();
  INPUT(example_path());
  EXPECT_EQ(XLTUBE, 1.0f); EXPECT_EQ(RTUBE, 0.05f); EXPECT_EQ(UIN, 0.1f);
  EXPECT_TRUE(AXISYM); EXPECT_EQ(NI, 48); EXPECT_EQ(NJ, 26);
  EXPECT_TRUE(STEADY); EXPECT_EQ(NSTEP, 1); EXPECT_EQ(DT, 1.0f);
  EXPECT_TRUE(INCALU); EXPECT_TRUE(INCALV); EXPECT_TRUE(INCALP); EXPECT_FALSE(INCALT);
  EXPECT_EQ(DENSIT, 1000.0f); EXPECT_EQ(CONSK, 0.5f); EXPECT_EQ(POWN, 1.0f);
  EXPECT_EQ(PRANDL, 1.0f); EXPECT_TRUE(INPRO);
  EXPECT_EQ(MAXIT, 500); EXPECT_EQ(SORMAX, 3.0E-4f);
  EXPECT_EQ(URFU, 0.8f); EXPECT_EQ(URFV, 0.8f); EXPECT_EQ(URFP, 1.0f); EXPECT_EQ(URFVIS, 0.5f);
  EXPECT_EQ(IPREF, 2); EXPECT_EQ(JPREF, 2);
  EXPECT_EQ(ISOLU, 1); EXPECT_EQ(ISOLP, 1); EXPECT_EQ(SIPALF, 0.5f);
  EXPECT_EQ(LITERU, 2); EXPECT_EQ(LITERV, 2); EXPECT_EQ(LITERP, 30); EXPECT_EQ(LITERT, 1);
  EXPECT_EQ(SWTOLU, 1.0E-9f); EXPECT_EQ(SWTOLT, 1.0E-9f);
  EXPECT_EQ(IMON, 24); EXPECT_EQ(JMON, 13); EXPECT_EQ(NITPRI, 100); EXPECT_EQ(NSTPRI, 1);
  EXPECT_EQ(INFIL.trimmed(), "PHIDAT.SAV"); EXPECT_TRUE(SAVFLD);
  EXPECT_EQ(OUTFIL.trimmed(), "PHIDAT.SAV"); EXPECT_EQ(RESFIL.trimmed(), "RESULT.TXT");
  // Newtonian: DENSIT*UIN*D/CONSK.
  EXPECT_NEAR(REYN, 20.0f, 1e-5f);

  // Axial nodes expand by 1.04 and their mirrors continue the progression.
  EXPECT_EQ(X(1), -X(2));
  EXPECT_NEAR(X(48), 2.0f - X(47), 1e-6f);
  EXPECT_NEAR(X(2) - X(1), (X(3) - X(2)) / 1.04f, 1e-6f);
  EXPECT_NEAR(X(48) - X(47), 1.04f * (X(47) - X(46)), 1e-5f);
  // Radial nodes are uniform: 24 cells over the radius, half a cell from the axis.
  for (int J = 1; J <= 26; ++J) {
    SCOPED_TRACE(J);
    EXPECT_NEAR(Y(J), (static_cast<float>(J) - 1.5f) * 0.05f / 24.0f, 1e-7f);
  }
  // Nothing past the grid is written.
  EXPECT_EQ(Y(27), 0.0f);
}

TEST(Input, PowerLawReynoldsNumber) {
  for (float n : {0.5f, 1.5f}) {
    SCOPED_TRACE(n);
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(n));
    reset_store();
    INPUT(write_case(example_with({{44, text}})));
    double D = 0.1, K = 0.5, N = static_cast<double>(n);
    double want = 1000.0 * std::pow(0.1, 2.0 - N) * std::pow(D, N) /
                  (K * std::pow(8.0, N - 1.0) * std::pow((3.0 * N + 1.0) / (4.0 * N), N));
    EXPECT_NEAR(REYN, want, want * 1e-5);
  }
}

TEST(Input, CommentsAfterValuesAndLineEndsChangeNothing) {
  reset_store();
  INPUT(example_path());
  std::string plain = store_digest();

  std::vector<std::string> commented = example_lines();
  const int name_lines[] = {116, 120, 122};
  for (int line : {6, 8, 10, 13, 15, 17, 19, 21, 24, 26, 28, 31, 33, 35, 37, 40, 42, 44, 46, 48,
                   51, 53, 55, 57, 59, 61, 63, 65, 67, 69, 71, 74, 76, 79, 81, 83, 85, 87, 89,
                   91, 93, 95, 97, 99, 101, 103, 106, 108, 110, 112, 114, 118}) {
    std::string& text = commented[static_cast<std::size_t>(line - 1)];
    text = (line % 4 == 0) ? "  " + text + ", the value above" : text + "   ! a comment";
  }
  for (int line : name_lines) {
    std::string& text = commented[static_cast<std::size_t>(line - 1)];
    text.resize(12, ' ');
    text += "beyond column 12 is ignored";
  }
  struct Variant {
    const char* what;
    std::string file;
  };
  const Variant variants[] = {
      {"comments", write_case(commented)},
      {"CRLF line ends", write_case(example_lines(), "PROB.INP", "\r\n")},
      {"no newline at the end", write_case(example_lines(), "PROB.INP", "\n", false)},
      {"CRLF, no final newline", write_case(commented, "PROB.INP", "\r\n", false)},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    reset_store();
    INPUT(v.file);
    EXPECT_EQ(store_digest(), plain);
  }
}

TEST(Input, FileNamesAreTheFirstTwelveColumns) {
  struct Case {
    std::string line, name;
  };
  const Case cases[] = {
      {"RES.TXT", "RES.TXT     "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKL"},
      {"RUN 2.TXT", "RUN 2.TXT   "},
      {"A", "A           "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    reset_store();
    INPUT(write_case(example_with({{116, c.line}, {120, c.line}, {122, c.line}})));
    EXPECT_EQ(RESFIL.trimmed(), Text<12>(c.name).trimmed());
    EXPECT_EQ(INFIL.trimmed(), Text<12>(c.name).trimmed());
    EXPECT_EQ(OUTFIL.trimmed(), Text<12>(c.name).trimmed());
  }
}

// Each bad file is refused with its message, and the case read before stays.
TEST(Input, RefusalsNameLineVariableExpectationAndText) {
  struct Case {
    std::map<int, std::string> edits;
    std::string message;  // after the path (and a blank before "line")
  };
  const Case cases[] = {
      {{{15, "4x8"}}, "line 15 (NI): expected an integer, found \"4x8\""},
      {{{15, "4.0"}}, "line 15 (NI): expected an integer, found \"4.0\""},
      {{{17, ""}}, "line 17 (NJ): expected an integer, found an empty line"},
      {{{51, "   , 500"}}, "line 51 (MAXIT): expected an integer, found no value before \", 500\""},
      {{{8, "0,05"}},
       "line 8 (RTUBE): expected a real number with a decimal point, found \"0,05\" (a comma "
       "ends the value: write 0.05)"},
      {{{8, "0.5,0.6"}},
       "line 8 (RTUBE): expected one real number, found \"0.5,0.6\" (a comma ends the value: "
       "write one number)"},
      {{{53, "3.0F-4"}}, "line 53 (SORMAX): expected a real number, found \"3.0F-4\""},
      {{{19, "1E40"}}, "line 19 (XRATIO): expected a real number, found \"1E40\""},
      {{{13, "Y"}}, "line 13 (AXISYM): expected a logical (T or F), found \"Y\""},
      {{{114, "0"}}, "line 114 (RDFLD): expected a logical (T or F), found \"0\""},
      {{{122, ""}}, "line 122 (RESFIL): expected a file name, found an empty line"},
      {{{116, "            x"}}, "line 116 (INFIL): expected a file name, found an empty line"},
      {{{120, "  PHIDAT.SAV"}},
       "line 120 (OUTFIL): expected a file name starting in column 1, found \"  PHIDAT.SAV\""},
      {{{6, "-1.0"}},
       "line 6 (XLTUBE): expected a length of at least 1e-06 m (shorter lengths are lost in "
       "single precision), found \"-1.0\""},
      {{{15, "2"}},
       "line 15 (NI): expected an integer of at least 4 (the axial velocity is solved on nodes 3 "
       "to NI-1), found \"2\""},
      {{{17, "-5"}},
       "line 17 (NJ): expected an integer of at least 4 (the radial velocity is solved on nodes 3 "
       "to NJ-1), found \"-5\""},
      {{{24, "F"}, {28, "0.0"}},
       "line 28 (DT): expected a positive time step for time marching (STEADY is F), found \"0.0\""},
      {{{44, "0.0"}},
       "line 44 (POWN): expected a positive real number (the power law and the analytic "
       "solution need n > 0), found \"0.0\""},
      {{{44, "-1"}},
       "line 44 (POWN): expected a positive real number (the power law and the analytic "
       "solution need n > 0), found \"-1\""},
      {{{44, "0,5"}},
       "line 44 (POWN): expected a real number with a decimal point, found \"0,5\" (a comma "
       "ends the value: write 0.5)"},
      {{{8, "1,0\x05"}},
       "line 8 (RTUBE): expected a real number with a decimal point, found \"1,0\\x05\" (a comma "
       "ends the value: write 1.0\\x05)"},
      {{{51, "1,000"}},
       "line 51 (MAXIT): expected an integer, found \"1,000\" (a comma ends the value: write "
       "the digits alone)"},
      {{{46, "0"}},
       "line 46 (PRANDL): expected a non-zero real number (the thermal diffusivity divides by "
       "it), found \"0\""},
      {{{42, "-0.5"}},
       "line 42 (CONSK): expected a positive real number (the viscosity K*(shear rate)^(n-1) "
       "must be positive), found \"-0.5\""},
      {{{40, "-1000"}},
       "line 40 (DENSIT): expected a positive real number (a fluid has a positive density), "
       "found \"-1000\""},
      {{{40, "0"}},
       "line 40 (DENSIT): expected a positive real number (a fluid has a positive density), "
       "found \"0\""},
      {{{10, "0"}},
       "line 10 (UIN): expected a positive real number (the fluid must flow into the tube), "
       "found \"0\""},
      {{{8, "1E-30"}},
       "line 8 (RTUBE): expected a length of at least 1e-06 m (shorter lengths are lost in "
       "single precision), found \"1E-30\""},
      {{{19, "-1"}},
       "line 19 (XRATIO): expected a positive real number (each spacing is the ratio times the "
       "one before), found \"-1\""},
      {{{21, "0"}},
       "line 21 (YRATIO): expected a positive real number (each spacing is the ratio times the "
       "one before), found \"0\""},
      {{{55, "0"}}, "line 55 (RNORMM): expected a positive real number, found \"0\""},
      {{{57, "0.0"}}, "line 57 (RNORMU): expected a positive real number, found \"0.0\""},
      {{{59, "0"}}, "line 59 (RNORMV): expected a positive real number, found \"0\""},
      {{{61, "0"}},
       "line 61 (RNORMT): expected a positive real number (the temperature residual is divided "
       "by it), found \"0\""},
      {{{93, "2000000000"}},
       "line 93 (LITERP): expected an integer from 1 to 10000, found \"2000000000\""},
      {{{15, "3"}},
       "line 15 (NI): expected an integer of at least 4 (the axial velocity is solved on nodes 3 "
       "to NI-1), found \"3\""},
      // Spacings shrinking tenfold a node: the last axial nodes crowd at the outlet.
      {{{19, "0.1"}},
       "line 19 (XRATIO): the axial nodes 9 and 10 coincide in single precision (X = 1); "
       "expected a ratio nearer 1 or fewer nodes, found \"0.1\""},
      {{{74, "1"}}, "line 74 (IPREF): expected a node index from 2 to 47 (NI-1), found \"1\""},
      {{{74, "48"}}, "line 74 (IPREF): expected a node index from 2 to 47 (NI-1), found \"48\""},
      {{{76, "26"}}, "line 76 (JPREF): expected a node index from 2 to 25 (NJ-1), found \"26\""},
      {{{106, "0"}}, "line 106 (IMON): expected a node index from 2 to 47 (NI-1), found \"0\""},
      {{{17, "10"}, {108, "10"}},
       "line 108 (JMON): expected a node index from 2 to 9 (NJ-1), found \"10\""},
      {{{93, "10001"}}, "line 93 (LITERP): expected an integer from 1 to 10000, found \"10001\""},
      {{{89, "0"}}, "line 89 (LITERU): expected an integer from 1 to 10000, found \"0\""},
      {{{110, "0"}}, "line 110 (NITPRI): expected an integer from 1 to 999999, found \"0\""},
      {{{112, "-1"}}, "line 112 (NSTPRI): expected an integer from 1 to 999999, found \"-1\""},
      {{{51, "-5"}},
       "line 51 (MAXIT): expected an integer from 0 to 999999 (an iteration count is never "
       "negative; 0 stops after one, as Solution Params allows), found \"-5\""},
      {{{51, "1000000"}},
       "line 51 (MAXIT): expected an integer from 0 to 999999 (an iteration count is never "
       "negative; 0 stops after one, as Solution Params allows), found \"1000000\""},
      {{{63, "0"}},
       "line 63 (URFU): expected a real number from 1e-06 to 10 (the equation is divided by it; "
       "above 10 it over-corrects), found \"0\""},
      {{{44, "1E-40"}},
       "line 44 (POWN): expected a positive real number (the power law and the analytic "
       "solution need n > 0), found \"1E-40\""},
      {{{53, "-1E-4"}},
       "line 53 (SORMAX): expected a real number of 0 or more (a residual is never below 0; 0 "
       "iterates to MAXIT), found \"-1E-4\""},
      {{{24, "F"}, {26, "0"}, {28, "0.01"}},
       "line 26 (NSTEP): expected at least 1 time step for time marching (STEADY is F), found \"0\""},
      // Absurd magnitudes are refused, not trapped.
      {{{6, "3E38"}},
       "line 6 (XLTUBE): expected a length of at most 1e+12 m (the cell volumes would overflow "
       "single precision), found \"3E38\""},
      {{{40, "1E38"}, {10, "100"}},
       ": the Reynolds number from DENSIT, UIN, RTUBE, CONSK and POWN is beyond single "
       "precision"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    reset_store();
    INPUT(example_path());
    std::string before = store_digest();
    std::string path = write_case(example_with(c.edits));
    try {
      INPUT(path);
      ADD_FAILURE() << "not refused";
    } catch (const InputError& e) {
      EXPECT_EQ(e.what(), path + (c.message[0] == ':' ? "" : " ") + c.message);
    }
    EXPECT_EQ(store_digest(), before);
  }
}

TEST(Input, MissingFileAndShortFileAreRefused) {
  reset_store();
  INPUT(example_path());
  std::string before = store_digest();

  std::vector<std::string> short_file = example_lines();
  short_file.resize(56);
  std::string path = write_case(short_file);
  EXPECT_THROW(
      {
        try {
          INPUT(path);
        } catch (const InputError& e) {
          EXPECT_EQ(e.what(), path + " line 57 (RNORMU): expected a real number, found the end "
                                     "of the file after line 56");
          throw;
        }
      },
      InputError);

  std::string missing = path + ".missing";
  EXPECT_THROW(
      {
        try {
          INPUT(missing);
        } catch (const InputError& e) {
          EXPECT_EQ(e.what(), missing + ": cannot open the problem file (No such file or directory)");
          throw;
        }
      },
      InputError);
  EXPECT_EQ(store_digest(), before);
}

// Names that are no ordinary file would hang the reader: a named pipe
// blocks the open until someone writes, /dev/zero never ends, and neither
// does one endless line.  Each is refused at once; the case stays.
TEST(Input, OnlyAnOrdinaryFileOfBoundedSizeIsRead) {
  reset_store();
  INPUT(example_path());
  const std::string before = store_digest();
  const std::string dir = write_case(example_lines()) + ".d";
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  const std::string fifo = dir + "/fifo.inp", zero = dir + "/zero.inp", endless = dir + "/endless.inp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  std::ofstream(endless) << std::string(2u << 20, 'x');
  const struct {
    std::string path, expected;
  } cases[] = {
      {fifo, fifo + ": cannot open the problem file (it is a named pipe, not an ordinary file)"},
      {zero, zero + ": cannot open the problem file (it is a character device, not an ordinary file)"},
      {dir, dir + ": cannot open the problem file (it is a directory, not an ordinary file)"},
      {endless, endless + ": more than 1048576 bytes hold fewer than 122 lines; this is not a problem file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      INPUT(c.path);
      ADD_FAILURE() << "read";
    } catch (const InputError& e) {
      EXPECT_EQ(e.what(), c.expected);
    }
  }
  EXPECT_EQ(store_digest(), before);
  // The whole-file read behind an in-place rewrite keeps to the same rules.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      read_problem_bytes(c.path);
      ADD_FAILURE() << "read";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.path.size() + 2), c.path + ": ");
    }
  }
  EXPECT_EQ(read_problem_bytes(example_path()).size(), std::filesystem::file_size(example_path()));
}

// A file that ends early, at any line, names the first value it lacks and
// where the file ended; the case read before stays.
TEST(Input, FileEndingAtAnyLineNamesTheFirstMissingValue) {
  const int value_lines[] = {6,   8,   10,  13,  15,  17,  19,  21,  24,  26,  28,  31,  33,  35,
                             37,  40,  42,  44,  46,  48,  51,  53,  55,  57,  59,  61,  63,  65,
                             67,  69,  71,  74,  76,  79,  81,  83,  85,  87,  89,  91,  93,  95,
                             97,  99,  101, 103, 106, 108, 110, 112, 114, 116, 118, 120, 122};
  reset_store();
  INPUT(example_path());
  const std::string before = store_digest();
  for (int kept = 1; kept <= 121; ++kept) {
    SCOPED_TRACE(kept);
    std::vector<std::string> lines = example_lines();
    lines.resize(static_cast<std::size_t>(kept));
    const std::string path = write_case(lines);
    int missing = 0;
    for (int line : value_lines)
      if (line > kept) {
        missing = line;
        break;
      }
    try {
      INPUT(path);
      ADD_FAILURE() << "not refused";
    } catch (const InputError& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind(path + " line " + std::to_string(missing) + " (", 0), 0u) << m;
      EXPECT_NE(m.find("found the end of the file after line " + std::to_string(kept)),
                std::string::npos)
          << m;
    }
    EXPECT_EQ(store_digest(), before);
  }
}

// A grid beyond the store is stored as asked but not placed: the grid-size
// check that follows every read refuses it.
TEST(Input, OversizedGridIsStoredButNotPlaced) {
  reset_store();
  INPUT(example_path());
  GridArray x_before = X, y_before = Y;
  ASSERT_TRUE(grid_fits());
  INPUT(write_case(example_with({{15, "49"}, {17, "20"}, {51, "77"}})));
  EXPECT_EQ(NI, 49);
  EXPECT_EQ(NJ, 20);
  EXPECT_EQ(MAXIT, 77);
  EXPECT_FALSE(grid_fits());
  for (int k = 1; k <= max_nodes; ++k) {
    EXPECT_EQ(X(k), x_before(k)) << k;
    EXPECT_EQ(Y(k), y_before(k)) << k;
  }
}

// Far beyond the store, in either direction, is the same: stored, not placed.
TEST(Input, GridsFarBeyondTheStoreAreStoredButNotPlaced) {
  struct Case {
    const char* ni;
    const char* nj;
  } cases[] = {{"1000", "26"}, {"48", "49"}, {"48", "1000"}, {"2147483647", "2147483647"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ni) + " x " + c.nj);
    reset_store();
    INPUT(example_path());
    GridArray x_before = X, y_before = Y;
    INPUT(write_case(example_with({{15, c.ni}, {17, c.nj}})));
    EXPECT_EQ(NI, std::stoi(c.ni));
    EXPECT_EQ(NJ, std::stoi(c.nj));
    EXPECT_FALSE(grid_fits());
    for (int k = 1; k <= max_nodes; ++k) {
      EXPECT_EQ(X(k), x_before(k)) << k;
      EXPECT_EQ(Y(k), y_before(k)) << k;
    }
  }
}

}  // namespace
}  // namespace flowdesk
