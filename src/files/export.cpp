// The data export: the interior nodes of one field, the velocities taken to
// the node as the whole-field exports take them (files/node_values.h).  The
// node range comes from NI and NJ themselves, so a flow field read a moment
// ago exports whole even before the next rebuild of the geometry.
#include "files/export.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "common/errors.h"
#include "common/fortran_format.h"
#include "common/text.h"
#include "files/field_files.h"
#include "files/node_values.h"
#include "solver/fields.h"
#include "solver/store.h"

namespace flowdesk {

namespace {

// The values of each code's own file, codes 1 .. 6 in order.
constexpr ExportValues own_values[] = {ExportValues::axial,       ExportValues::radial,
                                       ExportValues::pressure,    ExportValues::temperature,
                                       ExportValues::density,     ExportValues::viscosity};
static_assert(std::size(own_values) == std::size(field_table));

constexpr ExportFile velocity_file = {".VEL", ".VEL] created.", ExportValues::velocities};

// A code's file names, kept where the views of its ExportFile rows point.
struct CodeFiles {
  std::string extension, created_text;
  std::vector<ExportFile> files;
};

// A velocity code writes the pair of velocities first, then its own
// component; the confirmation pads the extension to three letters.
const std::array<CodeFiles, std::size(field_table)>& code_files() {
  static std::array<CodeFiles, std::size(field_table)> sets;
  static const bool ready = [] {
    for (std::size_t k = 0; k < sets.size(); ++k) {
      const FieldInfo& f = field_table[k];
      CodeFiles& c = sets[k];
      c.extension = "." + std::string(f.file);
      c.created_text = c.extension;
      c.created_text.resize(std::max<std::size_t>(c.extension.size(), 4), ' ');
      c.created_text += "] created.";
      if (f.code == 1 || f.code == 2) c.files.push_back(velocity_file);
      c.files.push_back({c.extension, c.created_text, own_values[k]});
    }
    return true;
  }();
  (void)ready;
  return sets;
}

}  // namespace

std::span<const ExportFile> export_files(int code) {
  const FieldInfo* f = find_field(code);
  if (!f) return {};
  return code_files()[static_cast<std::size_t>(f - field_table)].files;
}

std::string export_base(std::string_view reply) {
  reply = trim(reply);
  const std::size_t slash = reply.rfind('/');
  const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t stop = reply.find('.', name_start);
  if (stop != std::string_view::npos && stop > name_start) return std::string(reply.substr(0, stop));
  return std::string(reply);
}

std::string export_line(ExportValues values, int I, int J) {
  FreeLine line;
  line.real(X(I)).real(Y(J));
  switch (values) {
    case ExportValues::velocities: line.real(node_u(I, J)).real(node_v(I, J)); break;
    case ExportValues::axial: line.real(node_u(I, J)); break;
    case ExportValues::radial: line.real(node_v(I, J)); break;
    case ExportValues::pressure: line.real(P(I, J)); break;
    case ExportValues::temperature: line.real(T(I, J)); break;
    case ExportValues::density: line.real(DEN(I, J)); break;
    case ExportValues::viscosity: line.real(VIS(I, J)); break;
  }
  return line.lines().front();
}

// The whole text first, then one replace: a full disk or a kill costs the
// user this export, never the file of the same name exported before it.
void write_export_file(const std::string& name, ExportValues values) {
  std::string text;
  for (int J = 2; J <= NJ - 1; ++J)
    for (int I = 2; I <= NI - 1; ++I) text += export_line(values, I, J) + "\n";
  write_text_file(name, text);
}

}  // namespace flowdesk
