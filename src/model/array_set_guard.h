#pragma once
// Works on the model's second set of part, wire and probe tables for the
// guard's lifetime: the set that was current before comes back on every way
// out, so a reader called while the netlist builder works on the second set
// leaves it there.
#include "model/circuit_model.h"

namespace zb {

class SecondArraySet {
 public:
  // Without `force` the model refuses while a rebuild is pending; then
  // nothing changes and Selected() is false.
  SecondArraySet(CircuitModel& model, bool force)
      : model_(model), was_primary_(model.PrimarySetSelected()) {
    selected_ = !was_primary_ || model_.SelectArraySet(false, force);
  }
  ~SecondArraySet() {
    if (selected_ && was_primary_) model_.SelectArraySet(true, true);
  }
  SecondArraySet(const SecondArraySet&) = delete;
  SecondArraySet& operator=(const SecondArraySet&) = delete;

  bool Selected() const { return selected_; }

 private:
  CircuitModel& model_;
  bool was_primary_;
  bool selected_ = false;
};

}  // namespace zb
