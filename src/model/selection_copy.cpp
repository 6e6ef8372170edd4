/*
 * Keeps a selected part's selection copy in step with its table record: each SelectedParts entry
 * naming the part gets its PartCopy slot overwritten.
 */
#include "model/selection_copy.h"

#include <algorithm>

namespace zb {

void RefreshPartCopy(CircuitModel& model, int part) {
  if (!model.SelectionActive || part < 0 || part >= model.PartCount) return;
  // The loop is bounded by the selected count and both table sizes, so a negative count reads
  // nothing.
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(model.SelectedPartCount, 0)),
                                  model.SelectedParts.size(), model.PartCopy.size()});
  for (std::size_t k = 0; k < n; ++k) {
    if (model.SelectedParts[k] == part) model.PartCopy[k] = model.Parts[part];
  }
}

}  // namespace zb
