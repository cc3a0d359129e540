// Strongly implicit procedure.  Each iteration factorises the five-point
// operator approximately (partial cancellation of the fill-in by SIPALF),
// solves for a correction of the current residual and adds it scaled by the
// step length that minimises the new residual.  Successive iterations
// eliminate south to north and north to south in turn, so neither end of the
// domain is always the last to hear of a change.
//
// The factors depend on the coefficients and SIPALF only, and neither changes
// within a call (unless a negative step switches cancellation off), so each
// ordering's factors are made once per call and every iteration is left
// with the substitutions.  Each node's arithmetic is the same, in the same
// order, as when the factors were remade in every iteration: same bits.
#include "solver/simsol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/vector_clones.h"
#include "solver/stop.h"

#include "solver/real.h"

namespace flowdesk {
FLOWDESK_REAL_BEGIN

namespace {

// One ordering's factors over the range: b, c and d of the elimination and
// the upper factors, UN coupling a node to the next one of its column in the
// direction of elimination (N forward, S backward).  Zero outside the range,
// where the recurrences read them at the edges.
struct Factors {
  Field BB, CC, DD, UE, UN;
  Real ALF = Real(0.0);
  bool made = false;
};

Factors forward_factors;
Factors backward_factors;

// Row J of a field from column 1, for the loops that run along I.
Real* row(Field& f, int J) { return &f(1, J); }
const Real* row(const Field& f, int J) { return f.data() + (J - 1) * field_stride; }

void clear(Field& f) { std::fill(std::begin(f.v), std::end(f.v), Real(0.0)); }

// Row J of the factors, whose previous row in the elimination is J - STEP;
// TOWARD is the coefficient coupling a node to that row (AS forward, AN
// backward), AWAY the one coupling it to the next row.
struct FactorRow {
  const Real *ap, *ae, *aw, *toward, *away, *uep, *unp;
  Real *bb, *cc, *dd, *ue, *un;
  Real uew, unw;  // the factors of the node west of the one being made
};

FactorRow factor_row(Factors& f, int J, int STEP, const Field& TOWARD, const Field& AWAY) {
  return {row(AP, J),          row(AE, J),          row(AW, J),   row(TOWARD, J),
          row(AWAY, J),        row(f.UE, J - STEP), row(f.UN, J - STEP),
          row(f.BB, J),        row(f.CC, J),        row(f.DD, J),
          row(f.UE, J),        row(f.UN, J),        Real(0.0),         Real(0.0)};
}

// The factors of node k (I = k+1) of a row: b, c and d of the elimination
// and the two upper factors, each made from what was made before it.
inline void factor_node(FactorRow& r, int k, Real ALF) {
  const Real BB = -r.toward[k] / (Real(1.0) + ALF * r.uep[k]);
  const Real CC = -r.aw[k] / (Real(1.0) + ALF * r.unw);
  const Real DD = Real(1.0) / (r.ap[k] + BB * (ALF * r.uep[k] - r.unp[k]) + CC * (ALF * r.unw - r.uew));
  r.uew = -(r.ae[k] + ALF * BB * r.uep[k]) * DD;
  r.unw = -(r.away[k] + ALF * CC * r.unw) * DD;
  r.ue[k] = r.uew;
  r.un[k] = r.unw;
  r.bb[k] = BB;
  r.cc[k] = CC;
  r.dd[k] = DD;
}

// The rows FROM .. TO (a step of STEP = +1 or -1), two at a time; an odd
// one left over goes alone.
template <class Pair, class Single>
void by_pairs(int FROM, int TO, int STEP, Pair pair, Single single) {
  int J = FROM;
  for (; (TO - J) * STEP >= 1; J += 2 * STEP) pair(J, J + STEP);
  if ((TO - J) * STEP == 0) single(J);
}

// One ordering's factors for the SIPALF in the store.  Each node needs its
// west neighbour and the node of the previous row, so the nodes of one
// anti-diagonal are independent: two rows are made together, the second one
// node behind the first, and the processor works on both chains of
// divisions at once.
void make_factors(bool forward, int IST, int JST, int IEND, int JEND, Factors& f) {
  const Real ALF = SIPALF;
  clear(f.UE);
  clear(f.UN);
  const int step = forward ? 1 : -1;
  const Field& toward = forward ? AS : AN;
  const Field& away = forward ? AN : AS;
  const int first = IST - 1, last = IEND - 1;
  auto single = [&](int J) {
    FactorRow r = factor_row(f, J, step, toward, away);
    for (int k = first; k <= last; ++k) factor_node(r, k, ALF);
  };
  auto pair = [&](int J, int J2) {
    FactorRow r = factor_row(f, J, step, toward, away);
    FactorRow r2 = factor_row(f, J2, step, toward, away);
    factor_node(r, first, ALF);
    for (int k = first + 1; k <= last; ++k) {
      factor_node(r, k, ALF);
      factor_node(r2, k - 1, ALF);
    }
    factor_node(r2, last, ALF);
  };
  if (forward) by_pairs(JST, JEND, 1, pair, single);
  else by_pairs(JEND, JST, -1, pair, single);
  f.ALF = ALF;
  f.made = true;
}

// The residual of every node, clamped into [1.0E-34, 1.0E11] in magnitude
// and made positive: a zero residual would give a zero correction and so an
// undefined step length, and a huge one would throw a diverging field
// further still.  The field does not change during the elimination, so the
// residuals are independent of each other and made a row at a time.
FLOWDESK_VECTOR_CLONES void residuals(int IST, int JST, int IEND, int JEND, const Field& PHI) {
  for (int J = JST; J <= JEND; ++J) {
    Real* res = row(SIPRES, J);
    const Real *su = row(SU, J), *an = row(AN, J), *ae = row(AE, J), *aw = row(AW, J);
    const Real *as = row(AS, J), *ap = row(AP, J);
    const Real *p = row(PHI, J), *pn = row(PHI, J + 1), *ps = row(PHI, J - 1);
    for (int k = IST - 1; k <= IEND - 1; ++k) {
      Real RES = su[k] + an[k] * pn[k] + ae[k] * p[k + 1] + aw[k] * p[k - 1] + as[k] * ps[k] -
                  ap[k] * p[k];
      RES = std::fabs(RES) < Real(1.0E-34) ? Real(1.0E-34) : RES;
      RES = std::fabs(RES) > Real(1.0E11) ? Real(1.0E11) : RES;
      res[k] = RES;
    }
  }
}

// The substitutions are recurrences along I within a row and from row to
// row, so the nodes of one anti-diagonal are independent: two rows go
// together, the second one node behind the first, and the processor works
// on both chains at once.  Each node's arithmetic is untouched.

// One row of the forward substitution; JPREV is the row eliminated before
// row J (J-1 forward, J+1 backward).
void substitute(int IST, int J, int JPREV, const Factors& f, int IEND) {
  Real* w = row(SIPW, J);
  const Real* wp = row(SIPW, JPREV);
  const Real *res = row(SIPRES, J), *bb = row(f.BB, J), *cc = row(f.CC, J), *dd = row(f.DD, J);
  Real west = w[IST - 2];
  for (int k = IST - 1; k <= IEND - 1; ++k) {
    west = (res[k] - bb[k] * wp[k] - cc[k] * west) * dd[k];
    w[k] = west;
  }
}

// Rows J and J2, the row eliminated next after J, together.
void substitute_pair(int IST, int J, int J2, int JPREV, const Factors& f, int IEND) {
  Real *w = row(SIPW, J), *w2 = row(SIPW, J2);
  const Real* wp = row(SIPW, JPREV);
  const Real *res = row(SIPRES, J), *bb = row(f.BB, J), *cc = row(f.CC, J), *dd = row(f.DD, J);
  const Real *res2 = row(SIPRES, J2), *bb2 = row(f.BB, J2), *cc2 = row(f.CC, J2), *dd2 = row(f.DD, J2);
  const int first = IST - 1, last = IEND - 1;
  Real west = (res[first] - bb[first] * wp[first] - cc[first] * w[first - 1]) * dd[first];
  Real west2 = w2[first - 1];
  w[first] = west;
  for (int k = first + 1; k <= last; ++k) {
    const Real above = west;  // row J at k-1, which row J2 needs there
    west = (res[k] - bb[k] * wp[k] - cc[k] * west) * dd[k];
    w[k] = west;
    west2 = (res2[k - 1] - bb2[k - 1] * above - cc2[k - 1] * west2) * dd2[k - 1];
    w2[k - 1] = west2;
  }
  w2[last] = (res2[last] - bb2[last] * west - cc2[last] * west2) * dd2[last];
}

// One row of the back substitution, east to west; JNEXT is the row
// substituted before it (J+1 forward, J-1 backward).
void back_substitute(int IST, int J, int JNEXT, const Factors& f, int IEND) {
  Real* del = row(SIPDEL, J);
  const Real* dn = row(SIPDEL, JNEXT);
  const Real *w = row(SIPW, J), *un = row(f.UN, J), *ue = row(f.UE, J);
  Real east = del[IEND];
  for (int k = IEND - 1; k >= IST - 1; --k) {
    east = w[k] - un[k] * dn[k] - ue[k] * east;
    del[k] = east;
  }
}

// Rows J and J2, the row substituted next after J, together.
void back_substitute_pair(int IST, int J, int J2, int JNEXT, const Factors& f, int IEND) {
  Real *del = row(SIPDEL, J), *del2 = row(SIPDEL, J2);
  const Real* dn = row(SIPDEL, JNEXT);
  const Real *w = row(SIPW, J), *un = row(f.UN, J), *ue = row(f.UE, J);
  const Real *w2 = row(SIPW, J2), *un2 = row(f.UN, J2), *ue2 = row(f.UE, J2);
  const int first = IEND - 1, last = IST - 1;
  Real east = w[first] - un[first] * dn[first] - ue[first] * del[first + 1];
  Real east2 = del2[first + 1];
  del[first] = east;
  for (int k = first - 1; k >= last; --k) {
    const Real below = east;  // row J at k+1, which row J2 needs there
    east = w[k] - un[k] * dn[k] - ue[k] * east;
    del[k] = east;
    east2 = w2[k + 1] - un2[k + 1] * below - ue2[k + 1] * east2;
    del2[k + 1] = east2;
  }
  del2[last] = w2[last] - un2[last] * east - ue2[last] * east2;
}

void forward_ordering(int IST, int JST, int IEND, int JEND) {
  const Factors& f = forward_factors;
  by_pairs(
      JST, JEND, 1, [&](int J, int J2) { substitute_pair(IST, J, J2, J - 1, f, IEND); },
      [&](int J) { substitute(IST, J, J - 1, f, IEND); });
  by_pairs(
      JEND, JST, -1, [&](int J, int J2) { back_substitute_pair(IST, J, J2, J + 1, f, IEND); },
      [&](int J) { back_substitute(IST, J, J + 1, f, IEND); });
}

void backward_ordering(int IST, int JST, int IEND, int JEND) {
  const Factors& f = backward_factors;
  by_pairs(
      JEND, JST, -1, [&](int J, int J2) { substitute_pair(IST, J, J2, J + 1, f, IEND); },
      [&](int J) { substitute(IST, J, J + 1, f, IEND); });
  by_pairs(
      JST, JEND, 1, [&](int J, int J2) { back_substitute_pair(IST, J, J2, J - 1, f, IEND); },
      [&](int J) { back_substitute(IST, J, J - 1, f, IEND); });
}

// The operator applied to the correction, SIPMD, a row at a time.
FLOWDESK_VECTOR_CLONES void operator_on_correction(int IST, int JST, int IEND, int JEND) {
  for (int J = JST; J <= JEND; ++J) {
    Real* md = row(SIPMD, J);
    const Real *ap = row(AP, J), *an = row(AN, J), *ae = row(AE, J), *aw = row(AW, J);
    const Real *as = row(AS, J);
    const Real *d = row(SIPDEL, J), *dn = row(SIPDEL, J + 1), *ds = row(SIPDEL, J - 1);
    for (int k = IST - 1; k <= IEND - 1; ++k)
      md[k] = ap[k] * d[k] - an[k] * dn[k] - ae[k] * d[k + 1] - aw[k] * d[k - 1] - as[k] * ds[k];
  }
}

// The step length: the multiple of the correction that leaves the smallest
// residual, clipped to 0..1.  A negative one means the factorisation points
// the wrong way, so cancellation is switched off for the rest of the case.
// The sums run in one order (J outer, I inner), which fixes their rounding.
Real step_length(int IST, int JST, int IEND, int JEND) {
  operator_on_correction(IST, JST, IEND, JEND);
  Real S1 = Real(0.0);
  Real S2 = Real(0.0);
  for (int J = JST; J <= JEND; ++J) {
    const Real *md = row(SIPMD, J), *res = row(SIPRES, J);
    for (int k = IST - 1; k <= IEND - 1; ++k) {
      S1 += res[k] * md[k];
      S2 += md[k] * md[k];
    }
  }
  // When the field already solves the equation every residual sits at the
  // 1.0E-34 floor and the squares of the operator underflow to zero: there is
  // nothing to correct, so no step rather than 0/0.
  Real OMEGA = S2 == Real(0.0) ? Real(0.0) : S1 / S2;
  if (OMEGA < Real(0.0)) {
    OMEGA = Real(0.0);
    SIPALF = Real(0.0);
  }
  return std::min(OMEGA, Real(1.0));
}

// SIPDEL is 0 outside the range, so updating the range alone is the whole
// update and leaves the boundary values untouched.
FLOWDESK_VECTOR_CLONES void update(int IST, int JST, int IEND, int JEND, Field& PHI, Real OMEGA) {
  for (int J = JST; J <= JEND; ++J) {
    Real* p = row(PHI, J);
    const Real* d = row(SIPDEL, J);
    for (int k = IST - 1; k <= IEND - 1; ++k) p[k] = p[k] + OMEGA * d[k];
  }
}

// The factors of one ordering for the SIPALF in the store now: made at the
// first iteration that needs them and again only if SIPALF has changed.
const Factors& factors(bool forward, int IST, int JST, int IEND, int JEND) {
  Factors& f = forward ? forward_factors : backward_factors;
  if (!f.made || f.ALF != SIPALF) make_factors(forward, IST, JST, IEND, JEND, f);
  return f;
}

// What the work fields hold after the last iteration: that ordering's upper
// factors over the range (the rest stays cleared).
void leave_factors(const Factors& f, int IST, int JST, int IEND, int JEND) {
  for (int J = JST; J <= JEND; ++J) {
    for (int I = IST; I <= IEND; ++I) {
      SIPUE(I, J) = f.UE(I, J);
      SIPUN(I, J) = f.UN(I, J);
    }
  }
}

}  // namespace

void SIMSOL(int IST, int JST, int IEND, int JEND, Field& PHI, int NSWP) {
  // Clear the work fields over the whole grid: the entries just outside the
  // range must read as 0 in both orderings, and only the range is written.
  for (Field* f : {&SIPRES, &SIPUN, &SIPUE, &SIPW, &SIPDEL}) {
    for (int J = 1; J <= NJ; ++J) std::fill_n(row(*f, J), NI, Real(0.0));
  }
  forward_factors.made = backward_factors.made = false;
  if (IST > IEND || JST > JEND) {
    // Nothing to solve: the plain iteration would only find S2 = 0 (and
    // the paired rows below assume at least one node a row).
    return;
  }
  const Factors* last = nullptr;
  bool forward = true;
  // A stop request ends the iterations after the first, between two of them.
  const long nodes = static_cast<long>(IEND - IST + 1) * (JEND - JST + 1);
  for (int N = 1; N <= NSWP; ++N) {
    if (N > 1 && sweep_stop(nodes)) break;
    last = &factors(forward, IST, JST, IEND, JEND);
    residuals(IST, JST, IEND, JEND, PHI);
    if (forward)
      forward_ordering(IST, JST, IEND, JEND);
    else
      backward_ordering(IST, JST, IEND, JEND);
    forward = !forward;
    update(IST, JST, IEND, JEND, PHI, step_length(IST, JST, IEND, JEND));
  }
  if (last != nullptr) leave_factors(*last, IST, JST, IEND, JEND);
}

FLOWDESK_REAL_END
}  // namespace flowdesk
