// Shared by the flow-field tests: a private scratch directory, a case whose
// saved values are all different (so a swapped index or record shows), a
// snapshot of the whole store to prove a refused restore changed nothing, and
// hex-dump goldens (FLOWDESK_UPDATE_GOLDEN=1 rewrites them).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "solver/store.h"
#include "support/golden.h"

namespace flowdesk::testing {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

inline Bytes read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The seven saved fields, in file order.
inline Field* const saved[7] = {&U, &V, &P, &T, &VIS, &DEN, &GAMT};

// A case of NI x NJ nodes: value = field*1000 + I*10 + J + `shift`, so every
// saved number differs, plus a few bit patterns that must survive exactly
// (negative zero, the smallest and largest normal reals).  The nodes beyond
// NI x NJ get -7, which no save may carry.
inline void fill_case(int ni, int nj, bool steady, float shift = 0.25f) {
  NI = ni;
  NJ = nj;
  STEADY = steady;
  NITER = 37;
  MAXIT = 100;
  ITSTEP = 4;
  NSTEP = 10;
  TIME = 0.75f;
  for (int f = 0; f < 7; ++f)
    for (int J = 1; J <= max_nodes; ++J)
      for (int I = 1; I <= max_nodes; ++I)
        (*saved[f])(I, J) =
            I <= ni && J <= nj ? static_cast<float>((f + 1) * 1000 + I * 10 + J) + shift : -7.0f;
  U(1, 1) = -0.0f;
  V(2, 1) = FLT_MIN;
  P(1, 2) = FLT_MAX;
  T(ni, nj) = -FLT_MAX;
}

// Every group a restore could touch, and its neighbours, as raw bytes.
struct StorePart {
  const char* name;
  const void* at;
  std::size_t size;
};
#define FLOWDESK_PART(x) \
  StorePart { #x, &(x), sizeof(x) }
inline const std::vector<StorePart>& store_parts() {
  static const std::vector<StorePart> parts = {
      FLOWDESK_PART(NI),     FLOWDESK_PART(NJ),     FLOWDESK_PART(NIM1),   FLOWDESK_PART(NJM1),
      FLOWDESK_PART(X),      FLOWDESK_PART(Y),      FLOWDESK_PART(STEADY), FLOWDESK_PART(NSTEP),
      FLOWDESK_PART(ITSTEP), FLOWDESK_PART(DT),     FLOWDESK_PART(TIME),   FLOWDESK_PART(U),
      FLOWDESK_PART(V),      FLOWDESK_PART(P),      FLOWDESK_PART(PP),     FLOWDESK_PART(T),
      FLOWDESK_PART(UOLD),   FLOWDESK_PART(VOLD),   FLOWDESK_PART(TOLD),   FLOWDESK_PART(PSI),
      FLOWDESK_PART(DEN),    FLOWDESK_PART(DENOLD), FLOWDESK_PART(VIS),    FLOWDESK_PART(GAMT),
      FLOWDESK_PART(MAXIT),  FLOWDESK_PART(NITER),  FLOWDESK_PART(NEWRUN), FLOWDESK_PART(REINIT),
      FLOWDESK_PART(INFIL),  FLOWDESK_PART(OUTFIL)};
  return parts;
}
#undef FLOWDESK_PART

inline std::vector<std::string> snapshot_store() {
  std::vector<std::string> s;
  for (const StorePart& p : store_parts()) s.emplace_back(static_cast<const char*>(p.at), p.size);
  return s;
}

inline void expect_store_unchanged(const std::vector<std::string>& before) {
  std::vector<std::string> now = snapshot_store();
  for (std::size_t i = 0; i < now.size(); ++i)
    EXPECT_TRUE(now[i] == before[i]) << store_parts()[i].name << " changed";
}

class FlowFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_store();
    std::string templ = (fs::temp_directory_path() / "flowdesk-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir = templ;
  }
  void TearDown() override {
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, ec);
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  std::string path(const char* leaf) const { return (dir / leaf).string(); }
  // The names in the scratch directory: a failed save must leave no
  // temporary file behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

// Compare with the hex-dump golden tests/golden/NAME.
inline void expect_golden(const char* name, const Bytes& b) {
  expect_golden_text(name, hex_dump(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
}

}  // namespace flowdesk::testing
