/*
 * Decides, before any instrument window exists, which number a new oscilloscope, analyser or
 * tester gets, its caption and where its probes go. Each kind's probe table is split evenly into
 * one block per instrument, so instrument k owns the block starting at k times the slots per
 * instrument. InstrumentProbeSlots finds that block, InstrumentProbePoints lays out points in the
 * same slot order, and PlaceInstrumentProbes pairs the two. Numbers are taken and returned only
 * through an InstrumentNumberSource.
 */
#include "schematic/instrument_creation.h"

#include <vector>

namespace zb {

namespace {

// Probe slots each instrument of the kind has.
int SlotsPerInstrument(InstrumentKind kind) {
  // Integer division of each table size by its instrument count.
  switch (kind) {
    case InstrumentKind::kScope:
      return kScopeProbeSlots / kScopes;
    case InstrumentKind::kAnalyzer:
      return kAnalyzerProbeSlots / kAnalyzers;
    case InstrumentKind::kTester:
      return kTesterProbeSlots / kTesters;
  }
  return 0;
}

}  // namespace

int InstrumentLimit(InstrumentKind kind) {
  switch (kind) {
    case InstrumentKind::kScope:
      return kScopes;
    case InstrumentKind::kAnalyzer:
      return kAnalyzers;
    case InstrumentKind::kTester:
      return kTesters;
  }
  return 0;
}

int TakeInstrumentNumber(InstrumentNumberSource& numbers, InstrumentKind kind, int number) {
  // With -1 the source's answer is passed on as it stands, kNoInstrumentNumber included.
  if (number == -1) return numbers.TakeLowest(kind);
  std::vector<int> taken;
  int result = kNoInstrumentNumber;
  // Asking for 2 with 0..3 free takes 0, 1 and then 2, and gives 0 and 1 back. If 2 is already in
  // use, every number taken is returned and the result is kNoInstrumentNumber.
  for (int i = 0; i < InstrumentLimit(kind); ++i) {
    const int got = numbers.TakeLowest(kind);
    if (got == kNoInstrumentNumber) break;
    if (got == number) {
      result = got;
      break;
    }
    taken.push_back(got);
  }
  for (int n : taken) numbers.GiveBack(kind, n);
  return result;
}

// Scope and analyser captions are 1-based; the tester's number comes first and is not offset.
std::string InstrumentCaption(InstrumentKind kind, int number) {
  switch (kind) {
    case InstrumentKind::kScope:
      return "4CH OscilloScope." + std::to_string(number + 1);
    case InstrumentKind::kAnalyzer:
      return "4CH FrequencyAnalyzer." + std::to_string(number + 1);
    case InstrumentKind::kTester:
      return std::to_string(number) + "ﾃﾞｨｼﾞﾀﾙﾃｽﾀ";
  }
  return {};
}

std::span<ProbeSlot> InstrumentProbeSlots(CircuitModel& model, InstrumentKind kind, int number) {
  // An out-of-range number, or a table too short for the block, gives an empty span.
  if (number < 0 || number >= InstrumentLimit(kind)) return {};
  const int per = SlotsPerInstrument(kind);
  std::span<ProbeSlot> table = kind == InstrumentKind::kScope      ? model.ScopeProbes
                               : kind == InstrumentKind::kAnalyzer ? model.AnalyzerProbes
                                                                   : model.TesterProbes;
  const std::size_t first = static_cast<std::size_t>(number) * per;
  if (first + per > table.size()) return {};
  return table.subspan(first, per);
}

std::vector<SheetPoint> InstrumentProbePoints(InstrumentKind kind, int number, IntPoint origin) {
  // Division truncates, so origin (123,47) gives base (120,40). Scope 1, slot 3 then lands at (120
  // + 20 + 10, 40 + 50 + 10 + 40) = (150,140).
  const int bx = origin.x / 10 * 10;
  const int by = origin.y / 10 * 10;
  std::vector<SheetPoint> points;
  if (number < 0 || number >= InstrumentLimit(kind)) return points;
  switch (kind) {
    case InstrumentKind::kScope:
      for (int i = 0; i < SlotsPerInstrument(kind); ++i) {
        points.push_back({bx + (i % 2) * 20 + 10, by + number * 50 + (i / 2) * 10 + 40});
      }
      break;
    case InstrumentKind::kAnalyzer:
      for (int i = 0; i < SlotsPerInstrument(kind); ++i) {
        points.push_back({bx + number * 20 + 10, by + i * 10 + 150});
      }
      break;
    case InstrumentKind::kTester:
      points.push_back({bx + 10, by + number * 30 + 220});
      points.push_back({bx + 10, by + number * 30 + 230});
      break;
  }
  return points;
}

void PlaceInstrumentProbes(CircuitModel& model, InstrumentKind kind, int number, IntPoint origin) {
  const std::span<ProbeSlot> slots = InstrumentProbeSlots(model, kind, number);
  const std::vector<SheetPoint> points = InstrumentProbePoints(kind, number, origin);
  for (std::size_t i = 0; i < slots.size() && i < points.size(); ++i) {
    // Each slot is reset before its position and net are set, so nothing of its earlier use
    // remains. The loop stops at the shorter of the two lists.
    slots[i] = ProbeSlot{};
    slots[i].x = points[i].x;
    slots[i].y = points[i].y;
    slots[i].net = kNetGround;
  }
}

bool TesterWindowPosition(const ProbeSlot& probe, IntPoint scroll, int zoom, bool show,
                          IntPoint& position) {
  if (probe.net == kNetProbeUnused) return false;
  if (!show) {
    position = {probe.x, -100};
    return true;
  }
  // Adding 5 before dividing by 10 rounds to nearest for non-negative values. A probe at (300,200)
  // with scroll (100,50) and zoom 10 gives (221,159).
  position = {((probe.x - scroll.x + 21) * zoom + 5) / 10,
              ((probe.y - scroll.y + 9) * zoom + 5) / 10};
  return true;
}

}  // namespace zb
