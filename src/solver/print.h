// Field tables: one field of the store written to the report file as
// blocks of at most 12 columns, top row first, with row indices and y
// positions beside the values and the x positions under each block.
#pragma once

#include "common/text.h"
#include "solver/store.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

// The field-table layout texts.  The two layouts get their repeat counts
// (characters 17-20 of the header, 9-12 of the row layout) from the count
// table before every block: entry N-1 for the header and entry N for the
// rows of an N-column block, entry 0 standing in for a zero repeat count.
extern Text<31> table_header_layout;  // "(/1H ,A5,I3,7X,   11(I3,7X),A6)"
extern Text<28> table_row_layout;     // "(1H ,I3,  12(1PE10.2),G11.3)"
extern Text<6> table_lead_in;         // "   I ="
extern Text<6> table_trailer;         // " Y =  "
extern Text<4> table_counts[13];      // "A6, ", "   1" ... "  12"

// Put the layout texts back to their start-up values.
void reset_field_tables();

// Write PHI(I,J) for I = ISTART..IEND, J = JSTART..JEND to the report
// channel under the title HEAD, with XARR under the columns and YARR beside
// the rows.  A layout text that does not compile skips the lines it would
// have written.
void PRINT(int ISTART, int JSTART, int IEND, int JEND, const GridArray& XARR,
           const GridArray& YARR, const Field& PHI, const Text<21>& HEAD);

FLOWDESK_REAL_END
}  // namespace flowdesk
