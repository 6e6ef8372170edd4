#pragma once
// Part kinds: the code every placed part carries, with the per-kind facts
// that the rest of the program looks up (designator and netlist prefixes,
// numbering row, parameter record, default value text, value prompt, and the
// command that makes the kind the placing tool).
#include <cstdint>
#include <string_view>

#include "model/limits.h"

namespace zb {

using PartKind = std::int32_t;

inline constexpr PartKind kKindOpAmp = 30;  // without supply terminals
inline constexpr PartKind kKindResistor = 31;
inline constexpr PartKind kKindCapacitor = 32;
inline constexpr PartKind kKindCoil = 33;
inline constexpr PartKind kKindDiode = 34;
inline constexpr PartKind kKindGround = 35;
inline constexpr PartKind kKindNpn = 36;
inline constexpr PartKind kKindPnp = 37;
inline constexpr PartKind kKindOpAmpSupply = 38;  // with supply terminals
inline constexpr PartKind kKindExOr = 39;
inline constexpr PartKind kKindDcSupply = 40;
inline constexpr PartKind kKindGenerator = 41;
inline constexpr PartKind kKindZener = 42;
inline constexpr PartKind kKindLed = 43;
inline constexpr PartKind kKindDigitalFilter = 44;
inline constexpr PartKind kKindSwitch = 45;
inline constexpr PartKind kKindAnd = 46;
inline constexpr PartKind kKindOr = 47;
inline constexpr PartKind kKindNot = 48;
inline constexpr PartKind kKindNJfet = 49;
inline constexpr PartKind kKindPJfet = 50;
inline constexpr PartKind kKindNMos = 51;
inline constexpr PartKind kKindPMos = 52;
inline constexpr PartKind kKindNMosBackGate = 53;
inline constexpr PartKind kKindPMosBackGate = 54;
inline constexpr PartKind kKindVariableResistor = 55;
inline constexpr PartKind kKindAdder = 56;
inline constexpr PartKind kKindSubtractor = 57;
inline constexpr PartKind kKindMultiplier = 58;
inline constexpr PartKind kKindDivider = 59;
inline constexpr PartKind kKindPower = 60;
inline constexpr PartKind kKindIntegrator = 61;
inline constexpr PartKind kKindDifferentiator = 62;
inline constexpr PartKind kKindDelay = 63;  // variant bit 0: sample-and-hold
inline constexpr PartKind kKindFlipFlop = 66;
inline constexpr PartKind kKindTransformer = 90;  // no centre tap
inline constexpr PartKind kKindTransformerPrimaryTap = 91;
inline constexpr PartKind kKindTransformerBothTaps = 92;
inline constexpr PartKind kKindOutsideTables = 100;

// Sheet objects share the code space but never stand in the part table.
inline constexpr PartKind kKindTextBox = 400;
inline constexpr PartKind kKindAnswerBox = 408;
inline constexpr PartKind kKindPicture = 409;
inline constexpr PartKind kKindCommandButton = 410;
inline constexpr PartKind kKindGraph = 411;
inline constexpr PartKind kKindProbeLabel = 412;
inline constexpr PartKind kKindPartInfoBox = 413;

// The per-part parameter record a kind owns.
enum class ParamFamily {
  kNone,
  kOpAmp,        // 100 bytes
  kDiode,        // 84 bytes, diode, Zener diode and LED
  kTransistor,   // 180 bytes
  kJfet,         // 108 bytes
  kMosfet,       // 140 bytes
  kLogic,        // 44 bytes
  kTransformer,  // 116 bytes
  kDelay,        // 44 bytes, not saved in files
  kFilter,       // a FilterCoefRecord and a filter name
};

struct PartKindInfo {
  PartKind kind;
  int command;                      // placing-tool command, 0 when none
  std::string_view designator;      // primary designator prefix
  std::string_view alt_designator;  // shown by kinds 40 and 41 with a non-zero variant
  std::string_view netlist_prefix;
  int numbering_row;  // the row PartsNumMng folds the kind onto, -1 for none
  ParamFamily family;
  std::string_view default_value;  // value text of a new part (see DefaultValueText)
  std::string_view prompt;         // UTF-8 help text of the single-value editor
};

inline constexpr bool IsTablePartKind(int kind) {
  return kind >= kFirstPartKind && kind <= kLastTablePartKind;
}
inline constexpr bool IsPartKind(int kind) {
  return kind >= kFirstPartKind && kind <= kLastPartKind;
}
inline constexpr bool IsSheetObjectKind(int kind) {
  return kind == kKindTextBox || (kind >= kKindAnswerBox && kind <= kKindPartInfoBox);
}

// Facts of kinds 30..100; null for any other code.
const PartKindInfo* FindPartKindInfo(int kind);

// Netlist prefix of kinds 30..99; empty for every other code.
std::string_view NetlistPrefix(int kind);
// Entry 0..139 of the designator prefix table; empty outside.
std::string_view DesignatorPrefixEntry(int index);
// The prefix a part shows: the alternative one for kinds 40 and 41 with a
// non-zero variant, the primary one otherwise; empty outside 30..99.
std::string_view DesignatorPrefix(int kind, std::int32_t variant);
// Help text above the value editor (UTF-8); empty when the kind has none.
std::string_view ValuePrompt(int kind);
// Value text of a new part. Kind 63 depends on the variant (bit 0 set:
// sample-and-hold). A signal generator starts with its generator's sine line,
// which the application holds: empty here.
std::string_view DefaultValueText(int kind, std::int32_t variant = 0);

ParamFamily ParamFamilyOf(int kind);
// Gates and the flip-flop: the kinds with a logic parameter record.
inline bool IsLogicKind(int kind) { return ParamFamilyOf(kind) == ParamFamily::kLogic; }
// Size of the stored parameter record of a family, 0 for none and filters.
int ParamRecordSize(ParamFamily family);

}  // namespace zb
