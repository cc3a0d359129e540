// Alternating-direction line solver.  Each sweep solves every line exactly
// with the tridiagonal algorithm, taking the neighbours across the line from
// the field as it stands, so the line just solved feeds the next one; a pass
// is a sweep of columns followed by a sweep of rows.
#include "solver/adisol.h"

#include <cmath>

namespace flowdesk {

namespace {

// Work vectors of one line, indexed like the nodes (0..48) so that the
// entry just before the first solved node exists for the recurrences.
struct LineWork {
  float A[max_nodes + 1];  // upper factor
  float B[max_nodes + 1];  // lower coefficient
  float C[max_nodes + 1];  // right-hand side, then the eliminated one
  float D[max_nodes + 1];  // diagonal
};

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
  LineWork w;
  w.A[JST - 1] = 0.0f;
  for (int I = IST; I <= IEND; ++I) {
    // The value beyond the south end of the line enters through C(JST-1);
    // with A(JST-1) = 0 it is there only to be multiplied by B(JST).
    w.C[JST - 1] = PHI(I, JST - 1);
    for (int J = JST; J <= JEND; ++J) {
      w.A[J] = AN(I, J);
      w.B[J] = AS(I, J);
      w.C[J] = AW(I, J) * PHI(I - 1, J) + AE(I, J) * PHI(I + 1, J) + SU(I, J);
      w.D[J] = AP(I, J);
      const float TERM = 1.0f / (w.D[J] - w.B[J] * w.A[J - 1]);
      w.A[J] = w.A[J] * TERM;
      w.C[J] = (w.C[J] + w.B[J] * w.C[J - 1]) * TERM;
    }
    // Back substitution; at JEND the value beyond the north end takes part
    // unless the equation has cut its AN there.
    for (int J = JEND; J >= JST; --J) PHI(I, J) = w.A[J] * PHI(I, J + 1) + w.C[J];
  }
}

void LISOLJ(int IST, int JST, int IEND, int JEND, Field& PHI) {
  LineWork w;
  w.A[IST - 1] = 0.0f;
  for (int J = JST; J <= JEND; ++J) {
    w.C[IST - 1] = PHI(IST - 1, J);
    for (int I = IST; I <= IEND; ++I) {
      w.A[I] = AE(I, J);
      w.B[I] = AW(I, J);
      w.C[I] = AN(I, J) * PHI(I, J + 1) + AS(I, J) * PHI(I, J - 1) + SU(I, J);
      w.D[I] = AP(I, J);
      const float TERM = 1.0f / (w.D[I] - w.B[I] * w.A[I - 1]);
      w.A[I] = w.A[I] * TERM;
      w.C[I] = (w.C[I] + w.B[I] * w.C[I - 1]) * TERM;
    }
    for (int I = IEND; I >= IST; --I) PHI(I, J) = w.A[I] * PHI(I + 1, J) + w.C[I];
  }
}

void ADISOL(int IST, int JST, int IEND, int JEND, Field& PHI, int NSWP, float TOL) {
  // One pass always, even for NSWP <= 0: a caller asking for no sweeps still
  // gets the field moved towards the solution once.
  int N = 0;
  for (;;) {
    ++N;
    LISOLI(IST, JST, IEND, JEND, PHI);
    LISOLJ(IST, JST, IEND, JEND, PHI);
    const float RESID = residual_sum(IST, JST, IEND, JEND, PHI);
    if (!(RESID > TOL && N < NSWP)) return;
  }
}

}  // namespace flowdesk
