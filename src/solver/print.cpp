// PRINT: the field tables of the report.  The column header and the rows
// are written through layout texts whose repeat counts are filled in per
// block, so a block of N columns takes exactly N values a row; values below
// 1.0E-20 in magnitude print as zero, so the noise of a converged field
// does not hide its shape behind exponents.
#include "solver/print.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/fortran_format.h"
#include "common/layout.h"
#include "solver/report.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

Text<31> table_header_layout;
Text<28> table_row_layout;
Text<6> table_lead_in;
Text<6> table_trailer;
Text<4> table_counts[13];

void reset_field_tables() {
  table_header_layout = "(/1H ,A5,I3,7X,   11(I3,7X),A6)";
  table_row_layout = "(1H ,I3,  12(1PE10.2),G11.3)";
  table_lead_in = "   I =";
  table_trailer = " Y =  ";
  table_counts[0] = "A6, ";
  for (int n = 1; n <= 12; ++n) table_counts[n] = edit_I(n, 4);
}

namespace {

// Start-up values before main() runs, like the rest of the store.
const bool tables_ready = (reset_field_tables(), true);

// Put a count text into characters first..first+3 of a layout text.
template <std::size_t N>
void put_count(Text<N>& layout, std::size_t first, const Text<4>& count) {
  std::copy_n(count.c, 4, layout.c + first - 1);
}

void write_lines(const std::optional<std::vector<std::string>>& lines) {
  if (!lines) return;
  for (const std::string& line : *lines) report_write(line);
}

}  // namespace

void PRINT(int ISTART, int JSTART, int IEND, int JEND, const GridArray& XARR,
           const GridArray& YARR, const Field& PHI, const Text<21>& HEAD) {
  (void)tables_ready;
  std::string stars_line;
  for (int k = 0; k < 20; ++k) stars_line += "*-";
  std::string dashes_line;
  for (int k = 0; k < 20; ++k) dashes_line += "-*";
  report_write("");
  report_write("");
  report_write(" " + stars_line + std::string(HEAD.view()) + dashes_line);

  std::vector<LayoutItem> items;
  int ISTA = ISTART;
  for (;;) {
    const int IEND_B = std::min(ISTA + 11, IEND);
    const int N = IEND_B - ISTA + 1;
    if (N < 1) break;
    put_count(table_header_layout, 17, table_counts[N - 1]);
    put_count(table_row_layout, 9, table_counts[N]);
    const auto header = Layout::compile(table_header_layout.view());
    const auto row = Layout::compile(table_row_layout.view());

    if (header) {
      items.assign({table_lead_in.view()});
      for (int I = ISTA; I <= IEND_B; ++I) items.emplace_back(I);
      items.emplace_back(table_trailer.view());
      write_lines(header->write(items));
    }
    report_write("  J");
    for (int JJ = JSTART; JJ <= JEND; ++JJ) {
      const int J = JEND + JSTART - JJ;
      if (!row) continue;
      items.assign({J});
      for (int I = ISTA; I <= IEND_B; ++I) {
        const Real value = PHI(I, J);
        // isless stays quiet on a NaN, which then prints as such.
        items.emplace_back(std::isless(std::fabs(value), Real(1.0E-20)) ? Real(0.0) : value);
      }
      items.emplace_back(YARR(J));
      write_lines(row->write(items));
    }
    report_write("");
    Record x_line;
    x_line.text(" X =").G(XARR(ISTA), 10, 3, 1);
    for (int I = ISTA + 1; I <= IEND_B; ++I) x_line.G(XARR(I), 10, 2, 1);
    report_write(x_line.str());

    ISTA = IEND_B + 1;
    if (IEND_B >= IEND) break;
  }
}

FLOWDESK_REAL_END
}  // namespace flowdesk
