// Figures that hold the computed flow against theory: the residual history
// on a log scale with the SORMAX line; u/UIN against r/R at the profile
// stations under the analytic developed profile; the centre-line velocity
// along the tube with the 99 % line and the entry lengths; the pressure on
// the axis with the analytic developed slope.  They draw on the plot
// surface like every other plot, so every display and file back end shows
// them.
#pragma once

#include <string>
#include <string_view>

#include "solver/store.h"

namespace flowdesk {

// RES_HIST.CSV of the case folder, every normalised residual of the
// solved equations against the iteration.
void PLOTRESID();
// The axial velocity at NPROF stations XS over the developed profile.
void PLOTPRFAN(const GridArray& XS, int NPROF);
// U on the axis along the tube.
void PLOTCLINE();
// P on the row next to the axis along the tube.
void PLOTPAXIS();

// The four figures into dir as residuals, profiles-analytic, centreline and
// pressure-axis (.svg and .png), the profiles at the View menu's default
// stations.  Throws FileError naming the file.
void write_theory_plot_files(const std::string& dir);

// Their names, as write_plot_files' names are listed (graphics/plotfiles.h).
inline constexpr std::string_view theory_plot_file_names[] = {
    "residuals", "profiles-analytic", "centreline", "pressure-axis"};

}  // namespace flowdesk
