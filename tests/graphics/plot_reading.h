// Reading a recorded plot back in the graphics tests: the operations of one
// kind, the lines drawn in one colour, the texts and cell texts.
#pragma once

#include <string>
#include <vector>

#include "platform/plot.h"

namespace flowdesk::testing {

inline std::vector<PlotOp> ops_of(PlotOpKind kind) {
  std::vector<PlotOp> out;
  for (const PlotOp& op : plot_record().ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

// Lines drawn while `colour` was the current colour.
inline std::vector<PlotOp> lines_in(int colour) {
  std::vector<PlotOp> out;
  int current = 1;
  for (const PlotOp& op : plot_record().ops) {
    if (op.kind == PlotOpKind::colour) current = op.colour;
    if (op.kind == PlotOpKind::line && current == colour) out.push_back(op);
  }
  return out;
}

inline bool has_text(const std::string& text) {
  for (const PlotOp& op : plot_record().ops)
    if ((op.kind == PlotOpKind::text || op.kind == PlotOpKind::cell) && op.text == text)
      return true;
  return false;
}

inline bool has_cell(int row, int col, const std::string& text) {
  for (const PlotOp& op : plot_record().ops)
    if (op.kind == PlotOpKind::cell && op.row == row && op.col == col && op.text == text)
      return true;
  return false;
}

}  // namespace flowdesk::testing
