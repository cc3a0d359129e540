// The report file on channel IURES: the iteration control opens it for a
// calculation, the iteration lines, field tables and result reports go to it
// one record at a time, and it is closed when the calculation ends.  Every
// record is pushed to the file at once, so a full disk or a lost file shows
// at the record that met it, not at some later close.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "solver/hooks.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// Open the file named by RESFIL: a new report when `fresh` (an earlier file
// of that name is replaced), otherwise appended to (created if missing).
// Closes the channel first if it is open, and forgets any earlier failure.
// Throws FileError naming the file and the reason when it cannot be opened.
void report_open(bool fresh);

// Throws FileError, before anything is written, when RESFIL leads to one of
// `files` (the case's own, hooks.case_files): the message names that file.
void report_refuse_case_files(bool fresh, const std::vector<CaseFile>& files);

// Write one record (the line break is added).  Never throws: the first
// failure is kept -- report_ok() turns false and report_error() says what
// happened -- and later writes do nothing until the next report_open(), so
// the caller reports it once.  Writing while the channel is closed is such
// a failure too.
void report_write(std::string_view record);

// Close the channel (nothing happens if it is not open).  A failure to get
// the last data out is kept like a write failure.
void report_close();

#ifdef FLOWDESK_DOUBLE
// A double-precision run of a grid study writes neither the report nor
// RES_HIST.CSV: the case's own files stay as they were.
extern bool files_discarded;
#endif

bool report_is_open();
bool report_ok();
// The message for the first failure since report_open(), naming the file
// and the reason; empty while report_ok().
const std::string& report_error();

FLOWDESK_REAL_END
}  // namespace flowdesk
