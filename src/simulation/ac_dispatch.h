#pragma once
// The AC registry: one row per element letter (and sub-letter) says what the
// element is in the small-signal model, whether its values come from the
// device tables by its designator, which of the element lists it is stamped
// from and which AC routine stamps it. The AC models read their lines and
// take their operating points by the rows' parts, never by the letters. A
// solve walks its lists in the fixed order (passive, devices, active, then
// the input column) and calls each element's row; the rows take the
// per-solve values (frequency, cursors over the op-amp and transformer
// records, the device tables) from one context, so the routines keep their
// own argument lists.
#include <span>

#include "common/fir_filter.h"
#include "model/part_param_record.h"
#include "simulation/ac_device_tables.h"
#include "simulation/ac_stamp.h"
#include "simulation/element_record.h"

namespace zb {

// The element lists of a small-signal model, in stamping order.
enum class AcList { kPassive, kDevice, kActive };

// What an element is in the small-signal model.
enum class AcPart {
  kResistor,
  kCapacitor,
  kInductor,
  kDiode,
  kTransformer,
  kSwitch,
  kFet,
  kBjt,
  kOpAmp,
  kAndGate,
  kOrGate,
  kXorGate,
  kInverter,  // NOT and BUFFER
  // Linearised at the operating point (LinearizeMathBlock).
  kMultiplier,
  kPower,
  kDivider,
  // Linear already: differentiator, adder, integrator, subtractor.
  kLinearBlock,
  kDelay,  // and sample-and-hold
  kFilter,
  kImpedanceTest,
  // Read from a line but stamped through helpers the models add in their
  // place, or not at all.
  kSource,
  kFlipFlop,
  kOtherBlock,  // a block of a kind the AC models do not know
  kUnknown,     // a letter without row: listed as passive, never stamped
};

// The logic gates, whose gains are linearised at the operating point.
constexpr bool IsAcGate(AcPart part) {
  return part == AcPart::kAndGate || part == AcPart::kOrGate || part == AcPart::kXorGate ||
         part == AcPart::kInverter;
}

// The math blocks linearised at the operating point.
constexpr bool IsAcMathBlock(AcPart part) {
  return part == AcPart::kMultiplier || part == AcPart::kPower || part == AcPart::kDivider;
}

// The gates and blocks a model lists as their lines stand.
constexpr bool IsAcPlainActive(AcPart part) {
  return IsAcGate(part) || IsAcMathBlock(part) || part == AcPart::kLinearBlock;
}

// What one solve at one frequency hands to the rows.
struct AcStampContext {
  AcPlane Re = nullptr;
  AcPlane Im = nullptr;
  int N = 0;  // matrix order: rows 0..N-1
  double F = 0.0;
  double W = 0.0;     // 2 pi F
  double InvW = 0.0;  // 1 / W, or 1e6 at (nearly) 0 Hz
  const AcDeviceTables* Tables = nullptr;
  // Op-amp and transformer records in the order their elements were listed;
  // each element takes the next one.
  std::span<const OpAmpParamRecord> OpAmpRecords;
  int NextOpAmp = 0;
  std::span<const TransformerParamRecord> TransformerRecords;
  int NextTransformer = 0;
  // First extra row of the next transformer or closed switch.
  int NextBranch = 0;
  // Digital filters 1..5 at 0..4; a filter that is not usable stamps nothing.
  std::span<const FirFilterState> Filters;
  // The filter's phase reference: the first tap (true) or the centre tap.
  bool FilterCentreOff = false;

  // Sets F, W and InvW.
  void SetFrequency(double f);
};

using AcElementRoutine = void (*)(AcStampContext& ctx, std::span<const ElementRecord> list,
                                  int index);

struct AcElementRow {
  char Letter = 0;
  char SubLetter = 0;  // 0: every other sub-letter of the letter
  AcPart Part = AcPart::kResistor;
  // The element's small-signal values are kept in the device tables (or
  // its parameter record is found) by its designator number, so a number
  // outside 1..700 leaves it out of the model.
  bool ByDesignator = false;
  AcList List = AcList::kPassive;
  AcElementRoutine Stamp = nullptr;  // null: never stamped
};

// The row of an element, or null: an element of a letter the AC models do
// not know is a passive element that is listed but not stamped.
const AcElementRow* FindAcRow(const ElementRecord& element);
// The element's part by its row; kUnknown without row.
AcPart AcPartOf(const ElementRecord& element);
// The element's row keeps its values by designator number.
bool AcByDesignator(const ElementRecord& element);

// Stamps every element of `list` (the first `count`) whose row belongs to
// `kind`.
void StampAcList(AcStampContext& ctx, AcList kind, std::span<const ElementRecord> list, int count);

}  // namespace zb
