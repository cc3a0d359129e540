// The tube problem's output: the report header at the start of a new run and,
// when a run has ended, three plot-data files and five files comparing the
// computed flow with the fully developed power-law solution.
#pragma once

#include <string_view>

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// The files of mode 4, in the order they are written.
inline constexpr std::string_view result_files[] = {
    "TUBE_VEL.ARW", "TUBE_PRS.CNT", "TUBE_VIS.CNT", "RES_LE.DAT",
    "RES_VEL.DAT",  "RES_PRS.DAT",  "RES_P2X.DAT",  "RES_U2X.DAT"};

// MODE 1 header, 2 and 3 nothing, 4 the result files.  Throws FileError for a
// result file that cannot be written, after trying every other one.
void USROUT(int MODE);

FLOWDESK_REAL_END
}  // namespace flowdesk
