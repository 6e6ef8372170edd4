#pragma once
// What creating an instrument decides before any window exists: taking its
// number from the frame's allocators, its caption, and where its probes are
// put on the sheet.
#include <span>
#include <string>

#include "common/int_point.h"
#include "model/circuit_model.h"
#include "model/reader_host.h"

namespace zb {

// No number of the kind is free.
inline constexpr int kNoInstrumentNumber = -2;

// The frame's instrument numbers: oscilloscopes and analysers through the
// companion library, testers from the frame's own list.
class InstrumentNumberSource {
 public:
  virtual ~InstrumentNumberSource() = default;
  // The lowest free number of the kind, or kNoInstrumentNumber.
  virtual int TakeLowest(InstrumentKind kind) = 0;
  virtual void GiveBack(InstrumentKind kind, int number) = 0;
};

// How many instruments of the kind exist at most (2, 2, 8).
int InstrumentLimit(InstrumentKind kind);

// With -1 the lowest free number; with n, numbers are taken (at most the
// kind's limit of them) until n comes or none is left, and every other number
// taken on the way is given back in the order taken. n, or
// kNoInstrumentNumber when n was not free.
int TakeInstrumentNumber(InstrumentNumberSource& numbers, InstrumentKind kind, int number);

// "4CH OscilloScope.1", "4CH FrequencyAnalyzer.1", "0ﾃﾞｨｼﾞﾀﾙﾃｽﾀ" (UTF-8); the
// tester takes its number from the caption's leading digits.
std::string InstrumentCaption(InstrumentKind kind, int number);

// The probe slots of instrument `number`: its table and the first slot.
std::span<ProbeSlot> InstrumentProbeSlots(CircuitModel& model, InstrumentKind kind, int number);

// Where the probes of a new instrument go for the view origin (ox, oy), in
// slot order, from the base point (ox / 10 x 10, oy / 10 x 10):
// oscilloscope k: plus probes at x + 10, minus probes 20 to the right, the
// channels 10 apart from y + 40 + 50 k; analyser k: a column at x + 10 + 20 k
// from y + 150, Start on top; tester k: plus at (x + 10, y + 220 + 30 k), minus
// 10 below.
std::vector<SheetPoint> InstrumentProbePoints(InstrumentKind kind, int number, IntPoint origin);

// Puts the probes of the instrument at their points, in use on ground with
// an empty text.
void PlaceInstrumentProbes(CircuitModel& model, InstrumentKind kind, int number, IntPoint origin);

// Where a tester window goes beside its plus probe, in client pixels for the
// scroll origin (sheet units) and zoom: ((x - sx + 21) zoom + 5) / 10,
// ((y - sy + 9) zoom + 5) / 10; out of sight at (x, -100) without `show`.
// False for a parked probe, which moves nothing.
bool TesterWindowPosition(const ProbeSlot& probe, IntPoint scroll, int zoom, bool show,
                          IntPoint& position);

}  // namespace zb
