// The line solver of the double-precision build.  It makes the passes the
// single-precision one makes -- a sweep of columns west to east, then one
// of rows south to north, every line solved exactly with its neighbours
// across taken from the field as it stands, until the residual sum is
// within the tolerance -- but it need not repeat that build's numbers bit
// for bit, and its grids reach 400 x 400, where the recurrences' chains and
// the column sweeps' strided reads set the time.  So:
//  - each line's coefficients are divided by its pivots once per call, and
//    a node's step in a sweep is one multiply and one add on the chain;
//  - neighbouring lines are eliminated in opposite directions, so that the
//    back substitution of one line and the elimination of the next, which
//    needs the values just found, run along the line side by side: two
//    independent chains in one loop where the processor would wait on one;
//  - each direction keeps its coefficients line by line in the order the
//    sweep reads them, so that a column sweep streams memory as a row does;
//  - between passes a block correction (below) adds to each column the one
//    value that makes the column's summed equations hold, which the line
//    sweeps alone find only over many passes on a fine grid.
// Every line is still solved exactly; the passes, their test and their
// count are as in the single-precision solver, with the block correction
// between them; the rounding differs.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/vector_clones.h"
#include "solver/adisol.h"
#include "solver/stop.h"

#include "solver/real.h"

#ifndef FLOWDESK_DOUBLE
#error "adisol_double.cpp belongs to the double-precision build"
#endif

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

// One node's recurrence coefficients, divided by the node's pivot: the
// back-substitution factor, the one that carries the elimination along the
// line, and those of the neighbours across the line and of the source.
struct Node {
  Real back, chain, before, after, source;
};

// The lines of one direction within the store's fields.  Line L runs from
// offset first + L*across in steps of along; `lower` and `upper` are the
// coefficients along it, `before` and `after` those of the lines swept
// before and after it.  Even lines are eliminated towards `upper` and odd
// lines towards `lower`.
struct Lines {
  int count = 0, length = 0;
  std::ptrdiff_t first = 0, along = 0, across = 0;
  const Real* lower = nullptr;
  const Real* upper = nullptr;
  const Real* before = nullptr;
  const Real* after = nullptr;
  std::vector<Node> nodes;  // line after line, nodes in order along each

  std::ptrdiff_t at(int L, int k) const { return first + L * across + k * along; }
  Node* line(int L) { return nodes.data() + static_cast<std::ptrdiff_t>(L) * length; }
};

Lines columns;  // lines of constant I, along J
Lines rows;     // lines of constant J, along I
std::vector<Real> chain_a, chain_b;  // the elimination's values of two lines

// The block correction's columns (see column_coefficients), and the
// residual sums each row sweep leaves for it and for the test.
struct ColumnSums {
  std::vector<Real> E, W, S, R, A, C;
  std::vector<Real> absR;  // each column's sum of |residual|
  bool singular = false;   // nothing holds the level: S is rounding alone
  bool symmetric = true;   // E(I) = W(I+1) for every column
};
ColumnSums sums;

std::ptrdiff_t offset(int I, int J) {
  return static_cast<std::ptrdiff_t>(J - 1) * field_stride + (I - 1);
}

// Grows the work storage only: a run's calls reuse it.
void make_room(Lines& d) {
  const std::size_t n = static_cast<std::size_t>(d.count) * static_cast<std::size_t>(d.length);
  if (d.nodes.size() < n) d.nodes.resize(n);
  const std::size_t len = static_cast<std::size_t>(d.length);
  if (chain_a.size() < len) chain_a.resize(len);
  if (chain_b.size() < len) chain_b.resize(len);
}

void place_columns(int IST, int JST, int IEND, int JEND) {
  columns.count = IEND - IST + 1;
  columns.length = JEND - JST + 1;
  columns.first = offset(IST, JST);
  columns.along = field_stride;
  columns.across = 1;
  columns.lower = AS.data();
  columns.upper = AN.data();
  columns.before = AW.data();
  columns.after = AE.data();
  make_room(columns);
}

void place_rows(int IST, int JST, int IEND, int JEND) {
  rows.count = JEND - JST + 1;
  rows.length = IEND - IST + 1;
  rows.first = offset(IST, JST);
  rows.along = 1;
  rows.across = field_stride;
  rows.lower = AW.data();
  rows.upper = AE.data();
  rows.before = AS.data();
  rows.after = AN.data();
  make_room(rows);
}

// One node's coefficients, given the back factor of the node the
// elimination came from; returns the node's own.
Real factor_node(const Lines& d, std::ptrdiff_t o, const Real* towards, const Real* from,
                 Real previous, Node& x) {
  const Real TERM = Real(1.0) / (AP.data()[o] - from[o] * previous);
  x.back = towards[o] * TERM;
  x.chain = from[o] * TERM;
  x.before = d.before[o] * TERM;
  x.after = d.after[o] * TERM;
  x.source = SU.data()[o] * TERM;
  return x.back;
}

