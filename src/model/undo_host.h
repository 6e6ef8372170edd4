#pragma once
// What the undo history needs of the schematic window: the selection blocks
// of its item and sheet-object sections written and replayed, the instrument
// windows with their settings records, and the view. The schematic window
// implements it; tests use fakes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/int_point.h"
#include "model/reader_host.h"
#include "model/stored_records.h"

namespace zb {

// The instrument windows as the history records them: oscilloscopes and
// analysers by their number 0..1, testers by their slot 0..7. Records are
// the instruments' own settings images (OscRecord, FrqRecord, TesterRecord).
class UndoInstruments {
 public:
  virtual ~UndoInstruments() = default;

  // Which instrument a window of the model's stacking list is; false when
  // it is none.
  virtual bool IdentifyInstrument(const void* window, InstrumentKind& kind, int& number) const = 0;
  virtual bool HasInstrument(InstrumentKind kind, int number) const = 0;
  // The window's current settings (SaveToRecord, a tester's SaveState).
  virtual void SaveRecord(InstrumentKind kind, int number, std::span<std::uint8_t> record) = 0;
  // Applies a record: mode -1 in full, the window rectangle included; mode
  // 1 the partial restore of an existing window. Testers restore their state.
  virtual void LoadRecord(InstrumentKind kind, int number, std::span<const std::uint8_t> record,
                          int mode) = 0;
  // Makes the instrument of that number (not shown yet); false when it
  // cannot be made.
  virtual bool CreateInstrument(InstrumentKind kind, int number) = 0;
  // Creates and shows the window of an instrument made by CreateInstrument.
  virtual void ShowInstrument(InstrumentKind kind, int number) = 0;
  // Gives the number back, closes the window and deletes the instrument.
  virtual void CloseInstrument(InstrumentKind kind, int number) = 0;
};

// The view a checkpoint keeps (section 13).
struct UndoView {
  std::int32_t zoom = 10;  // tenths
  IntPoint mouse{};        // the last mouse point snapped to the grid
  std::uint32_t back_color = 0xFFFFFF;
  IntPoint scroll_origin{};  // sheet units
  friend bool operator==(const UndoView&, const UndoView&) = default;
};

class UndoHost {
 public:
  virtual ~UndoHost() = default;

  // Writes the selection block of `mode` (3 all items, 2 and 1 none, 4 all
  // sheet objects) without header words, reference point (0, 0), into
  // `area` from its start (magic first). Returns the bytes written; 0 when
  // the block does not fit the area, and then nothing beyond it is touched.
  virtual std::size_t SerializeBlock(int mode, std::span<std::uint8_t> area) = 0;
  // Replays such a block (magic first) in `mode`; false when it was refused.
  virtual bool PasteBlock(std::span<const std::uint8_t> block, int mode) = 0;

  // The instrument windows; null while the program has none.
  virtual UndoInstruments* Instruments() { return nullptr; }
  // The window's tables of the instruments' records (one per number), or
  // null.
  virtual StoredInstrumentRecords* InstrumentRecords() { return nullptr; }

  virtual UndoView CurrentView() const { return {}; }
  // The view's parts as an undo restores them: the zoom through the zoom
  // operation centred at `centre`, the background colour, the scroll origin.
  virtual void ApplyUndoZoom(std::int32_t zoom, IntPoint centre) {
    (void)zoom;
    (void)centre;
  }
  virtual void ApplyUndoBackColor(std::uint32_t color) { (void)color; }
  virtual void ApplyUndoScroll(IntPoint origin) { (void)origin; }
  virtual void RepaintAll() {}
  virtual void TakeFocus() {}
};

}  // namespace zb
