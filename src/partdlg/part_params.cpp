/*
 * Finds the part a constant dialog edits and checks that its designator number can index the
 * parameter tables. It shows a box when it cannot.
 */
#include "partdlg/part_params.h"

#include "partdlg/partdlg_messages.h"
#include "platform/message_box.h"

namespace zb {

PartRecord* PartAt(CircuitModel& model, int part_index) {
  // The index must lie within both the counted parts and the stored vector.
  if (part_index < 0 || part_index >= model.PartCount ||
      part_index >= static_cast<int>(model.Parts.size())) {
    return nullptr;
  }
  return &model.Parts[static_cast<std::size_t>(part_index)];
}

bool DesignatorFitsTables(const PartRecord& part, const void* owner) {
  const int number = part.DesignatorNumber();
  // Both bounds are inclusive; PartParams then uses number - 1 as the table index.
  if (number >= kMinDesignatorNumber && number <= kMaxDesignatorNumber) return true;
  platform::MessageBox(owner, partdlg_text::kNumberOutsideTables, partdlg_text::kParamCaption,
                       platform::kMbOk | platform::kMbIconExclamation);
  return false;
}

}  // namespace zb
