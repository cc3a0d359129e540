// Input/output channel numbers.  A number is open while a window is defined
// under it (every window is also an output channel) or while a file of the
// toolkit is held open under it; FREEUNIT finds one that is neither.
#pragma once

namespace flowdesk {

constexpr int max_unit = 32767;

// The highest channel number from max_unit down to 1 that is not open; with
// every number taken IUNIT is left as it was.
void FREEUNIT(int& IUNIT);

// Holds a channel number open for as long as it lives.
class UnitClaim {
 public:
  explicit UnitClaim(int unit);
  ~UnitClaim();
  UnitClaim(const UnitClaim&) = delete;
  UnitClaim& operator=(const UnitClaim&) = delete;
  int unit() const { return unit_; }

 private:
  int unit_;
};

}  // namespace flowdesk
