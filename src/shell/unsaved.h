// Work the user would lose by leaving: the iterations made since the
// calculation in memory last matched a flow-field file (saved or read) or
// was started afresh by a reset.
#pragma once

#include <string>

namespace flowdesk {

int unsaved_iterations();
// A "Solve Prob" made `count` iterations (and saved them when `saved`).
void note_iterations(int count, bool saved);
// The calculation was saved, read from a file, or discarded by a reset.
void note_nothing_unsaved();

// The exit question's first line when there is unsaved work ("" when not).
std::string unsaved_work_line();

// "This will discard current calculations ... Proceed?": true for Yes.
// Asked before anything replaces a calculation under way (a reset, an
// edit, the Physics dialogue, a flow field read).
bool confirm_discard();

}  // namespace flowdesk
