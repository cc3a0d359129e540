// Field data files for post-processing: one free-format line per interior
// node (J outer, I inner) with the node's coordinates and one or two values,
// the velocities interpolated from the cell faces to the node.  The File
// menu's "Variable file" writes them under a base name the user gives.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace flowdesk {

enum class ExportValues { velocities, axial, radial, pressure, temperature, density, viscosity };

struct ExportFile {
  std::string_view extension;     // ".VEL"
  std::string_view created_text;  // ".VEL] created." (the confirmation's end)
  ExportValues values;
};

// The files of variable code 1 to 6 (axial and radial velocity, pressure,
// temperature, density, viscosity) in the order they are written; none for
// any other code.
std::span<const ExportFile> export_files(int code);

// The base name for a reply: the text before the first full stop of its file
// name part, when that stop is not the name's first character; otherwise the
// whole reply.  Leading and trailing blanks do not count.
std::string export_base(std::string_view reply);

// The line of node (I, J) from the case data store.
std::string export_line(ExportValues values, int I, int J);

// Creates or replaces `name` with the lines for `values`, whole or not at
// all.  Throws FileError naming the file and the reason; an earlier file of
// that name is then left as it was.
void write_export_file(const std::string& name, ExportValues values);

}  // namespace flowdesk
