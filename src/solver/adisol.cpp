// Alternating-direction line solver.  Each sweep solves every line exactly
// with the tridiagonal algorithm, taking the neighbours across the line from
// the field as it stands, so the line just solved feeds the next one; a pass
// is a sweep of columns followed by a sweep of rows.  The coefficients do not
// change within one ADISOL call, so the elimination factors of every line are
// made once per call and each sweep is left with the right-hand-side chain.
#include "solver/adisol.h"

#include <cmath>

namespace flowdesk {

namespace {

// The coefficient-only half of the recurrences for every line of one
// direction: A, the upper factor, and TERM = 1/(D - B*A(previous)), the
// reciprocal pivot.  They are the numbers the recurrences make on the way,
// kept so that later sweeps need not divide again.
struct LineFactors {
  Field A;
  Field TERM;
};

// One set per direction, filled by each ADISOL call (fixed storage: the
// solver allocates nothing).
LineFactors columns;  // lines of constant I, eliminated along J
LineFactors rows;     // lines of constant J, eliminated along I

// Columns are independent of each other, so all of them are eliminated
// together, row by row, with I (the memory order) fastest.
void factor_columns(int IST, int JST, int IEND, int JEND, LineFactors& f) {
  for (int J = JST; J <= JEND; ++J) {
    for (int I = IST; I <= IEND; ++I) {
      // A(JST-1) = 0 starts every column.
      const float APREV = J == JST ? 0.0f : f.A(I, J - 1);
      const float TERM = 1.0f / (AP(I, J) - AS(I, J) * APREV);
      f.TERM(I, J) = TERM;
      f.A(I, J) = AN(I, J) * TERM;
    }
  }
}

// The rows' recurrences run along I; taking every row at each I keeps many
// independent divisions in flight instead of one chain of them.
void factor_rows(int IST, int JST, int IEND, int JEND, LineFactors& f) {
  for (int I = IST; I <= IEND; ++I) {
    for (int J = JST; J <= JEND; ++J) {
      const float APREV = I == IST ? 0.0f : f.A(I - 1, J);
      const float TERM = 1.0f / (AP(I, J) - AW(I, J) * APREV);
      f.TERM(I, J) = TERM;
      f.A(I, J) = AE(I, J) * TERM;
    }
  }
}

// One sweep of columns west to east.  Per node: the right-hand side from the
// field, C(J) = (C(J) + B(J)*C(J-1))*TERM(J), then the back substitution --
// the same operations in the same order as the full recurrence.
void sweep_columns(int IST, int JST, int IEND, int JEND, Field& PHI, const LineFactors& f) {
  float C[max_nodes + 1];
  for (int I = IST; I <= IEND; ++I) {
    // The value beyond the south end of the line enters through C(JST-1);
    // with A(JST-1) = 0 it is there only to be multiplied by B(JST).
    float CPREV = PHI(I, JST - 1);
    for (int J = JST; J <= JEND; ++J) {
      const float RHS = AW(I, J) * PHI(I - 1, J) + AE(I, J) * PHI(I + 1, J) + SU(I, J);
      CPREV = (RHS + AS(I, J) * CPREV) * f.TERM(I, J);
      C[J] = CPREV;
    }
    // Back substitution; at JEND the value beyond the north end takes part
    // unless the equation has cut its AN there.
    for (int J = JEND; J >= JST; --J) PHI(I, J) = f.A(I, J) * PHI(I, J + 1) + C[J];
  }
}

// One sweep of rows south to north.
void sweep_rows(int IST, int JST, int IEND, int JEND, Field& PHI, const LineFactors& f) {
  float C[max_nodes + 1];
  for (int J = JST; J <= JEND; ++J) {
    float CPREV = PHI(IST - 1, J);
    for (int I = IST; I <= IEND; ++I) {
      const float RHS = AN(I, J) * PHI(I, J + 1) + AS(I, J) * PHI(I, J - 1) + SU(I, J);
      CPREV = (RHS + AW(I, J) * CPREV) * f.TERM(I, J);
      C[I] = CPREV;
    }
    for (int I = IEND; I >= IST; --I) PHI(I, J) = f.A(I, J) * PHI(I + 1, J) + C[I];
  }
}

// The residual sum that decides whether another pass is worth making.
float residual_sum(int IST, int JST, int IEND, int JEND, const Field& PHI) {
  float RESID = 0.0f;
  for (int I = IST; I <= IEND; ++I) {
    for (int J = JST; J <= JEND; ++J) {
      RESID += std::fabs(AN(I, J) * PHI(I, J + 1) + AS(I, J) * PHI(I, J - 1) +
                         AE(I, J) * PHI(I + 1, J) + AW(I, J) * PHI(I - 1, J) -
                         AP(I, J) * PHI(I, J) + SU(I, J));
    }
  }
  return RESID;
}

}  // namespace

void LISOLI(int IST, int JST, int IEND, int JEND, Field& PHI) {
  factor_columns(IST, JST, IEND, JEND, columns);
  sweep_columns(IST, JST, IEND, JEND, PHI, columns);
}

void LISOLJ(int IST, int JST, int IEND, int JEND, Field& PHI) {
  factor_rows(IST, JST, IEND, JEND, rows);
  sweep_rows(IST, JST, IEND, JEND, PHI, rows);
}

void ADISOL(int IST, int JST, int IEND, int JEND, Field& PHI, int NSWP, float TOL) {
  factor_columns(IST, JST, IEND, JEND, columns);
  factor_rows(IST, JST, IEND, JEND, rows);
  // One pass always, even for NSWP <= 0: a caller asking for no sweeps still
  // gets the field moved towards the solution once.  After the last allowed
  // pass the residual could not change anything, so it is not summed.
  int N = 0;
  for (;;) {
    ++N;
    sweep_columns(IST, JST, IEND, JEND, PHI, columns);
    sweep_rows(IST, JST, IEND, JEND, PHI, rows);
    if (N >= NSWP) return;
    const float RESID = residual_sum(IST, JST, IEND, JEND, PHI);
    if (!(RESID > TOL)) return;
  }
}

}  // namespace flowdesk
