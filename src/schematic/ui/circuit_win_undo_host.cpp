/*
 * Adapts a schematic window to the block-transfer and undo-history interfaces. Header words come
 * from the window's file state, and sheet objects are found among the drawing area's children.
 * Serialising and pasting go through the window's block transfer at a zero origin. The instrument
 * pointers, object factory and drag callback are set from outside and may still be null or empty;
 * the methods using them then return null or do nothing. CurrentView captures the view, and the
 * ApplyUndo methods put its parts back one at a time.
 */
#include "schematic/ui/circuit_win_undo_host.h"

#include "schematic/sheet_coordinates.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

std::int32_t CircuitWinUndoHost::FileKindWord() const {
  const CircuitFileState* state = window_.FileState();
  return state ? state->FileKindWord : kFileKindCircuit;
}

std::uint32_t CircuitWinUndoHost::FunctionCodeWord() const {
  // Without file state the function code word is 0.
  const CircuitFileState* state = window_.FileState();
  return state ? state->FunctionCodeWord : 0;
}

IntPoint CircuitWinUndoHost::SnappedMousePoint() const { return window_.GetSnappedMouse(); }

int CircuitWinUndoHost::PlacingStep() const {
  // Shift halves the placing step from 10 to 5.
  return (window_.Editing().Modifiers & kModifierShift) != 0 ? 5 : 10;
}

bool CircuitWinUndoHost::EditSelectionState() const { return window_.Editing().IsEditSelecting(); }

IntPoint CircuitWinUndoHost::SheetSize() const { return window_.SheetSize(); }

std::vector<SheetObject*> CircuitWinUndoHost::CollectSheetObjects() {
  // Children of the drawing area in child order, as the collectors walk
  // them.
  SheetObjectList list;
  std::vector<SheetObject*> objects;
  // Children that are not SheetObjects are skipped. An object is kept only if CollectSheetObjects2
  // added at least one entry to the list, so objects the collector passes over are left out.
  for (QObject* child : window_.viewport()->children()) {
    auto* object = dynamic_cast<SheetObject*>(child);
    if (!object) continue;
    const std::int32_t before = list.count;
    CollectSheetObjects2(object, list);
    if (list.count > before) objects.push_back(object);
  }
  return objects;
}

SheetObject* CircuitWinUndoHost::CreateSheetObject(std::int32_t kind) {
  // Null until a factory is set.
  return factory_ ? factory_(kind) : nullptr;
}

void CircuitWinUndoHost::DropSelectedObjects() { window_.Editing().DropSelectedObjects(); }

void CircuitWinUndoHost::RestackSheetObjects() { window_.Book().Restack(); }

void CircuitWinUndoHost::BeginSelectionDrag(int mode) {
  if (drag_) drag_(mode);
}

void CircuitWinUndoHost::TakeFocus() { window_.setFocus(); }

std::size_t CircuitWinUndoHost::SerializeBlock(int mode, std::span<std::uint8_t> area) {
  const IntPoint origin{};
  // Returns the byte count written into `area`. It uses the same zero origin and false flag as
  // PasteBlock, so an undo block comes back in the frame it was written in.
  return window_.Blocks().SerializeSelectionInto(mode, &origin, false, area);
}

bool CircuitWinUndoHost::PasteBlock(std::span<const std::uint8_t> block, int mode) {
  const IntPoint origin{};
  return window_.Blocks().PasteBlock(block, mode, &origin, false, BlockSource::kUndo);
}

UndoView CircuitWinUndoHost::CurrentView() const {
  UndoView view;
  view.zoom = window_.ZoomValue();
  view.mouse = window_.GetSnappedMouse();
  view.back_color = window_.GetBackColor(false);
  view.scroll_origin = window_.GetScrollOrigin(false);
  return view;
}

void CircuitWinUndoHost::ApplyUndoZoom(std::int32_t zoom, IntPoint centre) {
  // The zoom operation centres on the mouse point: the stored one for this
  // call.
  const IntPoint mouse = window_.MousePoint;
  // MousePoint is swapped for the stored centre only around the Zoom call and then restored, so
  // the live mouse point is unchanged. The stored zoom is clamped first because it may lie outside
  // the window's limits.
  window_.MousePoint = centre;
  window_.Zoom(ClampStoredZoom(zoom));
  window_.MousePoint = mouse;
}

void CircuitWinUndoHost::ApplyUndoBackColor(std::uint32_t color) { window_.SetBackColor(color); }

void CircuitWinUndoHost::ApplyUndoScroll(IntPoint origin) { window_.ScrollToSheet(origin); }

// After an undo step the whole drawing area is repainted, not just the changed objects.
void CircuitWinUndoHost::RepaintAll() { window_.viewport()->update(); }

}  // namespace zb
