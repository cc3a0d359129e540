// Alternating-direction line solver.  Each sweep solves every line exactly
// with the tridiagonal algorithm, taking the neighbours across the line from
// the field as it stands, so the line just solved feeds the next one; a pass
// is a sweep of columns followed by a sweep of rows.  The coefficients do not
// change within one ADISOL call, so the elimination factors of every line are
// made once per call and each sweep is left with the right-hand-side chain.
#include "solver/adisol.h"

#include <algorithm>
#include <cmath>

#include "common/vector_clones.h"
#include "solver/stop.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

// The coefficient-only half of the recurrences for every line of one
// direction: A, the upper factor, and TERM = 1/(D - B*A(previous)), the
// reciprocal pivot.  They are the very numbers the recurrences make on the
// way, kept so that later sweeps need not divide again.
struct LineFactors {
  Field A;
  Field TERM;
};

// Work fields of the solver, fixed storage like the store's (nothing is
// allocated per call): the factors of both directions, and the field as the
// last complete pass left it while the next pass is on trial (see ADISOL).
LineFactors columns;  // lines of constant I, eliminated along J
LineFactors rows;     // lines of constant J, eliminated along I
Field KEPT;

// What a column sweep does besides solving its lines.
enum class ColumnSweep {
  plain,
  first,  // also factors the rows, column by column
  trial,  // also sums the residual of the field it starts from, and keeps it
};

// Columns are independent of each other, so all of them are eliminated
// together, row by row, with I (the memory order) fastest.
FLOWDESK_VECTOR_CLONES void factor_columns(int IST, int JST, int IEND, int JEND, LineFactors& f) {
  // A(JST-1) = 0 starts every column.
  for (int I = IST; I <= IEND; ++I) f.A(I, JST - 1) = Real(0.0);
  for (int J = JST; J <= JEND; ++J) {
    for (int I = IST; I <= IEND; ++I) {
      const Real TERM = Real(1.0) / (AP(I, J) - AS(I, J) * f.A(I, J - 1));
      f.TERM(I, J) = TERM;
      f.A(I, J) = AN(I, J) * TERM;
    }
  }
}

// One column's share of the row factors: the rows' recurrences run along I,
// so column I needs column I-1 done, which the sweep's order guarantees.
void factor_rows_at(int I, int JST, int JEND, LineFactors& f) {
  for (int J = JST; J <= JEND; ++J) {
    const Real TERM = Real(1.0) / (AP(I, J) - AW(I, J) * f.A(I - 1, J));
    f.TERM(I, J) = TERM;
    f.A(I, J) = AE(I, J) * TERM;
  }
}

void start_row_factors(int IST, int JST, int JEND, LineFactors& f) {
  for (int J = JST; J <= JEND; ++J) f.A(IST - 1, J) = Real(0.0);  // A(IST-1) = 0
}

void factor_rows(int IST, int JST, int IEND, int JEND, LineFactors& f) {
  start_row_factors(IST, JST, JEND, f);
  for (int I = IST; I <= IEND; ++I) factor_rows_at(I, JST, JEND, f);
}

// One sweep of columns west to east.  Per node: the right-hand side from the
// field, C(J) = (C(J) + B(J)*C(J-1))*TERM(J), then the back substitution --
// the operations of the full recurrence in their order, less the divisions.
// The chain from one node to the next (three operations forward, two back)
// leaves the processor idle most of the time; the extra work of the first
// and trial sweeps is independent of it and fills that time.
//
// A trial sweep returns the residual sum of the field it starts from: line I
// still holds its old values while it is eliminated, line I+1 is untouched,
// and line I-1's old values are in KEPT, saved as it was overwritten.  The
// lines go in order and J runs inner, the order of the sum.
template <ColumnSweep MODE>
Real sweep_columns(int IST, int JST, int IEND, int JEND, Field& PHI, const LineFactors& f) {
  if constexpr (MODE == ColumnSweep::first) start_row_factors(IST, JST, JEND, rows);
  if constexpr (MODE == ColumnSweep::trial) {
    for (int J = JST; J <= JEND; ++J) KEPT(IST - 1, J) = PHI(IST - 1, J);
  }
  Real RESID = Real(0.0);
  Real C[max_nodes + 1];
  for (int I = IST; I <= IEND; ++I) {
    // The value beyond the south end of the line enters through C(JST-1);
    // with A(JST-1) = 0 it is there only to be multiplied by B(JST).
    Real CPREV = PHI(I, JST - 1);
    for (int J = JST; J <= JEND; ++J) {
      const Real PE = PHI(I + 1, J);
      const Real RHS = AW(I, J) * PHI(I - 1, J) + AE(I, J) * PE + SU(I, J);
      CPREV = (RHS + AS(I, J) * CPREV) * f.TERM(I, J);
      C[J] = CPREV;
      if constexpr (MODE == ColumnSweep::trial) {
        RESID += std::fabs(AN(I, J) * PHI(I, J + 1) + AS(I, J) * PHI(I, J - 1) + AE(I, J) * PE +
                           AW(I, J) * KEPT(I - 1, J) - AP(I, J) * PHI(I, J) + SU(I, J));
      }
    }
    if constexpr (MODE == ColumnSweep::first) factor_rows_at(I, JST, JEND, rows);
    // Back substitution; at JEND the value beyond the north end takes part
    // unless the equation has cut its AN there.
    Real PNEXT = PHI(I, JEND + 1);
    for (int J = JEND; J >= JST; --J) {
      if constexpr (MODE == ColumnSweep::trial) KEPT(I, J) = PHI(I, J);
      PNEXT = f.A(I, J) * PNEXT + C[J];
      PHI(I, J) = PNEXT;
    }
  }
  return RESID;
}

