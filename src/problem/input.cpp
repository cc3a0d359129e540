// INPUT: the problem file by position.  Lines 1-5 are headings; nine sections
// follow, each opening with a heading and a label, then value lines with one
// label line between them.  Everything is parsed and checked into a staging
// copy first; only a file that passes every check reaches the store.
#include "problem/input.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <variant>
#include <vector>

#include "common/errors.h"
#include "common/powers.h"
#include "problem/freeformat.h"
#include "solver/grid.h"
#include "solver/store.h"

namespace flowdesk {

namespace {

constexpr int file_lines = 122;
constexpr std::size_t name_width = 12;
// Longer lines are cut: beyond this a line is a comment anyway, and a
// binary file given by mistake must not be read whole into memory.
constexpr std::size_t longest_line = 1024;

// Every value of the file, in file order.
struct Staged {
  float XLTUBE, RTUBE, UIN;
  bool AXISYM;
  int NI, NJ;
  float axial_ratio, radial_ratio;
  bool STEADY;
  int NSTEP;
  float DT;
  bool INCALU, INCALV, INCALP, INCALT;
  float DENSIT, CONSK, POWN, PRANDL;
  bool INPRO;
  int MAXIT;
  float SORMAX, RNORMM, RNORMU, RNORMV, RNORMT;
  float URFU, URFV, URFP, URFT, URFVIS;
  int IPREF, JPREF;
  int ISOLU, ISOLV, ISOLP, ISOLT;
  float SIPALF;
  int LITERU, LITERV, LITERP, LITERT;
  float SWTOLU, SWTOLV, SWTOLP, SWTOLT;
  int IMON, JMON, NITPRI, NSTPRI;
  bool RDFLD;
  std::string INFIL;
  bool SAVFLD;
  std::string OUTFIL, RESFIL;
  float REYN;
};

using Slot = std::variant<int Staged::*, float Staged::*, bool Staged::*, std::string Staged::*>;

struct ValueLine {
  int line;
  const char* name;
  Slot slot;
};

const ValueLine value_lines[] = {
    {6, "XLTUBE", &Staged::XLTUBE},   {8, "RTUBE", &Staged::RTUBE},
    {10, "UIN", &Staged::UIN},
    {13, "AXISYM", &Staged::AXISYM},  {15, "NI", &Staged::NI},
    {17, "NJ", &Staged::NJ},          {19, "axial expansion ratio", &Staged::axial_ratio},
    {21, "radial expansion ratio", &Staged::radial_ratio},
    {24, "STEADY", &Staged::STEADY},  {26, "NSTEP", &Staged::NSTEP},
    {28, "DT", &Staged::DT},
    {31, "INCALU", &Staged::INCALU},  {33, "INCALV", &Staged::INCALV},
    {35, "INCALP", &Staged::INCALP},  {37, "INCALT", &Staged::INCALT},
    {40, "DENSIT", &Staged::DENSIT},  {42, "CONSK", &Staged::CONSK},
    {44, "POWN", &Staged::POWN},      {46, "PRANDL", &Staged::PRANDL},
    {48, "INPRO", &Staged::INPRO},
    {51, "MAXIT", &Staged::MAXIT},    {53, "SORMAX", &Staged::SORMAX},
    {55, "RNORMM", &Staged::RNORMM},  {57, "RNORMU", &Staged::RNORMU},
    {59, "RNORMV", &Staged::RNORMV},  {61, "RNORMT", &Staged::RNORMT},
    {63, "URFU", &Staged::URFU},      {65, "URFV", &Staged::URFV},
    {67, "URFP", &Staged::URFP},      {69, "URFT", &Staged::URFT},
    {71, "URFVIS", &Staged::URFVIS},
    {74, "IPREF", &Staged::IPREF},    {76, "JPREF", &Staged::JPREF},
    {79, "ISOLU", &Staged::ISOLU},    {81, "ISOLV", &Staged::ISOLV},
    {83, "ISOLP", &Staged::ISOLP},    {85, "ISOLT", &Staged::ISOLT},
    {87, "SIPALF", &Staged::SIPALF},
    {89, "LITERU", &Staged::LITERU},  {91, "LITERV", &Staged::LITERV},
    {93, "LITERP", &Staged::LITERP},  {95, "LITERT", &Staged::LITERT},
    {97, "SWTOLU", &Staged::SWTOLU},  {99, "SWTOLV", &Staged::SWTOLV},
    {101, "SWTOLP", &Staged::SWTOLP}, {103, "SWTOLT", &Staged::SWTOLT},
    {106, "IMON", &Staged::IMON},     {108, "JMON", &Staged::JMON},
    {110, "NITPRI", &Staged::NITPRI}, {112, "NSTPRI", &Staged::NSTPRI},
    {114, "RDFLD", &Staged::RDFLD},   {116, "INFIL", &Staged::INFIL},
    {118, "SAVFLD", &Staged::SAVFLD}, {120, "OUTFIL", &Staged::OUTFIL},
    {122, "RESFIL", &Staged::RESFIL},
};

const ValueLine& value_line(int line) {
  for (const ValueLine& v : value_lines)
    if (v.line == line) return v;
  return value_lines[0];
}

// The text found, as the message shows it: quoted, cut, control characters
// made visible so a stray byte cannot upset the terminal.
std::string shown(std::string_view text) {
  constexpr std::size_t most = 40;
  std::string s = "\"";
  for (std::size_t k = 0; k < text.size() && k < most; ++k) {
    unsigned char c = static_cast<unsigned char>(text[k]);
    s += (c < 32 || c == 127) ? '?' : text[k];
  }
  if (text.size() > most) s += "...";
  return s + "\"";
}

class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) { load(); }
  // The same lines from a text already in memory; `file` names it in messages.
  Reader(const std::string& file, std::string_view text) : file_(file) {
    for (std::size_t k = 0; k < text.size() && !complete(); ++k) take(text[k]);
    end_of_text();
  }

