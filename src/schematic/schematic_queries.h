#pragma once
// Look-ups of the schematic window in the circuit model: parts by element
// name, pins, filter sets and the value label shown beside a part. Plain
// functions over the model's current table set; what lies at a point is
// point_lookup.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/int_rect.h"
#include "model/circuit_model.h"

namespace zb {

// The element name of a part: netlist prefix and designator number ("rr12").
std::string ElementName(const PartRecord& part);

// The designator prefix a part kind shows (the second prefix for kinds 40
// and 41 with a non-zero variant).
std::string GetKindName(PartKind kind, std::int32_t variant);

// The part an element name names: index (and a copy of the record) or -1.
int FindPartByName(const CircuitModel& model, std::string_view name, PartRecord* copy = nullptr);

// Supply voltage of an op-amp from its label text; other names leave `value`.
void GetPartValueByName(const CircuitModel& model, std::string_view name, double& value);

// Whether a selection rectangle may be copied as a picture.
bool BitmapCopyAllowed(const IntRect& sheet_rect);

// A terminal point of part `index`; false past the part count.
bool GetPinPosition(const CircuitModel& model, int index, int pin, SheetPoint& point);

// Frees the arrays of the digital-filter sets in use (`all`), or of set
// `set` (0..4) alone.
void FreeFilterCoefs(CircuitModel& model, bool all, int set);

// The sampling time of the first sample-and-hold (a delay with variant bit
// 0): the first token of its value text; 0 when the circuit has none.
double GetType63Value(const CircuitModel& model);

// The value label shown beside a part (CP932/ASCII), empty for kinds without.
std::string FormatPartValue(const CircuitModel& model, const PartRecord& part);

}  // namespace zb