// Lines L (eliminated upwards) and L+1 (downwards) one node further on:
// node m of line L and node n-1-m of line L+1.
[[gnu::always_inline]] inline void factor_step(Lines& d, int L, int m, Real& up, Real& down) {
  const int k = d.length - 1 - m;
  up = factor_node(d, d.at(L, m), d.upper, d.lower, up, d.line(L)[m]);
  down = factor_node(d, d.at(L + 1, k), d.lower, d.upper, down, d.line(L + 1)[k]);
}

// The factors of four neighbouring lines from the even line L0 on, in one
// loop: each line's chain of divisions waits on itself alone, and the
// processor works on the four chains side by side.
void factor_four(Lines& d, int L0) {
  Real a0 = Real(0.0), a1 = Real(0.0), a2 = Real(0.0), a3 = Real(0.0);
  for (int m = 0; m < d.length; ++m) {
    factor_step(d, L0, m, a0, a1);
    factor_step(d, L0 + 2, m, a2, a3);
  }
}

void factor_two(Lines& d, int L0) {
  Real a0 = Real(0.0), a1 = Real(0.0);
  for (int m = 0; m < d.length; ++m) factor_step(d, L0, m, a0, a1);
}

// The last line of an odd count, on its own (upwards, being even).
void factor_one(Lines& d, int L) {
  Real a = Real(0.0);
  for (int m = 0; m < d.length; ++m)
    a = factor_node(d, d.at(L, m), d.upper, d.lower, a, d.line(L)[m]);
}

void factor(Lines& d) {
  int L = 0;
  for (; L + 4 <= d.count; L += 4) factor_four(d, L);
  if (d.count - L >= 2) {
    factor_two(d, L);
    L += 2;
  }
  if (L < d.count) factor_one(d, L);
}

// The elimination of line 0 on its own, upwards.
void eliminate_first(Lines& d, Real* phi, Real* c) {
  const Node* x = d.line(0);
  Real prev = phi[d.at(0, -1)];
  for (int k = 0; k < d.length; ++k) {
    const std::ptrdiff_t o = d.at(0, k);
    prev = x[k].before * phi[o - d.across] + x[k].after * phi[o + d.across] + x[k].source +
           x[k].chain * prev;
    c[k] = prev;
  }
}

// The residual sums a row sweep leaves on its way (see sweep_rows): per
// column the sum of the residuals and of their sizes.
struct RowResidual {
  Real* R;
  Real* absR;
  void add(int k, Real r) const {
    R[k] += r;
    absR[k] += std::fabs(r);
  }
};

// Back substitution of line L, whose elimination left `c`, together with
// the elimination of line L+1 into `next`, both in the direction DIR along
// the line (+1 upwards, -1 downwards).  At each node the line L value just
// found is line L+1's neighbour before it.  With SUM (rows only), the
// change each node makes adds the residual of the node south of it.
template <int DIR, bool SUM>
void back_and_eliminate(Lines& d, int L, Real* phi, const Real* c, Real* next, RowResidual sum) {
  const int n = d.length;
  const Node* x = d.line(L);
  const Node* y = d.line(L + 1);
  const int start = DIR > 0 ? 0 : n - 1;
  const int end = DIR > 0 ? n : -1;
  const int beyond = DIR > 0 ? -1 : n;  // the boundary node the chains start from
  Real p = phi[d.at(L, beyond)];
  Real q = phi[d.at(L + 1, beyond)];
  const std::ptrdiff_t step = DIR * d.along;
  std::ptrdiff_t o = d.at(L, start);
  for (int k = start; k != end; k += DIR, o += step) {
    const Real old = phi[o];
    p = x[k].back * p + c[k];
    phi[o] = p;
    q = y[k].before * p + y[k].after * phi[o + 2 * d.across] + y[k].source + y[k].chain * q;
    next[k] = q;
    if constexpr (SUM) sum.add(k, d.after[o - d.across] * (p - old));
  }
}

// Back substitution of the last line on its own.
template <bool SUM>
void back_last(Lines& d, Real* phi, const Real* c, RowResidual sum) {
  const int L = d.count - 1;
  const Node* x = d.line(L);
  const bool upwards = L % 2 == 0;  // eliminated upwards, so back from the top
  Real p = phi[d.at(L, upwards ? d.length : -1)];
  for (int m = 0; m < d.length; ++m) {
    const int k = upwards ? d.length - 1 - m : m;
    const std::ptrdiff_t o = d.at(L, k);
    const Real old = phi[o];
    p = x[k].back * p + c[k];
    phi[o] = p;
    if constexpr (SUM) sum.add(k, d.after[o - d.across] * (p - old));
  }
}

