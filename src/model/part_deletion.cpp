/*
 * Deletion undoes kind-specific state first, while the part still stands at `index`, then releases
 * its nets and queues its terminal points for re-tracing, and only then shifts the table down, so
 * each earlier step can still read the slot. An index outside 0..PartCount-1 leaves the model
 * unchanged.
 */
#include "model/part_deletion.h"

#include <algorithm>

#include "model/net_tracing.h"
#include "model/signal_file_slots.h"

namespace zb {

void DeletePart(CircuitModel& model, int index) {
  if (index < 0 || index >= model.PartCount) return;
  // A copy, so the kind, the designator number and the nets as they were before any renaming below
  // stay readable.
  const PartRecord part = model.Parts[static_cast<std::size_t>(index)];
  const int number = part.DesignatorNumber();
  switch (part.kind) {
    case kKindGround:
      // Whatever the ground held at 0 is traced anew (other grounds keep it).
      RenameNet(model, kNetGround, kNetNotTraced, true, true, true);
      break;
    case kKindGenerator:
      if (SignalFileSlots* files = model.host().SignalFiles();
          files && number >= 1 && number <= kMaxGenerators) {
        files->CloseFile(number - 1);
      }
      // Clamped so a count already at zero stays at zero.
      model.GeneratorCount = std::max(model.GeneratorCount - 1, 0);
      break;
    case kKindDigitalFilter:
      if (number >= 1 && number <= kMaxFilters) {
        model.FilterCoefs[static_cast<std::size_t>(number - 1)].FreeArrays();
        model.FilterNames[static_cast<std::size_t>(number - 1)].fill(0);
      }
      model.FilterCount = std::max(model.FilterCount - 1, 0);
      break;
    case kKindSwitch:
      // A closed switch joined two nets into one: that one is taken apart,
      // ground as any other.
      if (IsClosedSwitch(part) && part.nets[0] >= kNetGround) {
        RenameNet(model, part.nets[0], kNetNotTraced, true, true, true);
        AllocNet(model, index + kNetOwnerPart, part.nets[0]);
      }
      break;
    default:
      break;
  }
  TerminalList terminals;
  const int count = PartTerminalPoints(model, part, terminals);
  // Read again after the renames, so the nets released below are the part's current ones rather
  // than those in the copy.
  const PartRecord& current = model.Parts[static_cast<std::size_t>(index)];
  for (int k = 0; k < count; ++k) {
    if (current.nets[static_cast<std::size_t>(k)] > 0) {
      AllocNet(model, index + kNetOwnerPart, current.nets[static_cast<std::size_t>(k)]);
    }
    AppendChangedPoint(model, terminals.points[static_cast<std::size_t>(k)]);
  }
  model.PartsNum.Preserve(part.kind, number);
  // Example: with five parts, deleting index 2 moves parts 3 and 4 to slots 2 and 3 and leaves a
  // count of four.
  std::copy(model.Parts.begin() + index + 1, model.Parts.begin() + model.PartCount,
            model.Parts.begin() + index);
  --model.PartCount;
}

}  // namespace zb
