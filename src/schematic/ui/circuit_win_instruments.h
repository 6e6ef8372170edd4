#pragma once
// The schematic window's instrument windows as the undo history, the
// circuit-file reader and the save see them: identified by kind and number,
// their settings records saved and applied through each window's record
// link, created, shown and closed.
#include <cstdint>
#include <span>

#include "model/stored_records.h"
#include "model/undo_host.h"

namespace zb {

class InstrumentRecordLink;
class TBaseZolveryWindow;
class TCircuitWin;

class CircuitWinInstruments : public UndoInstruments {
 public:
  explicit CircuitWinInstruments(TCircuitWin& window) : window_(window) {}

  bool IdentifyInstrument(const void* window, InstrumentKind& kind, int& number) const override;
  bool HasInstrument(InstrumentKind kind, int number) const override;
  // A window without a record keeps the record as it is.
  void SaveRecord(InstrumentKind kind, int number, std::span<std::uint8_t> record) override;
  void LoadRecord(InstrumentKind kind, int number, std::span<const std::uint8_t> record,
                  int mode) override;
  bool CreateInstrument(InstrumentKind kind, int number) override;
  void ShowInstrument(InstrumentKind kind, int number) override;
  void CloseInstrument(InstrumentKind kind, int number) override;

  // Every open oscilloscope's and analyser's record (and each tester's that
  // keeps one) into `records`, slot = instrument number; for the save.
  void SaveRecords(StoredInstrumentRecords& records);
  // The reader's marks and show: the window made from a record keeps its
  // rectangle; the whole record is applied and the window created.
  void SetPlacedFromFile(InstrumentKind kind, int number);
  void ShowFromRecord(InstrumentKind kind, int number, const StoredInstrumentRecords& records);
  // Start-up: every oscilloscope and analyser from the back of the stacking
  // order to the front, its record applied in full and its window created;
  // the creations do not reorder the list meanwhile.
  void ShowStoredInstruments(const StoredInstrumentRecords& records);

 private:
  InstrumentRecordLink* Link(InstrumentKind kind, int number) const;

  TCircuitWin& window_;
};

}  // namespace zb