template <bool SUM>
void sweep_lines(Lines& d, Field& PHI, RowResidual sum) {
  if (d.count <= 0 || d.length <= 0) return;
  Real* phi = PHI.data();
  Real* c = chain_a.data();
  Real* next = chain_b.data();
  eliminate_first(d, phi, c);
  // The first line's south neighbours are boundary nodes, whose residual
  // is no one's.
  for (int L = 0; L + 1 < d.count; ++L) {
    // Line L was eliminated upwards when even, so it is substituted back
    // downwards, and line L+1 is eliminated downwards with it.
    const bool add = SUM && L > 0;
    if (L % 2 == 0)
      add ? back_and_eliminate<-1, SUM>(d, L, phi, c, next, sum)
          : back_and_eliminate<-1, false>(d, L, phi, c, next, sum);
    else
      add ? back_and_eliminate<+1, SUM>(d, L, phi, c, next, sum)
          : back_and_eliminate<+1, false>(d, L, phi, c, next, sum);
    std::swap(c, next);
  }
  if (SUM && d.count > 1)
    back_last<SUM>(d, phi, c, sum);
  else
    back_last<false>(d, phi, c, sum);
}

void sweep_columns(Field& PHI) { sweep_lines<false>(columns, PHI, {}); }

// The block correction: one value added to a whole column, for every
// column, so that the sum of each column's equations holds.  The sweeps
// remove an error that varies along a column at once, but one that is
// nearly constant on each column and varies slowly along the tube only
// through the weak axial coefficients, a little per pass; on fine grids
// that error sets the number of passes, and this removes it in one step.
// The columns' summed equations: (E + W + S) c(I) = E c(I+1) + W c(I-1) + R(I),
// where S is what the column's equations give to nodes that stay (beyond
// its ends and beyond the first and last columns) or to their centre
// alone (relaxation, sources).

// One row's share of the columns' coefficients; LAST and FIRST say whether
// it is the north or the south end of the columns.
FLOWDESK_VECTOR_CLONES void column_row(int n, std::ptrdiff_t o, bool last, bool first) {
  const Real* __restrict an = AN.data() + o;
  const Real* __restrict as = AS.data() + o;
  const Real* __restrict ae = AE.data() + o;
  const Real* __restrict aw = AW.data() + o;
  const Real* __restrict ap = AP.data() + o;
  Real* __restrict E = sums.E.data();
  Real* __restrict W = sums.W.data();
  Real* __restrict S = sums.S.data();
  const Real north = last ? Real(1.0) : Real(0.0);
  const Real south = first ? Real(1.0) : Real(0.0);
  for (int k = 0; k < n; ++k) {
    E[k] += ae[k];
    W[k] += aw[k];
    S[k] += ap[k] - an[k] - as[k] - ae[k] - aw[k] + north * an[k] + south * as[k];
  }
}

void column_coefficients(int IST, int JST, int IEND, int JEND) {
  const int n = IEND - IST + 1;
  for (std::vector<Real>* v : {&sums.E, &sums.W, &sums.S, &sums.R, &sums.A, &sums.C, &sums.absR})
    if (v->size() < static_cast<std::size_t>(n)) v->resize(static_cast<std::size_t>(n));
  std::fill_n(sums.E.begin(), n, Real(0.0));
  std::fill_n(sums.W.begin(), n, Real(0.0));
  std::fill_n(sums.S.begin(), n, Real(0.0));
  for (int J = JST; J <= JEND; ++J) column_row(n, offset(IST, J), J == JEND, J == JST);
  // The east neighbours of the last column and the west ones of the first
  // stay as well.
  const std::size_t end = static_cast<std::size_t>(n - 1);
  sums.S[end] += sums.E[end];
  sums.E[end] = Real(0.0);
  sums.S[0] += sums.W[0];
  sums.W[0] = Real(0.0);
  // A centre coefficient equal to the sum of its neighbours leaves S at the
  // size of its rounding, either way: if that is all there is, the level
  // is free, and S is taken as the 0 it stands for.
  Real held = Real(0.0), coupled = Real(0.0);
  for (std::size_t k = 0; k <= end; ++k) {
    held += std::fabs(sums.S[k]);
    coupled += sums.E[k] + sums.W[k];
  }
  sums.singular = !(held > Real(1.0E-9) * coupled);
  sums.symmetric = true;
  for (std::size_t k = 0; k < end; ++k)
    if (std::fabs(sums.E[k] - sums.W[k + 1]) > Real(1.0E-9) * (sums.E[k] + sums.W[k + 1]))
      sums.symmetric = false;
  for (std::size_t k = 0; k <= end; ++k)
    sums.S[k] = sums.singular ? Real(0.0) : std::max(sums.S[k], Real(0.0));
}

