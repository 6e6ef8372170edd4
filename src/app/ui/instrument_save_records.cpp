#include "app/ui/instrument_save_records.h"

#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win_instruments.h"

namespace zb {

namespace {

// The same key as the model's stacking list holds for the window.
InstrumentWindow Key(TBaseZolveryWindow* window) {
  return window ? TCircuitWin::ZOrderKey(window) : nullptr;
}

template <class Image, class Bytes>
void CopyPlaced(Image& image, const Bytes& bytes, const IntRect& frame) {
  std::copy(bytes.begin(), bytes.end(), image.begin());
  SetI32(image, record_offset::kWindowX, GetI32(image, record_offset::kWindowX) - frame.left);
  SetI32(image, record_offset::kWindowY, GetI32(image, record_offset::kWindowY) - frame.top);
}

}  // namespace

void FillInstrumentRecords(CircuitSaveRecord& record, TCircuitWin& window,
                           StoredInstrumentRecords& records) {
  window.InstrumentLinks().SaveRecords(records);
  FileSaveTables& t = record.Tables();
  const IntRect& frame = t.view.placement.normal;
  for (int n = 0; n < kScopes; ++n) {
    t.scope_windows[n] = Key(window.ScopeWindows[n]);
    if (t.scope_windows[n]) CopyPlaced(t.scope_records[n], records.scope[n], frame);
  }
  for (int n = 0; n < kAnalyzers; ++n) {
    t.analyzer_windows[n] = Key(window.AnalyzerWindows[n]);
    if (t.analyzer_windows[n]) CopyPlaced(t.analyzer_records[n], records.analyzer[n], frame);
  }
  for (int n = 0; n < kTesters; ++n) {
    t.tester_windows[n] = Key(window.TesterWindows[n]);
    if (t.tester_windows[n]) {
      std::copy(records.tester[n].begin(), records.tester[n].end(), t.tester_records[n].begin());
    }
  }
}

}  // namespace zb
