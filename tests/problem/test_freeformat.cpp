// The value forms of the problem file, one expectation per line.
#include "problem/freeformat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace flowdesk {
namespace {

TEST(FreeFormat, TheItemEndsAtABlankCommaOrSlash) {
  const std::pair<std::string, std::string> cases[] = {
      {"0.05", "0.05"},        {"  48   number of nodes", "48"}, {"T,comment", "T"},
      {"\t1.0E-9\tlabel", "1.0E-9"}, {"500/", "500"},           {"", ""},
      {"   ", ""},             {", 5", ""},
  };
  for (const auto& [line, item] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(first_item(line), item);
  }
}

TEST(FreeFormat, Integers) {
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"48", 48},           {"+7", 7},          {"-3", -3},          {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt}, {"4.0", std::nullopt}, {"4x8", std::nullopt},
      {"1E3", std::nullopt}, {"-", std::nullopt}, {"T", std::nullopt},
  };
  for (const auto& [item, value] : cases) {
    SCOPED_TRACE(item);
    EXPECT_EQ(read_integer(item), value);
  }
}

TEST(FreeFormat, Reals) {
  const std::pair<std::string, std::optional<float>> cases[] = {
      {"0.05", 0.05f},     {"5.0E-2", 0.05f},  {"5.0e-2", 0.05f},  {"5.0D-2", 0.05f},
      {"5.d-2", 0.05f},    {".05", 0.05f},     {"+.05", 0.05f},    {"-0.05", -0.05f},
      {"1.", 1.0f},        {"1000", 1000.0f},  {"1E3", 1000.0f},   {"1.0+3", 1000.0f},
      {"2.5-1", 0.25f},    {"1E+3", 1000.0f},  {"3.4E38", 3.4E38f}, {"1E-50", 0.0f},
      {"1E40", std::nullopt}, {"1E99999", std::nullopt}, {".", std::nullopt},
      {"E5", std::nullopt}, {"1.0.0", std::nullopt}, {"1E", std::nullopt},
      {"1E-", std::nullopt}, {"0x1p3", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt},
  };
  for (const auto& [item, value] : cases) {
    SCOPED_TRACE(item);
    EXPECT_EQ(read_real(item), value);
  }
}

TEST(FreeFormat, Logicals) {
  const std::pair<std::string, std::optional<bool>> cases[] = {
      {"T", true},     {"t", true},     {".TRUE.", true}, {".true.", true},  {"TRUE", true},
      {".T", true},    {"F", false},    {".FALSE.", false}, {"false", false}, {".f.", false},
      {"Y", std::nullopt}, {"1", std::nullopt}, {".", std::nullopt}, {"..T", std::nullopt},
  };
  for (const auto& [item, value] : cases) {
    SCOPED_TRACE(item);
    EXPECT_EQ(read_logical(item), value);
  }
}

}  // namespace
}  // namespace flowdesk
