#pragma once
// The schematic window as the block transfer and the undo history see it:
// the header words, the mouse point, the sheet objects among the drawing
// area's children, the view, and the instruments once the program has them.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "model/undo_host.h"
#include "schematic/block_transfer.h"

namespace zb {

class TCircuitWin;

class CircuitWinUndoHost : public BlockTransferHost, public UndoHost {
 public:
  explicit CircuitWinUndoHost(TCircuitWin& window) : window_(window) {}

  // --- BlockTransferHost.
  std::int32_t FileKindWord() const override;
  std::uint32_t FunctionCodeWord() const override;
  IntPoint SnappedMousePoint() const override;
  // The editing's fine step (Shift) and its edit-selection state.
  int PlacingStep() const override;
  bool EditSelectionState() const override;
  IntPoint SheetSize() const override;
  std::vector<SheetObject*> CollectSheetObjects() override;
  SheetObject* CreateSheetObject(std::int32_t kind) override;
  void DropSelectedObjects() override;
  void RestackSheetObjects() override;
  void BeginSelectionDrag(int mode) override;
  void TakeFocus() override;

  // --- UndoHost.
  std::size_t SerializeBlock(int mode, std::span<std::uint8_t> area) override;
  bool PasteBlock(std::span<const std::uint8_t> block, int mode) override;
  UndoInstruments* Instruments() override { return instruments_; }
  StoredInstrumentRecords* InstrumentRecords() override { return records_; }
  UndoView CurrentView() const override;
  void ApplyUndoZoom(std::int32_t zoom, IntPoint centre) override;
  void ApplyUndoBackColor(std::uint32_t color) override;
  void ApplyUndoScroll(IntPoint origin) override;
  void RepaintAll() override;

  // The instrument windows and their record tables, once the program has
  // them.
  void SetInstruments(UndoInstruments* instruments) { instruments_ = instruments; }
  void SetInstrumentRecords(StoredInstrumentRecords* records) { records_ = records; }
  // Makes the courseware's sheet objects (a graph box for 411, a text
  // object otherwise) as children of the drawing area.
  using SheetObjectFactory = std::function<SheetObject*(std::int32_t kind)>;
  void SetSheetObjectFactory(SheetObjectFactory factory) { factory_ = std::move(factory); }
  // The drag of a pasted set under the mouse.
  void SetSelectionDrag(std::function<void(int mode)> drag) { drag_ = std::move(drag); }

 private:
  TCircuitWin& window_;
  UndoInstruments* instruments_ = nullptr;
  StoredInstrumentRecords* records_ = nullptr;
  SheetObjectFactory factory_;
  std::function<void(int)> drag_;
};

}  // namespace zb
