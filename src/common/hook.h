// One slot of a table of upward calls (the solver's problem and window
// hooks, the plot surface's terminal hooks).  A slot nobody filled stops the
// program with its name instead of being skipped: a shell that forgot the
// wall hook would otherwise solve a tube without a wall and say nothing.
// Where a caller really has nothing to do it installs a no-op, visibly.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace flowdesk {

// A table slot was called while empty: a fault of the program, not of the
// user's input, so nothing catches it on the way up.
struct MissingHook : std::logic_error {
  using std::logic_error::logic_error;
};

template <class Signature>
class Hook;

template <class R, class... A>
class Hook<R(A...)> {
 public:
  using Function = R (*)(A...);

  // TABLE and NAME are what the message says ("solver hook MODU").
  constexpr Hook(const char* table, const char* name) : table_(table), name_(name) {}

  Hook& operator=(Function fn) {
    fn_ = fn;
    no_op_ = false;
    return *this;
  }
  // A routine that does nothing (and returns R{}), for a caller that has
  // nothing to do at this point.
  void set_no_op() {
    fn_ = [](A...) { return R(); };
    no_op_ = true;
  }
  // Whether the slot holds that routine: a caller may then skip the work
  // of making the arguments.
  bool is_no_op() const { return no_op_; }

  R operator()(A... args) const {
    if (fn_ == nullptr)
      throw MissingHook(std::string(table_) + " hook " + name_ +
                        " is not set: whoever installs the hooks must fill it, with a no-op where "
                        "there is nothing to do");
    return fn_(args...);
  }

  bool operator==(Function fn) const { return fn_ == fn; }
  bool operator==(std::nullptr_t) const { return fn_ == nullptr; }
  const char* name() const { return name_; }

 private:
  const char* table_;
  const char* name_;
  Function fn_ = nullptr;
  bool no_op_ = false;
};

}  // namespace flowdesk
