// Run-time layouts: a Fortran format text such as "(1H ,I3,12(1PE10.2),G11.3)"
// compiled once and then applied to a list of items, giving the lines it
// writes.  The field tables build their layouts at run time from count
// texts, so a text that does not compile must be caught, not trusted.
// Elements: "/", nH text, 'text', Aw and A, Iw, Lw, Fw.d, Ew.d, Gw.d, kP,
// nX, Tn, and repeat counts before edits and parenthesised groups.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flowdesk {

// One value for a layout: an integer, a real, a text or a logical.
struct LayoutItem {
  enum class Kind { integer, real, text, logical };
  Kind kind;
  int i = 0;
  float r = 0.0f;
  std::string_view s;
  bool b = false;

  LayoutItem(int v) : kind(Kind::integer), i(v) {}                // NOLINT: items read like values
  LayoutItem(float v) : kind(Kind::real), r(v) {}                 // NOLINT
  // A double-precision run's tables keep the single-precision columns.
  LayoutItem(double v) : kind(Kind::real), r(static_cast<float>(v)) {}  // NOLINT
  LayoutItem(std::string_view v) : kind(Kind::text), s(v) {}      // NOLINT
  LayoutItem(const char* v) : kind(Kind::text), s(v) {}           // NOLINT
  LayoutItem(bool) = delete;  // a pointer would turn into one: use logical()
  static LayoutItem logical(bool v) {
    LayoutItem item(0);
    item.kind = Kind::logical;
    item.b = v;
    return item;
  }
};

class Layout {
 public:
  struct Node;

  // The layout a text describes, or nothing when the text is not a layout
  // (unbalanced parentheses, an unknown element, a missing width, a zero
  // repeat count, anything after the closing parenthesis).
  static std::optional<Layout> compile(std::string_view text);

  // The lines the items give.  Output ends at the first data edit for which
  // no item is left; items left at the closing parenthesis start a new line
  // and go round the last group again, as Fortran does.  Nothing when an
  // item does not suit its edit (a text for I, say), no edit can take the
  // items left, or nested repeats would walk more than 100000 elements or
  // write more than 100000 characters.
  std::optional<std::vector<std::string>> write(std::span<const LayoutItem> items) const;
  std::optional<std::vector<std::string>> write(std::initializer_list<LayoutItem> items) const {
    return write(std::span<const LayoutItem>(items.begin(), items.size()));
  }

 private:
  std::shared_ptr<const std::vector<Node>> nodes_;
};

}  // namespace flowdesk
