// Whole-field solver: convergence on hand-sized systems, the alternation of
// the two orderings, the cleared work fields, the residual-minimising step
// and its clip, the switch-off of cancellation after a negative step, and a
// field that already solves its equation.
#include "solver/simsol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "five_point_system.h"
#include "solver/store.h"

namespace flowdesk {
namespace {

using testing::FivePointCase;
using testing::hand_systems;
using testing::max_error;
using testing::set_five_point_system;

class WholeFieldSolver : public ::testing::Test {
 protected:
  void SetUp() override { reset_store(); }
};

bool same_field(const Field& a, const Field& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(WholeFieldSolver, SolvesHandSystemsToTolerance) {
  for (const float alpha : {0.0f, 0.5f, 0.92f}) {
    for (const FivePointCase& c : hand_systems) {
      SCOPED_TRACE(::testing::Message() << c.name << ", SIPALF " << alpha);
      set_five_point_system(c, T);
      SIPALF = alpha;
      SIMSOL(c.ist, c.jst, c.iend, c.jend, T, 60);
      EXPECT_LT(max_error(T), 1.0e-4f);
    }
  }
}

// The orderings show in SIPUN, which couples a node to its northern
// neighbour after a forward elimination and to its southern one after a
// backward one.  With AS = 0 and no cancellation a backward elimination
// leaves SIPUN at 0, a forward one does not.  Every call starts forward.
TEST_F(WholeFieldSolver, OrderingsAlternateAndEachCallStartsForward) {
  const FivePointCase sys{"north only", 1.0f, 1.0f, 2.0f, 0.0f, 0.5f, 2, 2, 6, 6};
  struct Case {
    const char* name;
    int first_call, second_call;  // NSWP of two calls; 0 = no second call
    bool ends_forward;
  };
  const Case cases[] = {
      {"one iteration", 1, 0, true},
      {"two iterations", 2, 0, false},
      {"three iterations", 3, 0, true},
      {"a second call after two", 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_store();
    set_five_point_system(sys, U);
    SIPALF = 0.0f;
    SIMSOL(sys.ist, sys.jst, sys.iend, sys.jend, U, c.first_call);
    if (c.second_call > 0) SIMSOL(sys.ist, sys.jst, sys.iend, sys.jend, U, c.second_call);
    bool any_north_coupling = false;
    for (int J = sys.jst; J <= sys.jend; ++J) {
      for (int I = sys.ist; I <= sys.iend; ++I) any_north_coupling |= SIPUN(I, J) != 0.0f;
    }
    EXPECT_EQ(any_north_coupling, c.ends_forward);
  }
}

// No iterations: the work fields (except SIPMD) are still cleared over the
// whole grid and the field is left alone.
TEST_F(WholeFieldSolver, NoIterationsClearsWorkFieldsOnly) {
  for (const int NSWP : {0, -2}) {
    SCOPED_TRACE(NSWP);
    reset_store();
    set_five_point_system(hand_systems[1], U);
    for (Field* f : {&SIPRES, &SIPUN, &SIPUE, &SIPW, &SIPDEL, &SIPMD}) {
      for (float& x : f->v) x = 3.0f;
    }
    const Field before = U;
    SIMSOL(2, 2, 6, 6, U, NSWP);
    EXPECT_TRUE(same_field(U, before));
    for (Field* f : {&SIPRES, &SIPUN, &SIPUE, &SIPW, &SIPDEL}) {
      for (int J = 1; J <= NJ; ++J) {
        for (int I = 1; I <= NI; ++I) ASSERT_EQ((*f)(I, J), 0.0f);
      }
    }
    EXPECT_EQ(SIPMD(4, 4), 3.0f);
  }
}

// 2 x 2 systems on I, J = 2..3 inside a 4 x 4 grid with boundary values 0,
// found by search for their step lengths; all diagonally dominant.
struct Node {
  int I, J;
  float ap, ae, aw, an, as, su;
};
using System2x2 = Node[4];
const System2x2 short_step = {
    {2, 3, 13.5f, 1.0f, 4.0f, 3.0f, 4.0f, -0.5f},
    {3, 3, 6.5f, 2.0f, 1.5f, 1.5f, 1.0f, -0.5f},
    {2, 2, 10.0f, 3.5f, 1.5f, 2.0f, 1.5f, -0.5f},
    {3, 2, 2.0f, 0.0f, 2.0f, 0.0f, 0.0f, 2.0f},
};
const System2x2 long_step = {
    {2, 3, 5.0f, 1.5f, 2.5f, 0.0f, 0.5f, 0.0f},
    {3, 3, 12.5f, 4.0f, 3.0f, 4.0f, 0.5f, 0.0f},
    {2, 2, 5.5f, 2.5f, 0.0f, 2.5f, 0.5f, -0.5f},
    {3, 2, 7.0f, 3.0f, 3.0f, 0.0f, 0.5f, 1.5f},
};
const System2x2 negative_step = {
    {2, 3, 8.0f, 3.5f, 0.0f, 0.0f, 3.0f, -0.5f},
    {3, 3, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f, 1.5f},
    {2, 2, 6.5f, 3.0f, 0.0f, 2.5f, 0.0f, -0.5f},
    {3, 2, 4.0f, 0.0f, 2.0f, 1.5f, 0.0f, -0.5f},
};

void set_system(const System2x2& nodes) {
  NI = NJ = 4;
  for (const Node& n : nodes) {
    AP(n.I, n.J) = n.ap;
    AE(n.I, n.J) = n.ae;
    AW(n.I, n.J) = n.aw;
    AN(n.I, n.J) = n.an;
    AS(n.I, n.J) = n.as;
    SU(n.I, n.J) = n.su;
  }
}

// The correction is SIPDEL times the step length that minimises the new
// residual, S1 / S2 from the residuals and the operator applied to SIPDEL
// (both left in the work fields), clipped to 1.
TEST_F(WholeFieldSolver, StepLengthMinimisesResidualAndIsClippedToOne) {
  struct Case {
    const char* name;
    const System2x2& system;
    float alpha;
    bool clipped;
  };
  const Case cases[] = {
      {"step below 1", short_step, 0.5f, false},
      {"step above 1, clipped", long_step, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_store();
    set_system(c.system);
    SIPALF = c.alpha;
    SIMSOL(2, 2, 3, 3, V, 1);
    float S1 = 0.0f, S2 = 0.0f;
    for (int J = 2; J <= 3; ++J) {
      for (int I = 2; I <= 3; ++I) {
        S1 += SIPRES(I, J) * SIPMD(I, J);
        S2 += SIPMD(I, J) * SIPMD(I, J);
      }
    }
    const float omega = S1 / S2;
    ASSERT_EQ(omega > 1.0f, c.clipped) << "omega " << omega;
    ASSERT_GT(omega, 0.0f);
    const float step = std::fmin(omega, 1.0f);
    for (int J = 2; J <= 3; ++J) {
      for (int I = 2; I <= 3; ++I) {
        EXPECT_NEAR(V(I, J), step * SIPDEL(I, J), 1.0e-6f * std::fabs(SIPDEL(I, J)));
      }
    }
    EXPECT_EQ(SIPALF, c.alpha);
  }
}

// A negative step length switches cancellation off in the store, for good,
// and leaves the field unchanged in that iteration; the next iteration then
// runs without cancellation and does move the field.
TEST_F(WholeFieldSolver, NegativeStepSwitchesCancellationOff) {
  set_system(negative_step);
  SIPALF = 1.0f;
  const Field before = P;
  SIMSOL(2, 2, 3, 3, P, 1);
  EXPECT_EQ(SIPALF, 0.0f);
  EXPECT_TRUE(same_field(P, before));

  reset_store();
  set_system(negative_step);
  SIPALF = 1.0f;
  SIMSOL(2, 2, 3, 3, P, 2);
  EXPECT_EQ(SIPALF, 0.0f);
  EXPECT_FALSE(same_field(P, before));
}

// A field that already solves its equation exactly: every residual sits at
// the 1.0E-34 floor, the operator applied to the correction squares to zero
// in single precision, and the step must be zero rather than 0/0 (which the
// test program traps).  Nothing changes, cancellation stays on.
TEST_F(WholeFieldSolver, FieldThatSolvesItsEquationIsLeftAlone) {
  for (const int NSWP : {1, 2, 3}) {
    SCOPED_TRACE(NSWP);
    reset_store();
    NI = NJ = 7;
    for (int J = 1; J <= NJ; ++J) {
      for (int I = 1; I <= NI; ++I) {
        T(I, J) = 1.0f;
        AE(I, J) = 0.5f;
        AW(I, J) = 1.5f;
        AN(I, J) = AS(I, J) = 1.0f;
        AP(I, J) = 4.0f;
      }
    }
    SIPALF = 0.92f;
    const Field before = T;
    SIMSOL(2, 2, 6, 6, T, NSWP);
    EXPECT_TRUE(same_field(T, before));
    EXPECT_EQ(SIPALF, 0.92f);
    EXPECT_EQ(SIPRES(2, 2), 1.0E-34f);
    EXPECT_EQ(SIPRES(6, 6), 1.0E-34f);
  }
}

}  // namespace
}  // namespace flowdesk