// A row sweep that also returns the residual sum of the field it leaves,
// and each column's sum of the residuals, for the test between passes and
// the block correction.  Every line of the pass is solved exactly: a
// column with its west neighbours final and its east ones as they were, a
// row with its south neighbours final and its north ones as the column
// sweep left them.  So the residual a pass leaves at a node is AN times
// the change the row sweep then made to the node north of it (0 on the
// last row, whose north neighbours stay), and the row sweep sums it as it
// makes those changes, without another pass over six fields.
Real sweep_rows(Field& PHI) {
  const std::size_t n = static_cast<std::size_t>(rows.length);
  std::fill_n(sums.R.begin(), n, Real(0.0));
  std::fill_n(sums.absR.begin(), n, Real(0.0));
  sweep_lines<true>(rows, PHI, {sums.R.data(), sums.absR.data()});
  Real sum = Real(0.0);
  for (std::size_t k = 0; k < n; ++k) sum += sums.absR[k];
  return sum;
}

FLOWDESK_VECTOR_CLONES void add_row(int n, Real* __restrict phi, const Real* __restrict c) {
  for (int k = 0; k < n; ++k) phi[k] += c[k];
}

// Solves the columns' equations for the residuals left in R and adds each
// column's value to it.  The elimination carries D = 1 - A beside A, so
// that every pivot is a sum of positive terms: the summed equations of a
// field that its boundaries fix only through derivatives (the pressure
// correction) are singular, and the plain recurrence would find the last
// pivot as a difference of large numbers, all rounding.  There the last
// pivot comes out as 0, and the last column keeps its values, which fixes
// the level that nothing else does.  Those summed equations have a
// solution only if the residuals are balanced as the equations' transpose
// asks; the residuals of a symmetric system (the pressure correction's
// faces are shared) are, but those of another need not be, and the
// solution of all columns but the last can then be huge: the sweeps do
// without a correction there.
void correct_columns(int IST, int JST, int IEND, int JEND, Field& PHI) {
  if (sums.singular && !sums.symmetric) return;
  const int n = IEND - IST + 1;
  Real D = Real(1.0), C = Real(0.0);
  for (int k = 0; k < n; ++k) {
    const std::size_t u = static_cast<std::size_t>(k);
    const Real E = sums.E[u], W = sums.W[u], S = sums.S[u];
    const Real pivot = E + S + W * D;
    if (!(pivot > Real(1.0E-12) * (E + S + W))) {
      // Nothing holds this column's level: keep it, as a fixed column.
      sums.A[u] = Real(0.0);
      sums.C[u] = Real(0.0);
      D = Real(1.0);
      C = Real(0.0);
      continue;
    }
    const Real TERM = Real(1.0) / pivot;
    sums.A[u] = E * TERM;
    D = (S + W * D) * TERM;
    C = (sums.R[u] + W * C) * TERM;
    sums.C[u] = C;
  }
  Real next = Real(0.0);
  for (int k = n - 1; k >= 0; --k) {
    const std::size_t u = static_cast<std::size_t>(k);
    next = sums.A[u] * next + sums.C[u];
    sums.C[u] = next;
  }
  for (int J = JST; J <= JEND; ++J) add_row(n, PHI.data() + offset(IST, J), sums.C.data());
}

}  // namespace

void LISOLI(int IST, int JST, int IEND, int JEND, Field& PHI) {
  place_columns(IST, JST, IEND, JEND);
  factor(columns);
  sweep_columns(PHI);
}

void LISOLJ(int IST, int JST, int IEND, int JEND, Field& PHI) {
  place_rows(IST, JST, IEND, JEND);
  factor(rows);
  sweep_lines<false>(rows, PHI, {});
}

// One pass always, even for NSWP <= 0, as in the single-precision solver;
// a stop request ends the passes between two of them.
void ADISOL(int IST, int JST, int IEND, int JEND, Field& PHI, int NSWP, Real TOL) {
  if (IEND < IST || JEND < JST) return;
  place_columns(IST, JST, IEND, JEND);
  place_rows(IST, JST, IEND, JEND);
  factor(columns);
  factor(rows);
  column_coefficients(IST, JST, IEND, JEND);
  sweep_columns(PHI);
  Real RESID = sweep_rows(PHI);
  const long nodes = static_cast<long>(IEND - IST + 1) * (JEND - JST + 1);
  for (int N = 1; N < NSWP; ++N) {
    if (sweep_stop(nodes)) {
      note_sweeps_cut(N, NSWP);
      return;
    }
    if (!(RESID > TOL)) return;
    correct_columns(IST, JST, IEND, JEND, PHI);
    sweep_columns(PHI);
    RESID = sweep_rows(PHI);
  }
}

FLOWDESK_REAL_END
}  // namespace flowdesk
