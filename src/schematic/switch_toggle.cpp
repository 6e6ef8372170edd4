#include "schematic/switch_toggle.h"

#include "model/net_tracing.h"

namespace zb {

namespace {

// The terminal's net leaves every item and goes back to the allocator.
void ReleaseTerminalNet(CircuitModel& model, int index, int terminal) {
  const std::int32_t net = model.Parts[static_cast<std::size_t>(index)].nets[terminal];
  if (net < 0) return;
  RenameNet(model, net, kNetNotTraced, true, true, true);
  AllocNet(model, index + kNetOwnerPart, net);
}

}  // namespace

void ToggleSwitchMember(EditController& editor, int index) {
  CircuitModel& model = editor.Model();
  if (index < 0 || index >= model.PartCount) return;
  if (model.Parts[static_cast<std::size_t>(index)].kind != kKindSwitch) return;
  ReleaseTerminalNet(model, index, 0);
  if (model.Parts[static_cast<std::size_t>(index)].variant == 0) {
    editor.StepPartPosition(index, 1);
    ReleaseTerminalNet(model, index, 1);
  } else {
    editor.StepPartPosition(index, -1);
  }
  // The switch's own terminals are traced again whatever carried them.
  TerminalList t;
  const int n = PartTerminalPoints(model, model.Parts[static_cast<std::size_t>(index)], t);
  for (int k = 0; k < n; ++k) AppendChangedPoint(model, t.points[k]);
}

}  // namespace zb
