// Channel numbers are searched from the top, as the program's own fixed
// channels and windows sit at the bottom of the range.
#include "windows/freeunit.h"

#include <set>

#include "windows/window.h"

namespace flowdesk {

namespace {
std::set<int>& claimed() {
  static std::set<int> units;
  return units;
}
}  // namespace

void FREEUNIT(int& IUNIT) {
  for (int unit = max_unit; unit >= 1; --unit) {
    if (window_def(unit) != nullptr || claimed().count(unit) != 0) continue;
    IUNIT = unit;
    return;
  }
}

UnitClaim::UnitClaim(int unit) : unit_(unit) { claimed().insert(unit); }
UnitClaim::~UnitClaim() { claimed().erase(unit_); }

}  // namespace flowdesk
