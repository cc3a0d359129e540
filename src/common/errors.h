// The few failures FLOWDESK reports instead of stopping: a faulty input file,
// a file that cannot be written, an impossible real power.  Each carries the
// complete message the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace flowdesk {

// A file the user gave us is not what it should be (names file and line).
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file could not be created, written or renamed.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A calculation met a value it cannot go on with (a power outside its rules).
struct NumericError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace flowdesk
