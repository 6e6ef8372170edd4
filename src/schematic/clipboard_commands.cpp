/*
 * Carries out the schematic window's cut, copy, paste, delete, dialog and copy-buffer commands,
 * and decides when each is enabled. Every command checks the edit controller's drag and selection
 * state first. Blocks go out through the block transfer onto the clipboard port or into
 * copy-buffer files. Blocks coming in are read back through OwnBlock or ReadCopyBuffer. They are
 * used only once CheckCopyBlock has accepted them.
 */
#include "schematic/clipboard_commands.h"

#include "model/selection_block.h"
#include "schematic/copy_buffers.h"
#include "schematic/edit_controller.h"
#include "schematic/paste_attributes.h"

namespace zb {

// Yields the clipboard's block only if it is present, no longer than kCopyBlockMaxBytes, and
// passes CheckCopyBlock. `decoded` is filled only when the check succeeds.
std::optional<std::vector<std::uint8_t>> ClipboardCommands::OwnBlock(
    SelectionBlock* decoded) const {
  std::optional<std::vector<std::uint8_t>> block = clipboard_.Get();
  if (!block || block->size() > kCopyBlockMaxBytes || !CheckCopyBlock(*block, decoded)) {
    return std::nullopt;
  }
  return block;
}

bool ClipboardCommands::CanCutOrCopy() const {
  // Both cut and copy need an active edit selection, and neither may run while a set is being
  // dragged.
  return !edit_.SetDragActive && edit_.IsEditSelecting();
}

bool ClipboardCommands::CanPasteCommand() const { return !edit_.SetDragActive && CanPaste(); }

bool ClipboardCommands::CanSetupSelection() const { return edit_.PartDialogEnabled(); }

bool ClipboardCommands::CanPasteCopyBuffer(int which) const {
  return zb::CanPasteCopyBuffer(folder_, which);
}

bool ClipboardCommands::PutSelection() {
  const std::vector<std::uint8_t> block =
      blocks_.SerializeSelection(kBlockModeSelection, nullptr, true);
  // An empty serialization means there is nothing to put, so the clipboard keeps what it had.
  if (block.empty()) return false;
  clipboard_.Put(block);
  return true;
}

void ClipboardCommands::DeleteSelection() {
  edit_.Selection().DeleteSelection(true);
  edit_.Selection().InvalidateAfterChange();
}

void ClipboardCommands::Cut() {
  // The clipboard is written first, so a selection is deleted only after it has been put there.
  if (!CanCutOrCopy() || !PutSelection()) return;
  DeleteSelection();
}

void ClipboardCommands::Copy() {
  if (!CanCutOrCopy() || !PutSelection()) return;
  // The file write's result is not checked here, so the clipboard copy stands either way.
  WriteCopyBuffer(kCopyBufferMoved);
  edit_.Selection().InvalidateAfterChange();
}

void ClipboardCommands::Delete() {
  if (!CanCutOrCopy()) return;
  DeleteSelection();
}

void ClipboardCommands::Paste() {
  if (edit_.SetDragActive) return;
  // The tool is remembered before any check, so a refused paste still records it.
  edit_.ToolAfterPaste = edit_.CurrentTool;
  SelectionBlock decoded;
  const std::optional<std::vector<std::uint8_t>> block = OwnBlock(&decoded);
  if (!block) return;
  if (!edit_.HasSelection()) {
    // With no selection the whole block becomes a floating pasted set, and nothing is counted.
    blocks_.PasteBlock(*block, kBlockModeSelection, nullptr, true);
    return;
  }
  CircuitModel& model = edit_.Model();
  const std::size_t items = decoded.parts.size() + decoded.wires.size() + decoded.junctions.size() +
                            decoded.objects.size();
  // Attributes come from a single item. Two or more items across parts, wires, junctions and
  // objects only raise the warning.
  if (items > 1) {
    model.host().ShowMessage(kMultipleItemsText, kBlockWarningCaption,
                             platform::kMbIconExclamation);
    return;
  }
  BlockItem item;
  // A refusal here has said why.
  if (!blocks_.ParseBlockHeader(*block, true, item)) return;
  PasteAttributes(model, edit_.Set(), item);
  edit_.Selection().InvalidateAfterChange();
  model.Modified = 1;
}

void ClipboardCommands::SetupSelection() {
  if (!CanSetupSelection()) return;
  const CircuitModel& m = edit_.Model();
  EditHost& host = edit_.Host();
  const SheetObject* object = nullptr;
  // The first entry whose object pointer is set is the one taken.
  for (const SelectedSheetObject& o : edit_.Set().objects) {
    if (o.object) {
      object = o.object;
      break;
    }
  }
  // Only one dialog opens, chosen in this order: part, then sheet object, then wire, then
  // junction. With nothing selected, none opens.
  if (m.SelectedPartCount > 0) {
    host.EditPartProperties(kDialogPart, m.SelectedParts[0], true);
  } else if (object) {
    host.EditPartProperties(kDialogSheetObject, edit_.SheetObjects().IndexOf(object), true);
  } else if (m.SelectedWireCount > 0) {
    host.EditPartProperties(kDialogWire, m.SelectedWires[0], true);
  } else if (m.SelectedJunctionCount > 0) {
    host.EditPartProperties(kDialogJunction, m.SelectedJunctions[0], true);
  }
  edit_.Selection().InvalidateAfterChange();
}

void ClipboardCommands::PasteCopyBuffer(int which) {
  if (edit_.SetDragActive) return;
  const std::optional<std::vector<std::uint8_t>> block = ReadCopyBuffer(folder_, which);
  // The file's size is capped by ReadCopyBuffer, and its whole body must pass the same check as a
  // clipboard block.
  if (!block || !CheckCopyBlock(*block)) return;
  edit_.Host().ResetToolState();
  // CurrentTool is read before SetTool replaces it, so the paste can return to the tool the user
  // had.
  const int tool = edit_.CurrentTool;
  edit_.SetTool(kToolEdit);
  edit_.ToolAfterPaste = tool;
  blocks_.PasteBlock(*block, kBlockModeSelection, nullptr, true);
}

bool ClipboardCommands::WriteCopyBuffer(int which) {
  return zb::WriteCopyBuffer(blocks_, edit_.Model().host(), folder_, which);
}

void ClipboardCommands::ClearClipboard(int mode) {
  switch (mode) {
    case kClearAlways:
      // This also removes other programs' data from the clipboard.
      clipboard_.Clear();
      break;
    case kClearOwnData:
      if (clipboard_.Has()) clipboard_.Clear();
      break;
    case kClearDamagedOwnData:
      // The block is cleared when it is missing, too long, or fails the checks, but only while the
      // program's own format is present.
      if (clipboard_.Has() && !CanPaste()) clipboard_.Clear();
      break;
    default:
      break;
  }
}

}  // namespace zb