// One sweep of rows south to north.
void sweep_rows(int IST, int JST, int IEND, int JEND, Field& PHI, const LineFactors& f) {
  Real C[max_nodes + 1];
  for (int J = JST; J <= JEND; ++J) {
    Real CPREV = PHI(IST - 1, J);
    for (int I = IST; I <= IEND; ++I) {
      const Real RHS = AN(I, J) * PHI(I, J + 1) + AS(I, J) * PHI(I, J - 1) + SU(I, J);
      CPREV = (RHS + AW(I, J) * CPREV) * f.TERM(I, J);
      C[I] = CPREV;
    }
    Real PNEXT = PHI(IEND + 1, J);
    for (int I = IEND; I >= IST; --I) {
      PNEXT = f.A(I, J) * PNEXT + C[I];
      PHI(I, J) = PNEXT;
    }
  }
}

void restore_kept(int IST, int JST, int IEND, int JEND, Field& PHI) {
  for (int J = JST; J <= JEND; ++J)
    for (int I = IST; I <= IEND; ++I) PHI(I, J) = KEPT(I, J);
}

}  // namespace

void LISOLI(int IST, int JST, int IEND, int JEND, Field& PHI) {
  factor_columns(IST, JST, IEND, JEND, columns);
  sweep_columns<ColumnSweep::plain>(IST, JST, IEND, JEND, PHI, columns);
}

void LISOLJ(int IST, int JST, int IEND, int JEND, Field& PHI) {
  factor_rows(IST, JST, IEND, JEND, rows);
  sweep_rows(IST, JST, IEND, JEND, PHI, rows);
}

// The stopping test needs the residual sum after a pass before the next pass
// may start, and that sum is a chain of additions in a fixed order.  Rather
// than wait for it, the next pass's column sweep is made at once and sums
// the residual on the way; when the sum shows that the pass before had met
// the tolerance, the trial sweep is undone.  The field, the pass count and
// every residual sum are those of plain passes with the test in between.
void ADISOL(int IST, int JST, int IEND, int JEND, Field& PHI, int NSWP, Real TOL) {
  factor_columns(IST, JST, IEND, JEND, columns);
  // One pass always, even for NSWP <= 0: a caller asking for no sweeps still
  // gets the field moved towards the solution once.  After the last allowed
  // pass the residual could not change anything, so it is not made.
  sweep_columns<ColumnSweep::first>(IST, JST, IEND, JEND, PHI, columns);
  sweep_rows(IST, JST, IEND, JEND, PHI, rows);
  // A stop request ends the passes between two of them, where the field is
  // that of a complete pass.
  const long nodes = static_cast<long>(std::max(IEND - IST + 1, 0)) * std::max(JEND - JST + 1, 0);
  for (int N = 1; N < NSWP; ++N) {
    if (sweep_stop(nodes)) return;
    const Real RESID = sweep_columns<ColumnSweep::trial>(IST, JST, IEND, JEND, PHI, columns);
    if (!(RESID > TOL)) {
      restore_kept(IST, JST, IEND, JEND, PHI);
      return;
    }
    sweep_rows(IST, JST, IEND, JEND, PHI, rows);
  }
}

FLOWDESK_REAL_END
}  // namespace flowdesk
