// The start of a finer grid from a coarser grid's solution: every field
// interpolated bilinearly between the coarse values around each fine
// position, each on its own positions of the staggered grid (U on the west
// faces XU, V on the south faces YV, P and VIS on the nodes).  A warm start
// of this kind roughly halves the outer iterations of a fine grid.
#pragma once

#include <span>
#include <vector>

namespace flowdesk {

// Values of a field at (xs(i), ys(j)), i fastest, interpolated at every
// (xt(i), yt(j)).  The positions increase; a target beyond the ends takes
// the straight line of the end interval, so a linear field is reproduced
// everywhere.
std::vector<double> bilinear(std::span<const double> xs, std::span<const double> ys,
                             std::span<const double> F, std::span<const double> xt,
                             std::span<const double> yt);

// One grid's positions and the fields a study carries from grid to grid,
// indexed from 1 in the arrays as (I - 1) + (J - 1) * NI.  XU(1) and YV(1)
// belong to no cell.
struct StudyFields {
  int NI = 0, NJ = 0;
  std::vector<double> X, Y, XU, YV;
  std::vector<double> U, V, P, VIS;
};

// The fields of `coarse` on the grid of `fine` (its NI, NJ and positions
// set; its fields are replaced).  U(1,J) and V(I,1), outside every cell,
// follow the coarse U(1,J) and V(I,1) along the other direction.
void prolong(const StudyFields& coarse, StudyFields& fine);

}  // namespace flowdesk
