/*
 * Saves and restores the element-state spans that rows name. Find asks each row's Kept routine for
 * its spans and sizes one buffer to their total. Keep copies the spans into that buffer in order,
 * and Restore copies them back in the same order, so Find must run again whenever the table or its
 * rows change.
 */
#include "simulation/kept_step_state.h"

#include <cstring>

#include "simulation/element_table.h"

namespace zb {

KeptStepState::KeptStepState(int elements, std::size_t bytes_per_element) {
  spans_.reserve(static_cast<std::size_t>(elements) * kMaxKeptSpans);
  kept_.reserve(static_cast<std::size_t>(elements) * bytes_per_element);
}

void KeptStepState::Find(ElementTable& table, const std::vector<const ElementRow*>& rows) {
  spans_.clear();
  std::size_t bytes = 0;
  for (int k = 0; k < table.Count; ++k) {
    const ElementRow* row = rows[static_cast<std::size_t>(k)];
    if (row == nullptr || row->Kept == nullptr) continue;
    KeptSpan found[kMaxKeptSpans];
    // found holds kMaxKeptSpans entries, and the row returns how many it filled.
    const int count = row->Kept(table, k, found);
    for (int i = 0; i < count; ++i) {
      spans_.push_back(found[i]);
      bytes += found[i].Size;
    }
  }
  kept_.resize(bytes);
}

void KeptStepState::Keep() {
  std::byte* to = kept_.data();
  for (const KeptSpan& s : spans_) {
    std::memcpy(to, s.Data, s.Size);
    to += s.Size;
  }
}

void KeptStepState::Restore() const {
  const std::byte* from = kept_.data();
  for (const KeptSpan& s : spans_) {
    std::memcpy(s.Data, from, s.Size);
    from += s.Size;
  }
}

}  // namespace zb
