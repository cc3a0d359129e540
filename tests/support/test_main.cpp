// Test main for every test program: the floating-point environment of the
// real program, plus traps, so that an invalid operation stops the test at
// the line that made it.
#include <gtest/gtest.h>

#include "platform/fpenv.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  flowdesk::set_underflow_to_zero();
  flowdesk::set_fp_traps(true);
  return RUN_ALL_TESTS();
}
