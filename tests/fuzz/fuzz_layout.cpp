// Fuzz target of the run-time layouts: the input's first line is a layout
// text, the bytes after it make a list of items (integers, reals of any bit
// pattern, texts, logicals).  Compiling must refuse or accept without harm,
// blanks after the closing parenthesis change nothing, and an accepted
// layout writes the same lines every time it is given the same items.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout.h"
#include "fuzz_support.h"

using namespace flowdesk;
using fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_fp_environment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t end = all.find('\n');
  const std::string text(all.substr(0, end));
  const std::optional<Layout> layout = Layout::compile(text);
  require(layout.has_value() == Layout::compile(text + "  ").has_value(),
          "blanks after a layout change nothing", text);
  if (!layout) return 0;

  FuzzedDataProvider in(data + (end == std::string_view::npos ? size : end + 1),
                        end == std::string_view::npos ? 0 : size - end - 1);
  std::vector<std::string> texts;  // the items' text views point here
  texts.reserve(64);
  std::vector<LayoutItem> items;
  while (in.remaining_bytes() > 0 && items.size() < 64) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: items.emplace_back(in.ConsumeIntegral<int>()); break;
      case 1: items.emplace_back(fuzz::real_from_bits(in.ConsumeIntegral<std::uint32_t>())); break;
      case 2:
        texts.push_back(in.ConsumeRandomLengthString(40));
        items.emplace_back(std::string_view(texts.back()));
        break;
      default: items.push_back(LayoutItem::logical(in.ConsumeBool())); break;
    }
  }
  const auto first = layout->write(items);
  const auto second = layout->write(items);
  require(first == second, "a layout writes the same lines for the same items", text);
  return 0;
}
