// The warm start of a finer grid: a field linear in x and y comes out
// exact on every fine position of each staggered field, including the
// mirror nodes and the entries outside the cells; targets beyond the coarse
// positions continue the end interval's line.
#include "solver/prolong.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace flowdesk {
namespace {

// Nodes as the problem file places them: a geometric progression of ratio
// F on [0, L] with the ends half a spacing beyond the end nodes, mirrors
// outside; faces half-way between nodes, face 1 at 0 (no cell).
void place(std::vector<double>& x, std::vector<double>& faces, int N, double L, double F) {
  const int n = N - 2;
  double D = F == 1.0 ? L / n : 2.0 * L * (1.0 - F) / (1.0 + F - std::pow(F, n) - std::pow(F, n + 1));
  x.assign(static_cast<std::size_t>(N), 0.0);
  x[1] = 0.5 * D;
  for (int I = 2; I < N - 1; ++I) {
    D *= F;
    x[static_cast<std::size_t>(I)] = x[static_cast<std::size_t>(I - 1)] + D;
  }
  x[0] = -x[1];
  x[static_cast<std::size_t>(N - 1)] = 2.0 * L - x[static_cast<std::size_t>(N - 2)];
  faces.assign(static_cast<std::size_t>(N), 0.0);
  for (int I = 1; I < N; ++I)
    faces[static_cast<std::size_t>(I)] = 0.5 * (x[static_cast<std::size_t>(I)] + x[static_cast<std::size_t>(I - 1)]);
}

StudyFields grid(int NI, int NJ, double FX, double FY) {
  StudyFields g;
  g.NI = NI;
  g.NJ = NJ;
  place(g.X, g.XU, NI, 1.0, FX);
  place(g.Y, g.YV, NJ, 0.05, FY);
  return g;
}

using Linear = std::function<double(double, double)>;

std::vector<double> sample(const std::vector<double>& xs, const std::vector<double>& ys, const Linear& f) {
  std::vector<double> out;
  for (double y : ys)
    for (double x : xs) out.push_back(f(x, y));
  return out;
}

TEST(Prolong, LinearFieldsAreExactOnEveryStaggeredPosition) {
  const Linear u = [](double x, double y) { return 0.1 + 0.3 * x - 2.0 * y; };
  const Linear v = [](double x, double y) { return -0.02 + 0.01 * x + 0.5 * y; };
  const Linear p = [](double x, double y) { return 7.0 - 3.0 * x + 40.0 * y; };
  const Linear vis = [](double x, double y) { return 0.5 + 0.2 * x + 1.0 * y; };
  StudyFields coarse = grid(8, 6, 1.04, 1.0);
  coarse.U = sample(coarse.XU, coarse.Y, u);
  coarse.V = sample(coarse.X, coarse.YV, v);
  coarse.P = sample(coarse.X, coarse.Y, p);
  coarse.VIS = sample(coarse.X, coarse.Y, vis);
  StudyFields fine = grid(14, 10, std::sqrt(1.04), 1.0);
  prolong(coarse, fine);
  struct Check {
    const char* name;
    const std::vector<double>& got;
    const std::vector<double>& xs;
    const std::vector<double>& ys;
    const Linear& f;
  };
  const Check checks[] = {{"U", fine.U, fine.XU, fine.Y, u},
                          {"V", fine.V, fine.X, fine.YV, v},
                          {"P", fine.P, fine.X, fine.Y, p},
                          {"VIS", fine.VIS, fine.X, fine.Y, vis}};
  for (const Check& c : checks) {
    SCOPED_TRACE(c.name);
    const std::vector<double> want = sample(c.xs, c.ys, c.f);
    ASSERT_EQ(c.got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
      ASSERT_NEAR(c.got[k], want[k], 1e-12) << "I = " << k % 14 + 1 << ", J = " << k / 14 + 1;
  }
}

TEST(Prolong, TargetsBeyondTheEndsFollowTheEndLine) {
  const std::vector<double> xs = {0.0, 1.0, 3.0}, ys = {0.0, 2.0};
  const Linear f = [](double x, double y) { return 1.0 + 2.0 * x - 0.5 * y; };
  const std::vector<double> F = sample(xs, ys, f);
  const std::vector<double> xt = {-0.5, 0.5, 2.0, 4.0}, yt = {-1.0, 1.0, 3.0};
  const std::vector<double> got = bilinear(xs, ys, F, xt, yt);
  const std::vector<double> want = sample(xt, yt, f);
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << k;
}

}  // namespace
}  // namespace flowdesk
