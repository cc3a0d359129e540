// The data export: the interior nodes of one field, the velocities taken to
// the node as the whole-field exports take them (files/node_values.h).  The
// node range comes from NI and NJ themselves, so a flow field read a moment
// ago exports whole even before the next rebuild of the geometry.
#include "files/export.h"

#include "common/errors.h"
#include "common/fortran_format.h"
#include "common/text.h"
#include "files/field_files.h"
#include "files/node_values.h"
#include "solver/store.h"

namespace flowdesk {

namespace {

constexpr ExportFile axial_files[] = {{".VEL", ".VEL] created.", ExportValues::velocities},
                                      {".U", ".U  ] created.", ExportValues::axial}};
constexpr ExportFile radial_files[] = {{".VEL", ".VEL] created.", ExportValues::velocities},
                                       {".V", ".V  ] created.", ExportValues::radial}};
constexpr ExportFile pressure_file[] = {{".PRS", ".PRS] created.", ExportValues::pressure}};
constexpr ExportFile temperature_file[] = {{".TMP", ".TMP] created.", ExportValues::temperature}};
constexpr ExportFile density_file[] = {{".DEN", ".DEN] created.", ExportValues::density}};
constexpr ExportFile viscosity_file[] = {{".VIS", ".VIS] created.", ExportValues::viscosity}};

}  // namespace

std::span<const ExportFile> export_files(int code) {
  switch (code) {
    case 1: return axial_files;
    case 2: return radial_files;
    case 3: return pressure_file;
    case 4: return temperature_file;
    case 5: return density_file;
    case 6: return viscosity_file;
    default: return {};
  }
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