  [[noreturn]] void refuse(int line, std::string_view what) const {
    std::string msg = file_ + " line " + std::to_string(line) + " (" + value_line(line).name +
                      "): " + std::string(what);
    throw InputError(msg);
  }
  [[noreturn]] void refuse(int line, std::string_view expected, std::string_view found) const {
    refuse(line, std::string(expected) + ", found " + std::string(found));
  }

  void read_into(Staged& s) const {
    for (const ValueLine& v : value_lines) {
      if (v.line > static_cast<int>(lines_.size()))
        refuse(v.line, expected_of(v.slot), "the end of the file after line " +
                                                std::to_string(lines_.size()));
      std::string_view text = lines_[static_cast<std::size_t>(v.line - 1)];
      std::visit([&](auto member) { store(s.*member, v, text); }, v.slot);
    }
  }

  [[noreturn]] void refuse_file(std::string_view what) const {
    throw InputError(file_ + ": " + std::string(what));
  }

  // The item of a line already read, quoted for a message.
  std::string found(int line) const {
    return shown(first_item(lines_[static_cast<std::size_t>(line - 1)]));
  }

 private:
  static const char* expected_of(const Slot& slot) {
    switch (slot.index()) {
      case 0: return "expected an integer";
      case 1: return "expected a real number";
      case 2: return "expected a logical (T or F)";
      default: return "expected a file name";
    }
  }

  // The item of a value line, or a refusal when there is none.
  std::string_view item_of(const ValueLine& v, std::string_view text) const {
    std::string_view item = first_item(text);
    if (item.empty()) {
      if (text.find_first_not_of(" \t") == std::string_view::npos)
        refuse(v.line, expected_of(v.slot), "an empty line");
      refuse(v.line, expected_of(v.slot), "no value before " + shown(text.substr(
                                              text.find_first_not_of(" \t"))));
    }
    return item;
  }

  void store(int& to, const ValueLine& v, std::string_view text) const {
    std::string_view item = item_of(v, text);
    auto value = read_integer(item);
    if (!value) refuse(v.line, expected_of(v.slot), shown(item));
    to = *value;
  }
  void store(float& to, const ValueLine& v, std::string_view text) const {
    std::string_view item = item_of(v, text);
    auto value = read_real(item);
    if (!value) refuse(v.line, expected_of(v.slot), shown(item));
    to = *value;
  }
  void store(bool& to, const ValueLine& v, std::string_view text) const {
    std::string_view item = item_of(v, text);
    auto value = read_logical(item);
    if (!value) refuse(v.line, expected_of(v.slot), shown(item));
    to = *value;
  }
  // A name is the first 12 columns as they stand, so it must start in
  // column 1; what lies beyond column 12 is a comment.
  void store(std::string& to, const ValueLine& v, std::string_view text) const {
    std::string_view name = text.substr(0, std::min(text.size(), name_width));
    if (name.find_first_not_of(" \t") == std::string_view::npos)
      refuse(v.line, expected_of(v.slot), "an empty line");
    if (name[0] == ' ' || name[0] == '\t')
      refuse(v.line, "expected a file name starting in column 1", shown(text));
    to = std::string(name);
  }

