// The two clicks that change a part's own value text: the switch tool on a
// switch (with the rest of its gang) and a click on a logic pin's mark.
#include "model/net_tracing.h"
#include "model/record_text.h"
#include "schematic/edit_controller.h"
#include "schematic/logic_pin_marks.h"
#include "schematic/selection_editing.h"
#include "schematic/switch_gangs.h"
#include "schematic/switch_toggle.h"

namespace zb {

void SelectionEditing::ToggleSwitchGang(int index) {
  CircuitModel& m = c_.Model();
  if (index < 0 || index >= m.PartCount) return;
  m.ChangedPoints.clear();
  const int code = GangCodeOf(RecordText(m.Parts[static_cast<std::size_t>(index)].value_text));
  const std::vector<int> members = code >= 0 ? CollectGang(m, code) : std::vector<int>{index};
  for (const int member : members) ToggleSwitchMember(c_, member);
  std::vector<SheetPoint> points;
  UniquePoints(m.ChangedPoints, points);
  m.ChangedPoints.clear();
  CheckConnections(m, points);
  m.CircuitChanged = 1;
  m.host().BuildNetlist(1);
}

bool SelectionEditing::ToggleLogicPin(SheetPoint point) {
  CircuitModel& m = c_.Model();
  const PinMarkHit hit = FindPinMark(m, point);
  if (hit.part < 0) return false;
  PartRecord& part = m.Parts[static_cast<std::size_t>(hit.part)];
  SetRecordText(part.value_text, TogglePinBit(RecordText(part.value_text), hit.pin));
  m.host().InvalidatePart(hit.part);
  m.Modified = 1;
  m.CircuitChanged = 1;
  return true;
}

}  // namespace zb
