/*
 * Fills a circuit save record's tables from the instrument windows. The window first writes its
 * records. Then, for each scope, analyser and tester slot with an open window, the window's
 * stacking key and record bytes are copied. Scope and analyser images also get their positions
 * adjusted when a positions object is given.
 */
#include "app/ui/instrument_save_records.h"

#include "schematic/ui/base_zolvery_window.h"

namespace zb {

namespace {

// The same key as the model's stacking list holds for the window.
InstrumentWindow Key(TBaseZolveryWindow* window) {
  // A null window gives a null key, which marks the slot as empty in the table.
  return window ? InstrumentOwner::ZOrderKey(window) : nullptr;
}

template <class Image, class Bytes>
void CopyPlaced(Image& image, const Bytes& bytes, InstrumentPositions* positions) {
  // The image must hold at least as many elements as bytes, because the copy is not size-checked.
  std::copy(bytes.begin(), bytes.end(), image.begin());
  if (positions) positions->AdjustInstrumentPosition(image);
}

}  // namespace

void FillInstrumentRecords(CircuitSaveRecord& record, InstrumentOwner& window,
                           StoredInstrumentRecords& records, InstrumentPositions* positions) {
  window.SaveInstrumentRecords(records);
  FileSaveTables& t = record.Tables();
  for (int n = 0; n < kScopes; ++n) {
    t.scope_windows[n] = Key(window.InstrumentWindow(InstrumentKind::kScope, n));
    // For a slot without a window, only the key is written, and the record bytes are left as they
    // were.
    if (t.scope_windows[n]) CopyPlaced(t.scope_records[n], records.scope[n], positions);
  }
  for (int n = 0; n < kAnalyzers; ++n) {
    t.analyzer_windows[n] = Key(window.InstrumentWindow(InstrumentKind::kAnalyzer, n));
    if (t.analyzer_windows[n]) CopyPlaced(t.analyzer_records[n], records.analyzer[n], positions);
  }
  for (int n = 0; n < kTesters; ++n) {
    t.tester_windows[n] = Key(window.InstrumentWindow(InstrumentKind::kTester, n));
    if (t.tester_windows[n]) {
      // Tester records are copied as they are, with no position adjustment.
      std::copy(records.tester[n].begin(), records.tester[n].end(), t.tester_records[n].begin());
    }
  }
}

}  // namespace zb
