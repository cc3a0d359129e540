#include "graphics/stations.h"

namespace flowdesk {

ProfileStations chosen_stations;

ProfileStations default_stations() {
  ProfileStations s;
  s.NPROF = 5;
  const float xe = 0.5f * (X(NI - 1) + X(NI));
  for (int k = 1; k <= s.NPROF; ++k) s.XS(k) = 0.9f * static_cast<float>(k) / 5.0f * xe;
  return s;
}

ProfileStations view_stations() {
  return chosen_stations.NPROF > 0 ? chosen_stations : default_stations();
}

}  // namespace flowdesk
