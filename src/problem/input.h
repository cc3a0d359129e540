// INPUT reads the problem file into the case store: 122 lines by position,
// the nodes of both directions placed with GRID2 and the power-law Reynolds
// number derived.  The whole file is read and checked before anything is
// stored, so a refused file leaves the previous case exactly as it was.
#pragma once

#include <string>
#include <string_view>

namespace flowdesk {

// Throws InputError (naming the file, line, variable, what was expected and
// what was found) and then leaves the store untouched.  A grid of more than
// 48 nodes in a direction is stored as NI/NJ without placing nodes; see
// grid_fits().
void INPUT(const std::string& file = "PROB.INP");

// The same for a problem file's text already in memory (the reader's fuzz
// target feeds it this way); `file` names it in the messages.
void INPUT_from_text(std::string_view TEXT, const std::string& file = "PROB.INP");

// True when NI and NJ are within the grid limit of the store (the grid-size
// check the shell makes after every INPUT).
bool grid_fits();

}  // namespace flowdesk
