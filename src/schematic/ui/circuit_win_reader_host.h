#pragma once
// The schematic window's side of what the circuit-file reader asks of the
// program: sheet size, drawing extent, scroll range, the standard zoom, the
// background brush, the stored view's zoom and scroll origin, the continuous
// analysis' time step and the instrument windows' creation and deletion. The
// shell derives from it to add the frame's parts.
#include "model/reader_host.h"
#include "schematic/ui/circuit_win.h"

namespace zb {

// The zoom and scroll origin of a stored view record: the origin in bits
// 0-23 of the two scroll words. The signed top byte of the first holds the
// zoom relative to the standard zoom of the program that saved it
// ((zoom - standard) / 2 + 10), so that a view opens relative to the
// reader's standard zoom. Files of the present version also hold the zoom
// itself in the top byte of the second: saved at the reader's standard zoom
// (the relative byte agrees with it) the view comes back at exactly that
// zoom, and a relative byte 0 is 20 tenths below the standard. Older files
// are read by the relative byte alone, 0 meaning the standard zoom. The
// result is kept within the window's zoom limits.
struct StoredViewOrigin {
  int zoom = kDefaultZoom;
  IntPoint origin{};
};
StoredViewOrigin DecodeStoredView(const ViewRecordBytes& view, int standard_zoom,
                                  double file_version);

class CircuitWinReaderHost : public CircuitReaderHost {
 public:
  explicit CircuitWinReaderHost(TCircuitWin& window) : window_(window) {}

  void KillEffectTimers() override { window_.KillEffectTimers(); }
  void ClearProbeHover() override { window_.ClearProbeHover(); }

  void SetSheetSize(int width, int height) override { window_.SetSheetSize(width, height); }
  // Back to the edit tool; the link marks go without a redraw; the find
  // dialog starts afresh.
  void ResetEditState() override;
  void ClearSheetObjectReferences() override { window_.Book().ClearReferences(); }
  void SetBackgroundBrush(const BackgroundBrush& brush) override { brush_ = brush; }
  void ActivateBackgroundBrush() override;
  void GetDrawingExtent(int& right, int& bottom) override;
  void UpdateScrollRange() override { window_.UpdateScrollRange(); }
  void FocusSchematic() override { window_.setFocus(); }
  void ClearUndoHistory() override { window_.ClearUndoHistory(); }
  void ClearOwnClipboardData() override { window_.ClearClipboard(kClearDamagedOwnData); }
  int StandardZoom() const override { return window_.StandardZoom; }
  GeneratorLines* SourceLines() override { return window_.SourceLines(); }
  SignalFileSlots* SignalFiles() override { return window_.SignalFiles(); }
  void LoadPartsLibrary(std::uint32_t function_code) override {
    window_.LoadPartsLibrary(function_code);
  }
  // With `apply` the view's zoom (kept within 4..30) and scroll origin.
  void RestorePlacement(const ViewRecordBytes& view, double file_version, bool apply) override;
  void SetAnalysisTimeStep(double seconds) override { window_.CirAnalysis().SetTimeStep(seconds); }

  // --- Instrument windows.
  void CloseAllInstruments() override { window_.CloseAllInstruments(); }
  bool HasInstrumentWindow(InstrumentKind kind, int number) const override {
    return window_.InstrumentWindow(kind, number) != nullptr;
  }
  void DeleteInstrument(InstrumentKind kind, int number) override {
    window_.DeleteInstrument(kind, number);
  }
  bool CreateInstrument(InstrumentKind kind, int number) override {
    return window_.CreateInstrument(kind, number) != nullptr;
  }
  bool IdentifyInstrument(const void* window, InstrumentKind& kind, int& number) const override {
    return window_.IdentifyInstrument(window, kind, number);
  }
  bool InstrumentVisible(InstrumentKind kind, int number) const override;
  // The window made from a record keeps the record's rectangle; showing it
  // applies the whole record from the window's record table and creates it.
  void SetPlacedFromFile(InstrumentKind kind, int number) override;
  void ShowInstrument(InstrumentKind kind, int number) override;
  // The record is applied and the window shown beside its probe.
  void LoadTesterState(int number, const TesterRecordBytes& record) override;
  void PlaceTesterWindow(int number) override { window_.PlaceTesterWindow(2 * number, true); }

 protected:
  TCircuitWin& window_;
  BackgroundBrush brush_{};
};

}  // namespace zb