  // At most 122 lines are kept; CR of CRLF ends is dropped; a last line
  // without its newline still counts.
  void load() {
    std::FILE* f = std::fopen(file_.c_str(), "rb");
    if (!f) throw InputError(file_ + ": cannot open the problem file (" + std::strerror(errno) + ")");
    int c;
    while (!complete() && (c = std::fgetc(f)) != EOF) take(static_cast<char>(c));
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) throw InputError(file_ + ": cannot read the problem file (" + std::strerror(err) + ")");
    end_of_text();
  }
  bool complete() const { return static_cast<int>(lines_.size()) >= file_lines; }
  void take(char c) {
    pending_ = true;
    if (c == '\n')
      finish();
    else if (partial_.size() < longest_line)
      partial_ += c;
  }
  void end_of_text() {
    if (pending_) finish();
  }
  void finish() {
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    lines_.push_back(partial_);
    partial_.clear();
    pending_ = false;
  }

  std::string file_;
  std::vector<std::string> lines_;
  std::string partial_;   // the line being read
  bool pending_ = false;  // characters taken since the last line end
};


// Masks the floating-point traps for a scope and tells whether anything
// overflowed or divided by zero meanwhile: a file full of absurd values must
// be refused with a message, not stop the program on a trap.
class QuietFp {
 public:
  QuietFp() { std::feholdexcept(&env_); }
  ~QuietFp() { std::fesetenv(&env_); }
  QuietFp(const QuietFp&) = delete;
  QuietFp& operator=(const QuietFp&) = delete;
  bool troubled() const { return std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID) != 0; }

 private:
  std::fenv_t env_;
};

// Values the rest of the program cannot use safely: no interior node, print
// intervals it divides by, nodes outside the solved range, a time step that
// does not advance, lengths and divisors that make the geometry or the
// derived numbers meaningless.
void check(const Reader& rd, const Staged& s) {
  auto at_least = [&](int line, int value, int low) {
    if (value < low)
      rd.refuse(line, "expected an integer of at least " + std::to_string(low), rd.found(line));
  };
  auto node = [&](int line, int value, int n, const char* n_name) {
    if (value < 2 || value > n - 1)
      rd.refuse(line, "expected a node index from 2 to " + std::to_string(n - 1) + " (" +
                          n_name + "-1)", rd.found(line));
  };
  if (!(s.XLTUBE > 0.0f)) rd.refuse(6, "expected a positive real number", rd.found(6));
  if (!(s.RTUBE > 0.0f)) rd.refuse(8, "expected a positive real number", rd.found(8));
  at_least(15, s.NI, 3);
  at_least(17, s.NJ, 3);
  if (!s.STEADY && !(s.DT > 0.0f))
    rd.refuse(28, "expected a positive time step for time marching (STEADY is F)", rd.found(28));
  if (s.POWN == 0.0f)
    rd.refuse(44, "expected a non-zero power-law index (the Reynolds number divides by it)",
              rd.found(44));
  if (s.PRANDL == 0.0f)
    rd.refuse(46, "expected a non-zero Prandtl number (the thermal diffusivity divides by it)",
              rd.found(46));
  node(74, s.IPREF, s.NI, "NI");
  node(76, s.JPREF, s.NJ, "NJ");
  node(106, s.IMON, s.NI, "NI");
  node(108, s.JMON, s.NJ, "NJ");
  at_least(110, s.NITPRI, 1);
  at_least(112, s.NSTPRI, 1);
}

// Nodes of one direction: GRID2 inside [0, L], then the mirror nodes.
void place_nodes(const Reader& rd, GridArray& nodes, int n, float length, float& ratio,
                 int length_line) {
  QuietFp quiet;
  GRID2(nodes, max_nodes, 0.0f, length, 2, n - 1, ratio);
  nodes(1) = -nodes(2);
  nodes(n) = 2.0f * length - nodes(n - 1);
  bool finite = true;
  for (int I = 1; I <= n; ++I) finite = finite && std::isfinite(nodes(I));
  if (quiet.troubled() || !finite)
    rd.refuse(length_line, "the nodes cannot be placed in single precision", rd.found(length_line));
}

