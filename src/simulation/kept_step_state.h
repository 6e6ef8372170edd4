#pragma once
// What a time step's iterations change of the element states, kept where a
// step starts (and at each shorter step a hard one is taken in), so that a
// step that does not converge can be taken again from there. Only the spans
// each element row names are kept: the rest of a step's start is the
// accepted point, which the routines take afresh at every step.
#include <cstddef>
#include <vector>

#include "simulation/element_dispatch.h"

namespace zb {

struct ElementTable;

class KeptStepState {
 public:
  // Room for `elements` elements of at most `bytes_per_element` kept bytes,
  // taken at once so that a build allocates nothing for them.
  KeptStepState(int elements, std::size_t bytes_per_element);
  // The spans of the elements of `table`, by their rows (null: none).
  void Find(ElementTable& table, const std::vector<const ElementRow*>& rows);
  void Keep();
  void Restore() const;
  std::size_t Bytes() const { return kept_.size(); }

 private:
  std::vector<KeptSpan> spans_;
  std::vector<std::byte> kept_;
};

}  // namespace zb
