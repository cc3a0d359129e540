// write_plot_files draws each plot with the display, key hooks and prompts
// set aside, then writes the surface's record of it under its own name.
// The stream function is computed first, as the View menu does.
#include "graphics/plotfiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/errors.h"
#include "common/escape.h"
#include "graphics/contour.h"
#include "graphics/plotmap.h"
#include "graphics/plotvectr.h"
#include "graphics/profil.h"
#include "graphics/stations.h"
#include "graphics/prompts.h"
#include "platform/hershey.h"
#include "platform/plot.h"
#include "platform/plot_render.h"
#include "solver/store.h"

namespace flowdesk {

namespace {

void contours(const std::string& dir, const char* name, const GridArray& XG,
              const GridArray& YG, const Field& F, std::string_view head) {
  PLOTCNTUR(IPW1, JPW1, IPW2, JPW2, XG, YG, F, head);
  write_plot_pair(dir, std::string("contours-") + name);
}

}  // namespace

UnattendedPlots::UnattendedPlots() : saving_(set_plot_saving(false)) {
  plot_hooks = unattended_plot_hooks();
  plot_prompts = PlotPrompts{};
  set_plot_display(PlotDisplay::none);
}

UnattendedPlots::~UnattendedPlots() {
  plot_hooks = hooks_;
  plot_prompts = prompts_;
  set_plot_display(display_);
  set_plot_saving(saving_);
}

void make_plot_folder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw FileError("Cannot make the plot folder " + escape_name(dir) + ": " + ec.message() + ".");
}

void write_plot_pair(const std::string& dir, const std::string& name) {
  write_plot_svg(plot_record(), dir + "/" + name + ".svg");
  write_plot_png(plot_record(), dir + "/" + name + ".png");
}

void write_plot_files(const std::string& dir) {
  make_plot_folder(dir);
  if (!stroke_font_ready()) std::fprintf(stderr, "%s\n", stroke_font_message().c_str());

  UnattendedPlots quiet;
  PLOTVECTR();
  write_plot_pair(dir, "vectors");
  stream_function();
  PLOTCNTUR(IPW1, JPW1, IPW2, JPW2, XU, YV, PSI, "STREAMLINE");
  write_plot_pair(dir, "streamlines");
  contours(dir, "U", XU, Y, U, HEADU.trimmed());
  contours(dir, "V", X, YV, V, HEADV.trimmed());
  contours(dir, "P", X, Y, P, HEADP.trimmed());
  contours(dir, "T", X, Y, T, HEADT.trimmed());
  contours(dir, "DEN", X, Y, DEN, "DENSITY");
  contours(dir, "VIS", X, Y, VIS, "VISCOSITY");
  PLOTMAP(IPW1, JPW1, IPW2, JPW2, XU, Y, U, HEADU.trimmed(), false);
  write_plot_pair(dir, "map-U");
  PLOTMAP(IPW1, JPW1, IPW2, JPW2, X, Y, P, HEADP.trimmed(), false);
  write_plot_pair(dir, "map-P");
  PLOTMAP(IPW1, JPW1, IPW2, JPW2, X, Y, VIS, "VISCOSITY", true);
  write_plot_pair(dir, "map-VIS");

  // The View menu's stations: the chosen ones (--profiles), else five,
  // evenly up to 90 % of the last face.
  const ProfileStations s = view_stations();
  PROFIL(U, s.XS, s.NPROF, HEADU.trimmed());
  write_plot_pair(dir, "profiles-U");
}

}  // namespace flowdesk
