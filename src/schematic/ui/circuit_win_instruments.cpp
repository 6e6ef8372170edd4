/*
 * CircuitWinInstruments answers the undo history and the circuit-file code about instrument
 * windows, identified by kind and number. It finds each window through TCircuitWin and works on
 * its settings through the InstrumentRecordLink interface, when the window implements it. The
 * records sit in StoredInstrumentRecords, one array per kind indexed by instrument number, and
 * RecordOf picks the slot. A window without a link is skipped for saving and loading, and is shown
 * with a plain show().
 */
#include "schematic/ui/circuit_win_instruments.h"

#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/instrument_record_link.h"

namespace zb {

namespace {

std::span<const std::uint8_t> RecordOf(const StoredInstrumentRecords& records, InstrumentKind kind,
                                       int number) {
  switch (kind) {
    case InstrumentKind::kScope:
      if (number >= 0 && number < kScopes) return records.scope[static_cast<std::size_t>(number)];
      break;
    case InstrumentKind::kAnalyzer:
      if (number >= 0 && number < kAnalyzers) {
        return records.analyzer[static_cast<std::size_t>(number)];
      }
      break;
    case InstrumentKind::kTester:
      if (number >= 0 && number < kTesters) return records.tester[static_cast<std::size_t>(number)];
      break;
  }
  return {};
}

std::span<std::uint8_t> RecordOf(StoredInstrumentRecords& records, InstrumentKind kind,
                                 int number) {
  // Reuses the const lookup and then drops const, which holds because the records passed in here
  // are themselves writable.
  const std::span<const std::uint8_t> r =
      RecordOf(static_cast<const StoredInstrumentRecords&>(records), kind, number);
  return {const_cast<std::uint8_t*>(r.data()), r.size()};
}

}  // namespace

InstrumentRecordLink* CircuitWinInstruments::Link(InstrumentKind kind, int number) const {
  // Gives null when no such window exists or when the window does not implement the link.
  return dynamic_cast<InstrumentRecordLink*>(window_.InstrumentWindow(kind, number));
}

bool CircuitWinInstruments::IdentifyInstrument(const void* window, InstrumentKind& kind,
                                               int& number) const {
  return window_.IdentifyInstrument(window, kind, number);
}

bool CircuitWinInstruments::HasInstrument(InstrumentKind kind, int number) const {
  return window_.InstrumentWindow(kind, number) != nullptr;
}

void CircuitWinInstruments::SaveRecord(InstrumentKind kind, int number,
                                       std::span<std::uint8_t> record) {
  if (InstrumentRecordLink* link = Link(kind, number)) link->SaveToRecord(record);
}

void CircuitWinInstruments::LoadRecord(InstrumentKind kind, int number,
                                       std::span<const std::uint8_t> record, int mode) {
  if (InstrumentRecordLink* link = Link(kind, number)) link->LoadFromRecord(record, mode);
}

bool CircuitWinInstruments::CreateInstrument(InstrumentKind kind, int number) {
  TBaseZolveryWindow* window = window_.CreateInstrument(kind, number);
  // A failed creation gives false, and nothing is marked.
  if (!window) return false;
  // The record about to be applied places the window.
  if (InstrumentRecordLink* link = dynamic_cast<InstrumentRecordLink*>(window)) {
    link->SetRestoredFromRecord();
  }
  return true;
}

void CircuitWinInstruments::ShowInstrument(InstrumentKind kind, int number) {
  TBaseZolveryWindow* window = window_.InstrumentWindow(kind, number);
  if (!window) return;
  if (InstrumentRecordLink* link = dynamic_cast<InstrumentRecordLink*>(window)) {
    // A linked window is created through its link; any other window is just shown.
    link->PerformCreate();
  } else {
    window->show();
  }
}

void CircuitWinInstruments::CloseInstrument(InstrumentKind kind, int number) {
  window_.DeleteInstrument(kind, number);
}

void CircuitWinInstruments::SaveRecords(StoredInstrumentRecords& records) {
  for (InstrumentKind kind :
       {InstrumentKind::kScope, InstrumentKind::kAnalyzer, InstrumentKind::kTester}) {
    // Every number up to the kind's limit is tried. Slots without a linked window keep whatever
    // bytes they held.
    for (int n = 0; n < InstrumentLimit(kind); ++n) {
      if (InstrumentRecordLink* link = Link(kind, n))
        link->SaveToRecord(RecordOf(records, kind, n));
    }
  }
}

void CircuitWinInstruments::SetPlacedFromFile(InstrumentKind kind, int number) {
  if (InstrumentRecordLink* link = Link(kind, number)) link->SetRestoredFromRecord();
}

void CircuitWinInstruments::ShowFromRecord(InstrumentKind kind, int number,
                                           const StoredInstrumentRecords& records) {
  InstrumentRecordLink* link = Link(kind, number);
  if (!link) {
    // Without a link, an existing window is only shown, and no record is applied.
    if (TBaseZolveryWindow* window = window_.InstrumentWindow(kind, number)) window->show();
    return;
  }
  // The record is applied with mode -1 before the window is created.
  link->LoadFromRecord(RecordOf(records, kind, number), -1);
  link->PerformCreate();
}

void CircuitWinInstruments::ShowStoredInstruments(const StoredInstrumentRecords& records) {
  ZOrderMng& order = window_.Model().ZOrder;
  // An empty order returns here, because the starting index GetCount() - 1 would be -1.
  if (order.GetCount() == 0) return;
  // The walk starts at the last entry and continues with GetPrev(-1) until it returns null.
  for (void* w = order.GetPrev(order.GetCount() - 1); w; w = order.GetPrev(-1)) {
    // The order is disabled around each show, so creating a window does not reorder the list
    // mid-walk. Testers are skipped.
    order.SetEnable(false);
    InstrumentKind kind;
    int number = 0;
    if (IdentifyInstrument(w, kind, number) && kind != InstrumentKind::kTester) {
      ShowFromRecord(kind, number, records);
    }
    order.SetEnable(true);
  }
}

}  // namespace zb
