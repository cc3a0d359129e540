// Heap allocations of the test program, counted by its own global operator
// new (every plain and array form, throwing or not, ends in the counted one),
// so that a test can show that a stretch of code allocates nothing: take
// allocations() before and after and compare.
#pragma once

namespace flowdesk::testing {

// Allocations made through operator new since the program started.
long allocations();

}  // namespace flowdesk::testing
