// The Physics dialogue of the Problem menu: the fluid, the tube and the grid
// with the toolkit's prompts, the Reynolds number before and after, and the
// option to keep it while n changes (K then follows).  The values are written
// into PROB.INP in place, so the file stays the one description of the case.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/replace_file.h"
#include "problem/probedit.h"
#include "shell/shell.h"
#include "solver/store.h"
#include "windows/toolkit.h"

namespace flowdesk {

namespace {

// What the dialogue asks, in order, with the ranges its prompts accept:
// inside the problem file's rules, wide enough for any teaching case.
struct RealPrompt {
  const char* name;
  const char* prompt;
  float low, high;
};
constexpr RealPrompt real_prompts[] = {
    {"POWN", "Power-law index n (POWN) : ", 0.01f, 10.0f},
    {"CONSK", "Consistency index K, Pa.s^n (CONSK) : ", 1.0E-6f, 1.0E6f},
    {"DENSIT", "Density, kg/m3 (DENSIT) : ", 1.0E-3f, 1.0E5f},
    {"UIN", "Inlet velocity, m/s (UIN) : ", 1.0E-6f, 1.0E3f},
    {"RTUBE", "Tube radius, m (RTUBE) : ", 1.0E-6f, 1.0E3f},
    {"XLTUBE", "Tube length, m (XLTUBE) : ", 1.0E-6f, 1.0E4f},
};

struct Physics {
  float POWN_, CONSK_, DENSIT_, UIN_, RTUBE_, XLTUBE_;
  int NI_, NJ_;
  float& real(std::string_view name) {
    if (name == "POWN") return POWN_;
    if (name == "CONSK") return CONSK_;
    if (name == "DENSIT") return DENSIT_;
    if (name == "UIN") return UIN_;
    if (name == "RTUBE") return RTUBE_;
    return XLTUBE_;
  }
  float reynolds() const { return reynolds_number(DENSIT_, UIN_, RTUBE_, CONSK_, POWN_); }
};

Physics current() { return {POWN, CONSK, DENSIT, UIN, RTUBE, XLTUBE, NI, NJ}; }

bool ask(std::string_view question) {
  bool YES = false, NO = false;
  write_record(IWINP, "");
  YORNT(YES, NO, question, IWINP);
  return YES;
}

// Set off as the prompts' own remarks are ("  > Default assumed ..."), not
// flush with the window's edge.
void say(const std::string& text) { MESSAGET(text, IWINP); }

// The values that differ from the file's as name=text pairs (a case
// started with --set differs from its file, and what the user keeps here
// must end up in it); node indices that would fall outside a smaller grid
// move to its last interior node.
std::vector<Override> changes(Physics& now, const ProbCase& file) {
  Physics was{file.POWN, file.CONSK, file.DENSIT, file.UIN, file.RTUBE, file.XLTUBE, file.NI, file.NJ};
  std::vector<Override> out;
  for (const RealPrompt& p : real_prompts)
    if (now.real(p.name) != was.real(p.name)) out.push_back({p.name, real_text(now.real(p.name))});
  if (now.NI_ != was.NI_) out.push_back({"NI", std::to_string(now.NI_)});
  if (now.NJ_ != was.NJ_) out.push_back({"NJ", std::to_string(now.NJ_)});
  auto keep_inside = [&](const char* name, int value, int n) {
    if (value > n - 1) out.push_back({name, std::to_string(n - 1)});
  };
  keep_inside("IPREF", file.IPREF, now.NI_);
  keep_inside("IMON", file.IMON, now.NI_);
  keep_inside("JPREF", file.JPREF, now.NJ_);
  keep_inside("JMON", file.JMON, now.NJ_);
  return out;
}

// A file with no write permission at all (made read-only so that the case
// is not changed) is left alone even by root, as the editor leaves it.
std::string not_writable() {
  struct stat st {};
  if (stat("PROB.INP", &st) != 0) return "";
  if (access("PROB.INP", W_OK) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0) return "";
  return "PROB.INP is read-only: the Physics dialogue cannot write its values into it. Make it "
         "writable, or work in a copy of the case.";
}

// PROB.INP with the changes made to the bytes the dialogue started from,
// checked as a reset will read it, then put in place atomically; false
// (with the reason shown) leaves the file as it was.  A file changed by
// another program meanwhile is not overwritten: the reset would read
// values the dialogue never showed.
bool write_problem_file(const std::string& read, const std::vector<Override>& values) {
  try {
    if (read_problem_bytes("PROB.INP") != read) {
      show_long_message("PROB.INP was not changed: another program changed it while the dialogue "
                        "was open. Choose Physics again to start from the file as it is now.");
      return false;
    }
    const std::string text = with_values(read, values);
    const ProbRead check = read_problem_text(text, "PROB.INP");
    for (const ProbFault& f : check.faults)
      if (!f.beyond_grid) throw InputError(f.text);
    replace_file("PROB.INP", text);
    return true;
  } catch (const ReplaceError& e) {
    show_long_message("PROB.INP was not changed: " + e.detail());
  } catch (const std::exception& e) {
    show_long_message(std::string("PROB.INP was not changed: ") + e.what());
  }
  return false;
}

}  // namespace

bool PHYSICS() {
  if (const std::string refused = not_writable(); !refused.empty()) {
    show_long_message(refused);
    return false;
  }
  ProbCase file;
  std::string bytes;
  try {
    bytes = read_problem_bytes("PROB.INP");
    file = read_problem_text(bytes, "PROB.INP").values;
  } catch (const InputError& e) {
    show_long_message(e.what());
    return false;
  }
  RESETBKG(IWBACK, IWINP);
  MESSAGET("Physics of the case ... ", IWINP);
  const float REYN_was = REYN;
  say("Reynolds number : " + real_text(REYN_was));
  const bool keep = ask("Keep the Reynolds number fixed ? ");
  Physics now = current();
  for (const RealPrompt& p : real_prompts)
    if (!(keep && std::string_view(p.name) == "CONSK")) ADEFLT(now.real(p.name), p.low, p.high, p.prompt, IWINP);
  IDEFLT(now.NI_, 4, max_nodes, "Axial nodes (NI) : ", IWINP);
  IDEFLT(now.NJ_, 4, max_nodes, "Radial nodes (NJ) : ", IWINP);
  if (keep) {
    now.CONSK_ = consk_for_reynolds(REYN_was, now.DENSIT_, now.UIN_, now.RTUBE_, now.POWN_);
    if (!(now.CONSK_ > 0.0f)) {
      show_long_message("No consistency index gives the Reynolds number " + real_text(REYN_was) +
                        " with these values; nothing was changed.");
      return false;
    }
    say("K follows : CONSK = " + real_text(now.CONSK_));
  }
  const std::vector<Override> values = changes(now, file);
  if (values.empty()) {
    MESSAGET("Nothing changed ... ", IWINP);
    PAUSEW(IWINP);
    return false;
  }
  say("Reynolds number : " + real_text(REYN_was) + " -> " + real_text(now.reynolds()));
  if (!ask("Write into PROB.INP and reset the problem ? ")) return false;
  return write_problem_file(bytes, values);
}

}  // namespace flowdesk