// The generalised Reynolds number of a power-law fluid in a tube of
// diameter D; for n = 1 it is DENSIT*UIN*D/CONSK.
float reynolds(const Reader& rd, const Staged& s) {
  QuietFp quiet;
  float n = s.POWN, D = 2.0f * s.RTUBE;
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
  try {
    a = real_power(s.UIN, 2.0f - n, "UIN^(2-POWN) in the Reynolds number");
  } catch (const NumericError& e) { rd.refuse(10, e.what()); }
  try {
    b = real_power(D, n, "(2*RTUBE)^POWN in the Reynolds number");
  } catch (const NumericError& e) { rd.refuse(8, e.what()); }
  try {
    c = real_power(8.0f, n - 1.0f, "8^(POWN-1) in the Reynolds number");
    d = real_power((3.0f * n + 1.0f) / (4.0f * n), n,
                   "((3*POWN+1)/(4*POWN))^POWN in the Reynolds number");
  } catch (const NumericError& e) { rd.refuse(44, e.what()); }
  float denominator = s.CONSK * c * d;
  if (denominator == 0.0f)
    rd.refuse(42, "expected a non-zero consistency index (the Reynolds number divides by it)",
              rd.found(42));
  float REYN = s.DENSIT * a * b / denominator;
  if (quiet.troubled() || !std::isfinite(REYN))
    rd.refuse_file("the Reynolds number from DENSIT, UIN, RTUBE, CONSK and POWN is beyond "
                   "single precision");
  return REYN;
}

void commit(const Staged& s, bool grid_placed, const GridArray& xs, const GridArray& ys) {
  XLTUBE = s.XLTUBE; RTUBE = s.RTUBE; UIN = s.UIN;
  AXISYM = s.AXISYM; NI = s.NI; NJ = s.NJ;
  if (grid_placed) {
    for (int I = 1; I <= NI; ++I) X(I) = xs(I);
    for (int J = 1; J <= NJ; ++J) Y(J) = ys(J);
  }
  STEADY = s.STEADY; NSTEP = s.NSTEP; DT = s.DT;
  INCALU = s.INCALU; INCALV = s.INCALV; INCALP = s.INCALP; INCALT = s.INCALT;
  DENSIT = s.DENSIT; CONSK = s.CONSK; POWN = s.POWN; PRANDL = s.PRANDL; INPRO = s.INPRO;
  MAXIT = s.MAXIT; SORMAX = s.SORMAX;
  RNORMM = s.RNORMM; RNORMU = s.RNORMU; RNORMV = s.RNORMV; RNORMT = s.RNORMT;
  URFU = s.URFU; URFV = s.URFV; URFP = s.URFP; URFT = s.URFT; URFVIS = s.URFVIS;
  IPREF = s.IPREF; JPREF = s.JPREF;
  ISOLU = s.ISOLU; ISOLV = s.ISOLV; ISOLP = s.ISOLP; ISOLT = s.ISOLT; SIPALF = s.SIPALF;
  LITERU = s.LITERU; LITERV = s.LITERV; LITERP = s.LITERP; LITERT = s.LITERT;
  SWTOLU = s.SWTOLU; SWTOLV = s.SWTOLV; SWTOLP = s.SWTOLP; SWTOLT = s.SWTOLT;
  IMON = s.IMON; JMON = s.JMON; NITPRI = s.NITPRI; NSTPRI = s.NSTPRI;
  INFIL = s.INFIL; SAVFLD = s.SAVFLD; OUTFIL = s.OUTFIL; RESFIL = s.RESFIL;
  REYN = s.REYN;
}

// Everything after the lines are in: parse, check, place, derive, commit.
void read_case(const Reader& rd) {
  Staged s{};
  rd.read_into(s);
  check(rd, s);
  // A grid beyond the store is not placed; the grid-size check refuses it.
  GridArray xs = X, ys = Y;
  bool grid_placed = s.NI <= max_nodes && s.NJ <= max_nodes;
  if (grid_placed) {
    place_nodes(rd, xs, s.NI, s.XLTUBE, s.axial_ratio, 6);
    place_nodes(rd, ys, s.NJ, s.RTUBE, s.radial_ratio, 8);
  }
  s.REYN = reynolds(rd, s);
  commit(s, grid_placed, xs, ys);
}

}  // namespace

void INPUT(const std::string& file) { read_case(Reader(file)); }

void INPUT_from_text(std::string_view TEXT, const std::string& file) {
  read_case(Reader(file, TEXT));
}

bool grid_fits() { return NI >= 3 && NI <= max_nodes && NJ >= 3 && NJ <= max_nodes; }

}  // namespace flowdesk
