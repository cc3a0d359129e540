// Golden files: the expected output kept in tests/golden/ and compared whole.
// FLOWDESK_UPDATE_GOLDEN=1 rewrites them instead, for review with git diff.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace flowdesk::testing {

inline bool updating_goldens() {
  const char* update = std::getenv("FLOWDESK_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

// A binary file as text: 16 bytes a line, the offset first, so a golden of
// one shows in a diff which bytes changed.
inline std::string hex_dump(std::string_view bytes) {
  std::string s;
  char buf[32];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) {
      std::snprintf(buf, sizeof buf, "%s%08zx", i ? "\n" : "", i);
      s += buf;
    }
    std::snprintf(buf, sizeof buf, " %02x", static_cast<unsigned char>(bytes[i]));
    s += buf;
  }
  return s + "\n";
}

// Compare `text` with tests/golden/NAME (NAME may hold folders).
inline void expect_golden_text(const std::string& name, const std::string& text) {
  const std::filesystem::path golden = std::filesystem::path(FLOWDESK_GOLDEN_DIR) / name;
  if (updating_goldens()) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << text;
    return;
  }
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden " << name << " (run with FLOWDESK_UPDATE_GOLDEN=1)";
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(text, want.str()) << "golden " << name;
}

}  // namespace flowdesk::testing
