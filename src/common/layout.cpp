// Compiling and running layout texts.  The compiler is a recursive descent
// over the text (blanks ignored outside literal text) into a small tree of
// elements; writing walks the tree with a Record, taking the next item at
// each data edit, and ends where the items run out.
#include "common/layout.h"

#include <cctype>
#include <climits>

#include "common/fortran_format.h"

namespace flowdesk {

struct Layout::Node {
  enum class Kind { text, slash, skip, tab, scale, edit, group };
  Kind kind = Kind::text;
  std::string text;    // literal text (nH or quoted)
  char rule = 0;       // 'A', 'I', 'L', 'F', 'E', 'G' for an edit
  int repeat = 1;      // edits, groups and slashes
  int n = 0;           // width, skip count, tab column or scale factor
  int d = -1;          // decimals of F, E, G
  std::vector<Node> children;  // a group's elements
};

namespace {

using Node = Layout::Node;

constexpr int max_count = 1000;  // widths and counts beyond this are typing errors

// A table layout walks a few dozen elements into lines of about 130
// characters, but nested repeat counts of up to 1000 each could ask for
// billions; such a write is refused instead of running out of time and
// memory.
constexpr std::size_t max_steps = 100000;   // elements walked in one write
constexpr std::size_t max_output = 100000;  // characters of all its lines

// Recursive descent over the text with blanks skipped between tokens.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  bool parse(std::vector<Node>& out) {
    if (!take('(') || !list(out) || !take(')')) return false;
    blanks();
    return pos_ == s_.size();
  }

