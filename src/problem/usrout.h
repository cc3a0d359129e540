// The tube problem's output: the report header at the start of a new run and,
// when a run has ended, three plot-data files and five files comparing the
// computed flow with the fully developed power-law solution.
#pragma once

namespace flowdesk {

// MODE 1 header, 2 and 3 nothing, 4 the result files.  Throws FileError for a
// result file that cannot be written, after trying every other one.
void USROUT(int MODE);

}  // namespace flowdesk
