// FLOWDESK's entry point.
#include <cstdio>

#include "platform/fpenv.h"
#include "solver/store.h"

int main() {
  flowdesk::set_underflow_to_zero();
  std::puts("FLOWDESK");
  return 0;
}
