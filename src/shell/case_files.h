// The files that make up a case in its folder: the problem file, the flow
// fields read and saved, the result files, the history, the lock and the
// report.  Nothing the program writes -- the report, the save, the history,
// the results, a summary, an export, a plot -- may replace one of them but
// its own: a summary named PROB.INP, or an export through a link to it,
// would leave the student without the case.
#pragma once

#include <string>
#include <vector>

#include "solver/hooks.h"

namespace flowdesk {

// What a file is to the case; a file written as one of these may be the
// same file as its own entry and as nothing else (the save may also be the
// flow field read: that is how a run is continued).
enum class CaseRole { problem, save, read, restart, result, history, lock, report, output };

struct ProtectedFile {
  CaseFile file;
  CaseRole role;
};

// Every file of the case as the names stand now (INFIL and OUTFIL follow
// the File menu, RESFIL the problem file), the report included.
std::vector<ProtectedFile> protected_files();

// For hooks.case_files: the same without the report, which the report's own
// refusal compares against them.
std::vector<CaseFile> case_files();

// The refusal of writing NAME, which is WHAT ("the summary"), when it is a
// file of the case other than its own entry (ROLE) -- compared as files, so
// another spelling or a link cannot slip through -- naming both; "" when
// it may be written.
std::string overwrite_refusal(const std::string& name, const std::string& what,
                              CaseRole role = CaseRole::output);

// The same for the files a run writes of its own accord: the save (when
// SAVFLD asks for it), the history and the result files; the report has its
// own refusal (solver/report.h).  Every refusal, in that order.
std::vector<std::string> run_file_refusals();

// The flow field a batch run continues (--restart FILE); "" for none.
void set_restart_file(const std::string& name);

}  // namespace flowdesk