 private:
  void blanks() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  char peek() {
    blanks();
    return pos_ < s_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_]))) : '\0';
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  // An unsigned number, blanks allowed between digits as in "  1 1".
  std::optional<int> number() {
    if (!std::isdigit(static_cast<unsigned char>(peek()))) return std::nullopt;
    int v = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      v = v * 10 + (s_[pos_++] - '0');
      if (v > max_count) return std::nullopt;
    }
    return v;
  }

  // Elements separated by commas; a slash needs none around it, and a
  // scale factor may run straight into its edit ("1PE10.2").
  bool list(std::vector<Node>& out) {
    enum class Last { start, comma, slash, element } last = Last::start;
    for (;;) {
      char c = peek();
      if (c == ')' || c == '\0') return last != Last::comma;
      if (c == ',') {
        if (last == Last::start || last == Last::comma) return false;
        ++pos_;
        last = Last::comma;
        continue;
      }
      if (last == Last::element && !slash_follows()) return false;
      if (!element(out)) return false;
      last = out.back().kind == Node::Kind::slash ? Last::slash : Last::element;
    }
  }

  // After an element without a comma only a slash may follow ("2/" too).
  bool slash_follows() {
    std::size_t p = pos_;
    while (p < s_.size() && (s_[p] == ' ' || std::isdigit(static_cast<unsigned char>(s_[p])))) ++p;
    return p < s_.size() && s_[p] == '/';
  }

  bool element(std::vector<Node>& out) {
    bool negative = take('-');
    std::optional<int> count = number();
    char c = peek();
    if (negative && c != 'P') return false;
    Node node;
    if (c == 'P') {  // kP: the scale factor for the following F, E, G edits
      if (!count) return false;
      ++pos_;
      node.kind = Node::Kind::scale;
      node.n = negative ? -*count : *count;
    } else if (c == 'H') {  // nH: the next n characters as they stand
      if (!count || *count == 0 || pos_ + 1 + static_cast<std::size_t>(*count) > s_.size()) return false;
      node.text = std::string(s_.substr(pos_ + 1, static_cast<std::size_t>(*count)));
      pos_ += 1 + static_cast<std::size_t>(*count);
    } else if (c == '\'') {
      if (count) return false;
      return quoted(out);
    } else if (c == 'X') {
      if (!count || *count == 0) return false;
      ++pos_;
      node.kind = Node::Kind::skip;
      node.n = *count;
    } else if (c == 'T') {
      if (count) return false;
      ++pos_;
      auto column = number();
      if (!column || *column == 0) return false;
      node.kind = Node::Kind::tab;
      node.n = *column;
    } else if (c == '/') {
      ++pos_;
      node.kind = Node::Kind::slash;
    } else if (c == '(') {
      ++pos_;
      node.kind = Node::Kind::group;
      if (!list(node.children) || node.children.empty() || !take(')')) return false;
    } else if (!edit(node)) {
      return false;
    }
    if (count && node.kind != Node::Kind::scale && node.kind != Node::Kind::text &&
        node.kind != Node::Kind::skip) {
      if (*count == 0) return false;  // a zero repeat count
      node.repeat = *count;
    }
    const bool is_scale = node.kind == Node::Kind::scale;
    out.push_back(std::move(node));
    // kP may stand directly before its edit or group: "1PE10.2", "1P3E10.2".
    if (is_scale) {
      char next = peek();
      if (next == 'E' || next == 'F' || next == 'G' || next == '(' ||
          std::isdigit(static_cast<unsigned char>(next))) {
        return element(out);
      }
    }
    return true;
  }

  // Aw, A, Iw, Lw, Fw.d, Ew.d, Gw.d.
  bool edit(Node& node) {
    char c = peek();
    if (c != 'A' && c != 'I' && c != 'L' && c != 'F' && c != 'E' && c != 'G') return false;
    ++pos_;
    node.kind = Node::Kind::edit;
    node.rule = c;
    auto w = number();
    if (!w) return c == 'A';  // A alone takes the text in full
    if (*w == 0) return false;
    node.n = *w;
    if (c == 'F' || c == 'E' || c == 'G') {
      if (!take('.')) return false;
      auto d = number();
      if (!d) return false;
      node.d = *d;
    }
    return true;
  }

  // 'text', with '' standing for one apostrophe.
  bool quoted(std::vector<Node>& out) {
    ++pos_;
    Node node;
    for (;;) {
      if (pos_ >= s_.size()) return false;
      char ch = s_[pos_++];
      if (ch == '\'') {
        if (pos_ < s_.size() && s_[pos_] == '\'') {
          node.text += '\'';
          ++pos_;
        } else {
          break;
        }
      } else {
        node.text += ch;
      }
    }
    out.push_back(std::move(node));
    return true;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// One run of a layout over its items.
class Writer {
 public:
  explicit Writer(std::span<const LayoutItem> items) : items_(items) {}

  // Walk the elements; false when the items ran out (output ends there).
  bool walk(const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
      for (int r = 0; r < node.repeat; ++r) {
        if (!step(node)) return false;
      }
    }
    return true;
  }

  bool items_left() const { return next_ < items_.size(); }
  std::size_t taken() const { return next_; }
  bool failed() const { return failed_; }
  void new_line() {
    written_ += record_.str().size();
    lines_.push_back(record_.str());
    record_ = Record();
  }
  std::vector<std::string> finish() {
    new_line();
    return std::move(lines_);
  }

 private:
  bool step(const Node& node) {
    if (++steps_ > max_steps) return runaway();
    bool more = true;
    switch (node.kind) {
      case Node::Kind::text: record_.text(node.text); break;
      case Node::Kind::slash: new_line(); break;
      case Node::Kind::skip: record_.skip(node.n); break;
      case Node::Kind::tab: record_.tab(node.n); break;
      case Node::Kind::scale: scale_ = node.n; break;
      case Node::Kind::group: return walk(node.children);
      case Node::Kind::edit: more = edit(node); break;
    }
    if (written_ + static_cast<std::size_t>(record_.column()) > max_output) return runaway();
    return more;
  }

  bool runaway() {
    failed_ = true;
    next_ = items_.size();  // stop here
    return false;
  }

  bool edit(const Node& node) {
    if (!items_left()) return false;
    const LayoutItem& item = items_[next_++];
    using K = LayoutItem::Kind;
    bool fits = (node.rule == 'I' && item.kind == K::integer) ||
                (node.rule == 'L' && item.kind == K::logical) ||
                (node.rule == 'A' && item.kind == K::text) ||
                (item.kind == K::real && (node.rule == 'F' || node.rule == 'E' || node.rule == 'G'));
    if (!fits) {
      failed_ = true;
      next_ = items_.size();  // stop here
      return false;
    }
    switch (node.rule) {
      case 'I': record_.I(item.i, node.n); break;
      case 'L': record_.L(item.b, node.n); break;
      case 'A': node.n == 0 ? record_.text(item.s) : record_.A(item.s, node.n); break;
      case 'F': record_.F(item.r, node.n, node.d, scale_); break;
      case 'E': record_.E(item.r, node.n, node.d, scale_); break;
      default: record_.G(item.r, node.n, node.d, scale_); break;
    }
    return true;
  }

  std::span<const LayoutItem> items_;
  std::size_t next_ = 0;
  int scale_ = 0;
  bool failed_ = false;
  std::size_t steps_ = 0, written_ = 0;
  Record record_;
  std::vector<std::string> lines_;
};

}  // namespace

std::optional<Layout> Layout::compile(std::string_view text) {
  auto nodes = std::make_shared<std::vector<Node>>();
  if (!Parser(text).parse(*nodes)) return std::nullopt;
  Layout layout;
  layout.nodes_ = std::move(nodes);
  return layout;
}

std::optional<std::vector<std::string>> Layout::write(std::span<const LayoutItem> items) const {
  Writer writer(items);
  const std::vector<Node>& nodes = *nodes_;
  bool more = writer.walk(nodes);
  if (more && writer.items_left()) {
    // Go round again from the last top-level group (or the whole layout),
    // each time on a new line, while that takes items.
    std::vector<Node> again;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      if (it->kind == Node::Kind::group) {
        again.assign(it.base() - 1, nodes.end());
        break;
      }
    }
    if (again.empty()) again = nodes;
    while (more && writer.items_left()) {
      std::size_t before = writer.taken();
      writer.new_line();
      more = writer.walk(again);
      if (writer.taken() == before) return std::nullopt;  // no edit takes the items left
    }
  }
  if (writer.failed()) return std::nullopt;
  return writer.finish();
}

}  // namespace flowdesk
