// Bilinear prolongation: per direction, the coarse interval around each
// target and the weight within it, found once; then each fine value from
// the four coarse values around it.  The staggered velocities are
// interpolated over their own faces only (I >= 2 for U, J >= 2 for V): the
// entry at index 1 has no face position of its own.
#include "solver/prolong.h"

#include <algorithm>
#include <cstddef>

namespace flowdesk {

namespace {

struct Weight {
  std::size_t i = 0;  // the interval [i, i + 1], or the one point when n = 1
  double w = 0.0;     // 0 at xs(i), 1 at xs(i + 1); beyond the ends linear
};

std::vector<Weight> weights(std::span<const double> xs, std::span<const double> xt) {
  std::vector<Weight> out(xt.size());
  if (xs.size() < 2) return out;
  for (std::size_t k = 0; k < xt.size(); ++k) {
    const auto above = std::upper_bound(xs.begin(), xs.end(), xt[k]);
    std::size_t i = static_cast<std::size_t>(above - xs.begin());
    i = std::clamp<std::size_t>(i, 1, xs.size() - 1) - 1;
    out[k] = {i, (xt[k] - xs[i]) / (xs[i + 1] - xs[i])};
  }
  return out;
}

// The values of column I (1-based) of an NI-wide field, or a block of
// columns from I on, as their own field.
std::vector<double> columns_from(const std::vector<double>& F, int NI, int NJ, int I, int count) {
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(count * NJ));
  for (int J = 1; J <= NJ; ++J)
    for (int K = I; K < I + count; ++K) out.push_back(F[static_cast<std::size_t>((J - 1) * NI + K - 1)]);
  return out;
}

std::span<const double> from(const std::vector<double>& v, int first, int count) {
  return std::span<const double>(v).subspan(static_cast<std::size_t>(first - 1),
                                             static_cast<std::size_t>(count));
}

}  // namespace

std::vector<double> bilinear(std::span<const double> xs, std::span<const double> ys,
                             std::span<const double> F, std::span<const double> xt,
                             std::span<const double> yt) {
  const std::vector<Weight> wx = weights(xs, xt), wy = weights(ys, yt);
  const std::size_t nx = xs.size(), ny = ys.size();
  std::vector<double> out(xt.size() * yt.size());
  for (std::size_t j = 0; j < yt.size(); ++j) {
    const std::size_t j0 = wy[j].i, j1 = ny > 1 ? j0 + 1 : j0;
    const double b = wy[j].w;
    for (std::size_t i = 0; i < xt.size(); ++i) {
      const std::size_t i0 = wx[i].i, i1 = nx > 1 ? i0 + 1 : i0;
      const double a = wx[i].w;
      const double south = (1.0 - a) * F[j0 * nx + i0] + a * F[j0 * nx + i1];
      const double north = (1.0 - a) * F[j1 * nx + i0] + a * F[j1 * nx + i1];
      out[j * xt.size() + i] = (1.0 - b) * south + b * north;
    }
  }
  return out;
}

void prolong(const StudyFields& c, StudyFields& f) {
  const auto size = static_cast<std::size_t>(f.NI * f.NJ);
  f.P = bilinear(c.X, c.Y, c.P, f.X, f.Y);
  f.VIS = bilinear(c.X, c.Y, c.VIS, f.X, f.Y);

  // U over the faces XU(2..NI), and U(1,J) along J from the coarse U(1,J).
  f.U.assign(size, 0.0);
  const std::vector<double> faces_u = columns_from(c.U, c.NI, c.NJ, 2, c.NI - 1);
  const std::vector<double> u = bilinear(from(c.XU, 2, c.NI - 1), c.Y, faces_u,
                                         from(f.XU, 2, f.NI - 1), f.Y);
  const std::vector<double> u1 = bilinear(from(c.XU, 1, 1), c.Y, columns_from(c.U, c.NI, c.NJ, 1, 1),
                                          from(f.XU, 1, 1), f.Y);
  for (int J = 1; J <= f.NJ; ++J) {
    const auto row = static_cast<std::size_t>((J - 1) * f.NI);
    f.U[row] = u1[static_cast<std::size_t>(J - 1)];
    for (int I = 2; I <= f.NI; ++I)
      f.U[row + static_cast<std::size_t>(I - 1)] = u[static_cast<std::size_t>((J - 1) * (f.NI - 1) + I - 2)];
  }

  // V over the faces YV(2..NJ), and V(I,1) along I from the coarse V(I,1).
  const std::vector<double> v1 = bilinear(c.X, from(c.YV, 1, 1), from(c.V, 1, c.NI), f.X, from(f.YV, 1, 1));
  const std::vector<double> v = bilinear(c.X, from(c.YV, 2, c.NJ - 1),
                                         from(c.V, c.NI + 1, c.NI * (c.NJ - 1)), f.X,
                                         from(f.YV, 2, f.NJ - 1));
  f.V = v1;
  f.V.insert(f.V.end(), v.begin(), v.end());
}

}  // namespace flowdesk
