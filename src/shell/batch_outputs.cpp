// Before a batch run: every file it is going to write, checked against the
// case's own files.  A summary, an export or a plot that is the problem
// file, the report or the field being continued (by name, through a link,
// as a hard link) would be replaced after the run with nothing to show for
// it but a status; refused before the first iteration, nothing is lost.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/escape.h"
#include "files/field_files.h"
#include "graphics/plotfiles.h"
#include "problem/theory_plots.h"
#include "shell/batch.h"
#include "shell/case_files.h"
#include "solver/report.h"
#include "solver/store.h"

namespace flowdesk {

namespace {

namespace fs = std::filesystem;

void check(std::vector<std::string>& refusals, const std::string& name, const std::string& what) {
  if (std::string r = overwrite_refusal(name, what); !r.empty()) refusals.push_back(std::move(r));
}

std::string in_folder(const std::string& dir, std::string_view name) {
  return (fs::path(dir) / name).string();
}

// field_NNNN.vtr: the name of one step of a time-marching export.
bool step_file_name(const std::string& name) {
  constexpr std::string_view head = "field_", tail = ".vtr";
  if (name.size() <= head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail))
    return false;
  for (std::size_t k = head.size(); k < name.size() - tail.size(); ++k)
    if (name[k] < '0' || name[k] > '9') return false;
  return true;
}

// The steps are as many as NSTEP says, so they are not listed one by one:
// what could be one of them is a step name already in the folder (a link,
// say) or a case file that has a step name in that folder.
void check_step_files(std::vector<std::string>& refusals, const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (step_file_name(it->path().filename().string())) names.push_back(it->path().string());
  for (const ProtectedFile& f : protected_files()) {
    const std::string base = fs::path(f.file.name).filename().string();
    if (step_file_name(base)) names.push_back(in_folder(dir, base));
  }
  for (const std::string& name : names) check(refusals, name, "a step of the export");
}

void check_folder(std::vector<std::string>& refusals, const std::string& dir, const char* what) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
    refusals.push_back("cannot make the " + std::string(what) + " folder \"" + escape_name(dir) +
                       "\": it is a file; nothing was written.");
}

}  // namespace

std::vector<std::string> batch_output_refusals(const BatchOptions& options) {
  std::vector<std::string> refusals;
  try {
    report_refuse_case_files(NEWRUN, case_files());
  } catch (const FileError& e) {
    refusals.push_back(e.what());
  }
  for (std::string& r : run_file_refusals()) refusals.push_back(std::move(r));
  if (!options.summary.empty()) check(refusals, options.summary, "the summary");
  if (!options.exports.empty()) {
    for (const char* name : {field_vtr_name, field_csv_name, field_pvd_name})
      check(refusals, in_folder(options.exports, name), "the export");
    if (!STEADY) check_step_files(refusals, options.exports);
  }
  if (!options.plots.empty()) {
    check_folder(refusals, options.plots, "plot");
    auto plots = [&](std::span<const std::string_view> names) {
      for (std::string_view name : names)
        for (const char* ext : {".svg", ".png"})
          check(refusals, in_folder(options.plots, std::string(name) + ext), "a plot");
    };
    plots(plot_file_names);
    plots(theory_plot_file_names);
  }
  return refusals;
}

}  // namespace flowdesk
