// A copied or pasted set entering the circuit: new sheet objects, parts
// registered under new numbers, wires and junctions appended, each class up
// to its limit (what came before the limit stays).
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "model/wires_junctions.h"
#include "schematic/edit_controller.h"
#include "schematic/fixed_messages.h"
#include "schematic/retrace_collected.h"
#include "schematic/selection_editing.h"

namespace zb {

void SelectionEditing::CommitPastedSet(int mode) {
  CircuitModel& m = c_.Model();
  CopySheetObjects(mode);
  bool skip_generators = false, skip_filters = false;
  for (int k = 0; k < m.SelectedPartCount; ++k) {
    const PartKind kind = m.PartCopy[static_cast<std::size_t>(k)].kind;
    if ((kind == kKindGenerator && skip_generators) ||
        (kind == kKindDigitalFilter && skip_filters)) {
      continue;
    }
    const int result = RegisterPart(m, k, false);
    if (result == kRegisterGeneratorLimit) skip_generators = true;
    if (result == kRegisterFilterLimit) skip_filters = true;
    if (result == kRegisterPartLimit) break;
  }
  AppendWireCopies();
  AppendJunctionCopies();
  ShowTestersOfSet();
  m.host().InvalidateAll(false);
  c_.Host().TakeFocus();
}

void SelectionEditing::CopySheetObjects(int mode) {
  CircuitModel& m = c_.Model();
  bool text_limit_shown = false;
  for (SelectedSheetObject& o : c_.SelObjects) {
    c_.ShowObjectFrame(o, false);
    if (!o.object) continue;
    const std::int32_t kind = o.object->WindowId();
    SheetObject* made = nullptr;
    switch (kind) {
      case kKindGraph:
        if (host_->CountSheetObjects(kKindGraph) < kMaxGraphs) {
          o.object->EndEdit();
          made = host_->CopySheetObject(o.object, kind);
        }
        break;
      case kKindPicture:
      case kKindCommandButton:
        if (kind == kKindPicture && mode == kCommitCopy) o.object->EndEdit();
        if (host_->CountSheetObjects(kKindPicture) + host_->CountSheetObjects(kKindCommandButton) <
            kMaxButtonsAndPictures) {
          if (kind == kKindCommandButton) o.object->EndEdit();
          made = host_->CopySheetObject(o.object, kind);
        }
        break;
      case kKindTextBox:
      case kKindAnswerBox:
        if (mode == kCommitCopy) o.object->EndEdit();
        if (host_->CountSheetObjects(kKindTextBox) + host_->CountSheetObjects(kKindAnswerBox) <
            kMaxTextObjects) {
          made = host_->CopySheetObject(o.object, kind);
        } else if (!text_limit_shown) {
          // Once for the whole set, however many boxes it still holds.
          m.host().ShowMessage(kTextLimitText, kTextLimitCaption);
          text_limit_shown = true;
        }
        break;
      default:
        break;
    }
    if (!made) continue;
    made->SetSheetRect(o.rect);
    if (kind == kKindGraph) {
      made->Relayout();
    } else {
      made->EndEdit();
    }
  }
}

void SelectionEditing::AppendWireCopies() {
  CircuitModel& m = c_.Model();
  m.ChangedPoints.clear();
  // New wires merge with any wire, selected or not.
  const bool active = m.SelectionActive;
  for (int k = 0; k < m.SelectedWireCount; ++k) {
    if (m.WireCount >= kMaxWires) {
      m.host().ShowMessage(kCopyWireLimitText, kWireAddCaption);
      m.host().InvalidateAll(true);
      break;
    }
    const WireRecord w = m.WireCopy[static_cast<std::size_t>(k)];
    // Without length or slanted: nothing a wire could be.
    if ((w.x1 == w.x2) == (w.y1 == w.y2)) continue;
    m.SelectionActive = false;
    const bool added = AddWire(m, {w.x1, w.y1}, {w.x2, w.y2}, &w);
    m.SelectionActive = active;
    if (!added) {
      // The cut at junctions would pass the limit (its message is shown).
      m.host().InvalidateAll(true);
      break;
    }
  }
  RetraceCollected(m);
}

void SelectionEditing::AppendJunctionCopies() {
  CircuitModel& m = c_.Model();
  m.ChangedPoints.clear();
  for (int k = 0; k < m.SelectedJunctionCount; ++k) {
    const JunctionRecord j = m.JunctionCopy[static_cast<std::size_t>(k)];
    // One junction at a point is all the tracer needs: a second would only
    // be a dot drawn twice.
    bool taken = false;
    for (int e = 0; e < m.JunctionCount && !taken; ++e) {
      taken = m.Junctions[static_cast<std::size_t>(e)].x == j.x &&
              m.Junctions[static_cast<std::size_t>(e)].y == j.y;
    }
    if (taken) continue;
    if (m.JunctionCount >= kMaxJunctions) {
      m.host().ShowMessage(kCopyJunctionLimitText, kJunctionAddCaption);
      m.host().InvalidateAll(true);
      break;
    }
    if (!AddJunction(m, {j.x, j.y})) {
      m.host().InvalidateAll(true);
      break;
    }
  }
  RetraceCollected(m);
}

}  // namespace zb
