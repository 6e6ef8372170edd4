// The registration: one row per element letter and sub-letter.
#include "simulation/bjt_model.h"
#include "simulation/device_models.h"
#include "simulation/digital_filter_element.h"
#include "simulation/diode_model.h"
#include "simulation/element_dispatch.h"
#include "simulation/fet_model.h"
#include "simulation/flip_flops.h"
#include "simulation/logic_gates.h"
#include "simulation/math_part.h"
#include "simulation/opamp_model.h"
#include "simulation/passive_elements.h"
#include "simulation/transformer_model.h"

namespace zb {

namespace {

// letter, sub-letter, set-up, stamp, extra unknowns, traits, kept spans
constexpr ElementRow kPassiveRows[] = {
    {'r', 0, &SetUpResistor, &StampResistor, nullptr, kTwoTerminals | kLinearStamp},
    {'c', 0, nullptr, &StampCapacitor, nullptr, kTwoTerminals | kLinearStamp},
    {'l', 0, &SetUpInductor, &StampInductor, &OneUnknown, kTwoTerminals | kLinearStamp},
    {'i', 0, nullptr, &StampCurrentSource, nullptr, kTwoTerminals | kLinearStamp},
    {'e', 0, &SetUpVoltageSource, &StampVoltageSource, &SourceUnknowns,
     kTwoTerminals | kLinearStamp},
};

// Rows that list fewer fields take their defaults: six entries leave Kept null, and five leave
// traits 0 as well. Only 't' among the devices claims a linear stamp. 'mb', 'mi', 'ml' and 'mf'
// are sampled blocks, which keep their master's element index in slot 9. 'ml' is a sample-and-hold
// only when Param bit 0 is set. 'a' and 'b' share the op-amp set-up, stamp and kept spans, and
// each adds one unknown. Every math and filter block adds one output unknown.
constexpr ElementRow kDeviceRows[] = {
    {'a', 0, &SetUpOpAmp, &StampOpAmp, &OneUnknown, kAbsentSupplyPins, &OpAmpKeptSpans},
    {'b', 0, &SetUpOpAmp, &StampOpAmp, &OneUnknown, kAbsentSupplyPins, &OpAmpKeptSpans},
    {'d', 0, &SetUpDiode, &StampDiode, nullptr, 0, &DiodeKeptSpans},
    {'f', 0, &SetUpFet, &StampFet, nullptr, 0, &FetKeptSpans},
    {'q', 0, &SetUpBjt, &StampBjt, nullptr, 0, &BjtKeptSpans},
    {'t', 0, &SetUpTransformer, &StampTransformer, &TransformerUnknowns, kLinearStamp},
    {'m', 'a', &SetUpLogic, &StampAndGate, nullptr, 0, &LogicKeptSpans},
    {'m', 'o', &SetUpLogic, &StampOrGate, nullptr, 0, &LogicKeptSpans},
    {'m', 'n', &SetUpNotGate, &StampNotGate, nullptr, 0, &LogicKeptSpans},
    {'m', 'x', &SetUpLogic, &StampXorGate, nullptr, 0, &LogicKeptSpans},
    {'m', 't', &SetUpLogic, &StampFlipFlop, nullptr, 0, &LogicKeptSpans},
    {'m', 'b', &SetUpMathPart, &StampMathPart, &OneUnknown, kSampledBlock},
    {'m', 'd', &SetUpMathPart, &StampMathPart, &OneUnknown, 0},
    {'m', 'i', &SetUpMathPart, &StampMathPart, &OneUnknown, kSampledBlock},
    {'m', 'm', &SetUpMathPart, &StampMathPart, &OneUnknown, 0},
    {'m', 'p', &SetUpMathPart, &StampMathPart, &OneUnknown, 0},
    {'m', 's', &SetUpMathPart, &StampMathPart, &OneUnknown, 0},
    {'m', 'v', &SetUpMathPart, &StampMathPart, &OneUnknown, 0},
    {'m', 'l', &SetUpDelay, &StampMathPart, &OneUnknown, kSampledBlock | kSampleHoldOnParamBit0},
    {'m', 'f', &SetUpDigitalFilter, &StampDigitalFilter, &OneUnknown, kSampledBlock},
};

}  // namespace

// Each passive row stamps both terminals and linearly. Register replaces whole rows, so a repeated
// call leaves one row per pair.
void RegisterPassiveRoutines(ElementDispatch& dispatch) {
  for (const ElementRow& row : kPassiveRows) dispatch.Register(row);
}

void RegisterDeviceRoutines(ElementDispatch& dispatch) {
  for (const ElementRow& row : kDeviceRows) dispatch.Register(row);
}

// Passive rows are registered before device rows. Since each letter and sub-letter pair is unique,
// this order sets only the rows' position in the vector, not what FindRow returns.
void RegisterAllElementRoutines(ElementDispatch& dispatch) {
  RegisterPassiveRoutines(dispatch);
  RegisterDeviceRoutines(dispatch);
}

// The table is built on the first call, under the language's rule for function-local statics, and
// never changed afterwards. Callers share the one instance for the life of the program.
const ElementDispatch& ProgramElementRows() {
  static const ElementDispatch rows = [] {
    ElementDispatch d;
    RegisterAllElementRoutines(d);
    return d;
  }();
  return rows;
}

}  // namespace zb
