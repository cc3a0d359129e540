// The case's own files, named the way the refusals show them.
#include "shell/case_files.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/escape.h"
#include "common/same_file.h"
#include "platform/case_lock.h"
#include "problem/usrout.h"
#include "solver/history.h"
#include "solver/store.h"

namespace flowdesk {

namespace {

std::string restart_file;

bool flow_field(CaseRole r) { return r == CaseRole::save || r == CaseRole::read || r == CaseRole::restart; }

// The save writes the field that is read to continue a run; no other two
// roles may share a file.
bool may_share(CaseRole written, CaseRole other) {
  return written == other || (flow_field(written) && flow_field(other));
}

}  // namespace

void set_restart_file(const std::string& name) { restart_file = name; }

std::vector<ProtectedFile> protected_files() {
  using K = CaseRole;
  std::vector<ProtectedFile> files = {
      {{"PROB.INP", "the problem file"}, K::problem},
      {{OUTFIL.str(), "the flow-field file to save (OUTFIL)"}, K::save},
      {{INFIL.str(), "the flow-field file to read (INFIL)"}, K::read}};
  if (!restart_file.empty()) files.push_back({{restart_file, "the restart file"}, K::restart});
  for (std::string_view name : result_files) files.push_back({{std::string(name), "the result file"}, K::result});
  files.push_back({{history_file, "the convergence history"}, K::history});
  files.push_back({{case_lock_file, "the lock file of the case folder"}, K::lock});
  files.push_back({{RESFIL.str(), "the report file"}, K::report});
  return files;
}

std::vector<CaseFile> case_files() {
  std::vector<CaseFile> files;
  for (const ProtectedFile& f : protected_files())
    if (f.role != CaseRole::report) files.push_back(f.file);
  return files;
}

namespace {

// The first file of the case other than its own that writing NAME would
// replace.
std::optional<ProtectedFile> clash(const std::string& name, CaseRole role) {
  if (name.empty()) return std::nullopt;
  for (const ProtectedFile& f : protected_files())
    if (!f.file.name.empty() && !may_share(role, f.role) && same_file(name, f.file.name)) return f;
  return std::nullopt;
}

std::string refusal(const std::string& name, const std::string& what, const ProtectedFile& f) {
  return "cannot write " + what + " \"" + escape_name(name) + "\": it is the same file as " +
         f.file.what + " \"" + escape_name(f.file.name) + "\"; nothing was written. Choose another name.";
}

}  // namespace

std::string overwrite_refusal(const std::string& name, const std::string& what, CaseRole role) {
  const std::optional<ProtectedFile> f = clash(name, role);
  return f ? refusal(name, what, *f) : "";
}

std::vector<std::string> run_file_refusals() {
  std::vector<std::string> refusals;
  // The save as the history is one fault, not two.
  std::vector<std::pair<CaseRole, CaseRole>> found;
  auto check = [&](const std::string& name, const std::string& what, CaseRole role) {
    const std::optional<ProtectedFile> f = clash(name, role);
    if (!f || std::find(found.begin(), found.end(), std::pair(f->role, role)) != found.end()) return;
    found.emplace_back(role, f->role);
    refusals.push_back(refusal(name, what, *f));
  };
  if (SAVFLD) check(OUTFIL.str(), "the flow-field file to save (OUTFIL)", CaseRole::save);
  check(history_file, "the convergence history", CaseRole::history);
  for (std::string_view name : result_files) check(std::string(name), "the result file", CaseRole::result);
  return refusals;
}

}  // namespace flowdesk
