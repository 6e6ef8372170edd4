/*
 * Builds, at compile time, one entry per kind code from kFirstPartKind to kLastPartKind. Every
 * code starts with empty strings and its own numbering row, and the explicitly listed kinds are
 * then laid over it. The lookups index that array by kind - kFirstPartKind after a range check.
 * FindPartKindInfo and the functions built on it accept the whole range, while NetlistPrefix,
 * DesignatorPrefix and ValuePrompt stop at kLastTablePartKind. Designator prefixes can also be
 * reached by a flat entry number that covers the primary prefixes first and the alternative ones
 * after them.
 */
#include "model/part_kind.h"

#include <array>

#include "common/command_ids.h"
#include "model/part_param_record.h"

namespace zb {

namespace {

using F = ParamFamily;

// Kinds with their own facts; every other kind of 67..99 has empty prefixes,
// its own numbering row (70 and 71 share the diode row) and no record.
constexpr PartKindInfo kKnownKinds[] = {
    {30, kCmOpAmp, "IC", "", "bb", 30, F::kOpAmp, "10k",
     "《ｵﾍﾟｱﾝﾌﾟのｵｰﾌﾟﾝﾙｰﾌﾟｹﾞｲﾝの設定》\n【例】0(ﾃﾞｨﾌｫﾙﾄ)⇒1e+4倍  250000⇒2.5e+5倍"},
    {31, kCmResistor, "R", "", "rr", 31, F::kNone, "10k",
     "《抵抗の値の設定》\n【例】10k(ﾃﾞｨﾌｫﾙﾄ)⇒10e+3Ω  1.2M⇒1.2e+6Ω\n      220m⇒220e-3Ω"},
    {32, kCmCapacitor, "C", "", "cc", 32, F::kNone, "0.01u",
     "《ｺﾝﾃﾞﾝｻの容量の設定》\n【例】0.01u(ﾃﾞｨﾌｫﾙﾄ)⇒0.01e-6F\n      100u⇒100e-6F  330p⇒330e-12F"},
    {33, kCmCoil, "L", "", "ll", 33, F::kNone, "100m",
     "《ｺｲﾙのｲﾝﾀﾞｸﾀﾝｽの設定》\n【例】100m(ﾃﾞｨﾌｫﾙﾄ)⇒100e-3H  4.7u⇒4.7e-6H"},
    {34, kCmDiode, "D", "", "dd", 34, F::kDiode, "100m",
     "《ﾀﾞｲｵｰﾄﾞの定格電流の設定》\n【例】100m(ﾃﾞｨﾌｫﾙﾄ)⇒100e-3A  1⇒1A\n      0.5⇒0.5A"},
    {35, kCmGround, "G", "", "gg", 35, F::kNone, "0", ""},
    {36, kCmNpn, "Q", "", "qn", 36, F::kTransistor, "180",
     "《NPN型ﾄﾗﾝｼﾞｽﾀのhFEの設定》\n【例】150(ﾃﾞｨﾌｫﾙﾄ)⇒150倍  100⇒100倍"},
    {37, kCmPnp, "Q", "", "qp", 36, F::kTransistor, "180",
     "《PNP型ﾄﾗﾝｼﾞｽﾀのhFEの設定》\n【例】150(ﾃﾞｨﾌｫﾙﾄ)⇒150倍  100⇒100倍"},
    {38, kCmOpAmpSupply, "IC", "", "aa", 30, F::kOpAmp, "10k",
     "《ｵﾍﾟｱﾝﾌﾟのｵｰﾌﾟﾝﾙｰﾌﾟｹﾞｲﾝの設定》\n【例】0(ﾃﾞｨﾌｫﾙﾄ)⇒1e+4倍  250000⇒2.5e+5倍"},
    {39, kCmExOr, "U", "", "mx", 46, F::kLogic, "0", ""},
    {40, kCmDcSupply, "V", "J", "ev", 40, F::kNone, "10",
     "《DC電源の電圧の設定》\n【例】10(ﾃﾞｨﾌｫﾙﾄ)⇒10V  600m⇒600e-3V\n      5u⇒5e-6V"},
    {41, kCmSignalGenerator, "e", "j", "ee", 41, F::kNone, "", ""},
    {42, kCmZener, "D", "", "dz", 34, F::kDiode, "4.7",
     "《ﾂｪﾅｰﾀﾞｲｵｰﾄﾞのﾂｪﾅｰ電圧の設定》\n【例】4.7(ﾃﾞｨﾌｫﾙﾄ)⇒4.7V  12⇒12V"},
    {43, kCmLed, "D", "", "dh", 34, F::kDiode, "R",
     "《LEDの発光色の設定》\n【例】R(ﾃﾞｨﾌｫﾙﾄ)⇒赤色  Y⇒黄色  G⇒緑色\n      B⇒青色 (小文字 "
     "r,y,g,bでも可)"},
    {44, kCmDigitalFilter, "DF", "", "mf", 44, F::kFilter, "1", ""},
    {45, kCmSwitch, "SW", "", "s11a", 45, F::kNone, "0 1", ""},
    {46, kCmAnd, "U", "", "ma", 46, F::kLogic, "0", ""},
    {47, kCmOr, "U", "", "mo", 46, F::kLogic, "0", ""},
    {48, kCmNot, "U", "", "mn", 46, F::kLogic, "0", ""},
    {49, kCmNJfet, "Q", "", "fjn3", 36, F::kJfet, "4m",
     "《接合型Nch FETの飽和電流の設定》\n【例】4m(ﾃﾞｨﾌｫﾙﾄ)⇒4mA  12m⇒12mA"},
    {50, kCmPJfet, "Q", "", "fjp3", 36, F::kJfet, "4m",
     "《接合型Pch FETの飽和電流の設定》\n【例】4m(ﾃﾞｨﾌｫﾙﾄ)⇒-4mA  12m⇒-12mA"},
    {51, kCmNMos, "Q", "", "fmn3", 36, F::kMosfet, "6m",
     "《MOS型Nch FETの相互ｺﾝﾀﾞｸﾀﾝｽの設定》\n【例】6m(ﾃﾞｨﾌｫﾙﾄ)⇒6mS  12m⇒12mS"},
    {52, kCmPMos, "Q", "", "fmp3", 36, F::kMosfet, "6m",
     "《MOS型Pch FETの相互ｺﾝﾀﾞｸﾀﾝｽの設定》\n【例】6m(ﾃﾞｨﾌｫﾙﾄ)⇒6mS  12m⇒12mS"},
    {53, kCmNMosBackGate, "Q", "", "fmn4", 36, F::kMosfet, "6m",
     "《MOS型Nch FETの相互ｺﾝﾀﾞｸﾀﾝｽの設定》\n【例】6m(ﾃﾞｨﾌｫﾙﾄ)⇒6mS  12m⇒12mS"},
    {54, kCmPMosBackGate, "Q", "", "fmp4", 36, F::kMosfet, "6m",
     "《MOS型Pch FETの相互ｺﾝﾀﾞｸﾀﾝｽの設定》\n【例】6m(ﾃﾞｨﾌｫﾙﾄ)⇒6mS  12m⇒12mS"},
    {55, kCmVariableResistor, "VR", "", "rv", 55, F::kNone, "10k 10", ""},
    {56, kCmAdder, "VP", "", "md", 56, F::kNone, "1.0", ""},
    {57, kCmSubtractor, "VP", "", "ms", 56, F::kNone, "1.0", ""},
    {58, kCmMultiplier, "VP", "", "mm", 56, F::kNone, "1.0", ""},
    {59, kCmDivider, "VP", "", "mv", 56, F::kNone, "1.0", ""},
    {60, kCmPower, "VP", "", "mp", 56, F::kNone, "1.0", ""},
    {61, kCmIntegrator, "VP", "", "mi", 56, F::kNone, "1.0", ""},
    {62, kCmDifferentiator, "VP", "", "mb", 56, F::kNone, "1.0", ""},
    {63, kCmPlaceDelay, "DL", "", "ml", 63, F::kDelay, "32k 1", ""},
    {64, 0, "D", "", "ds", 64, F::kNone, "", ""},
    {65, 0, "D", "", "dc", 65, F::kNone, "", ""},
    {66, kCmFlipFlop, "U", "", "mt", 46, F::kLogic, "0", ""},
    {90, kCmTransformer, "T", "", "t1", 90, F::kTransformer, "100m", ""},
    {91, kCmTransformerPrimaryTap, "T", "", "t2", 90, F::kTransformer, "100m", ""},
    {92, kCmTransformerBothTaps, "T", "", "t3", 90, F::kTransformer, "100m", ""},
    {100, 0, "", "", "", -1, F::kNone, "", ""},
};

// Each code receives a placeholder entry first, so a kind absent from the list still has a
// numbering row and empty texts instead of a value-initialised entry with row 0.
constexpr std::array<PartKindInfo, kLastPartKind - kFirstPartKind + 1> BuildTable() {
  std::array<PartKindInfo, kLastPartKind - kFirstPartKind + 1> table{};
  for (int kind = kFirstPartKind; kind <= kLastPartKind; ++kind) {
    const int row = (kind == 70 || kind == 71) ? 34 : kind;
    table[kind - kFirstPartKind] = {kind, 0, "", "", "", row, F::kNone, "", ""};
  }
  // Listed kinds overwrite their placeholders whole, so a listed kind's row comes only from the
  // list: kind 37 numbers on row 36 and kind 100 gets -1.
  for (const PartKindInfo& info : kKnownKinds) table[info.kind - kFirstPartKind] = info;
  return table;
}

constexpr auto kTable = BuildTable();

// Default of a sample-and-hold delay, used in place of the table's "32k 1" for kind 63.
constexpr std::string_view kSampleHoldDefault = "32k -16 1 1";

}  // namespace

const PartKindInfo* FindPartKindInfo(int kind) {
  // Codes outside kFirstPartKind..kLastPartKind, sheet objects among them, give null.
  if (!IsPartKind(kind)) return nullptr;
  return &kTable[kind - kFirstPartKind];
}

std::string_view NetlistPrefix(int kind) {
  // Kind 100 is in the table but past kLastTablePartKind, so it returns empty here without its
  // entry being consulted.
  return IsTablePartKind(kind) ? kTable[kind - kFirstPartKind].netlist_prefix : std::string_view{};
}

std::string_view DesignatorPrefixEntry(int index) {
  // The first kPartKindRows entries are the primary prefixes by kind - kFirstPartKind. The next
  // block repeats the rows with their alternative prefixes, which are empty for every listed kind
  // except 40 and 41.
  if (index >= 0 && index < kPartKindRows) return kTable[index].designator;
  if (index >= kPartKindRows && index < kDesignatorPrefixEntries) {
    return kTable[index - kPartKindRows].alt_designator;
  }
  return {};
}

std::string_view DesignatorPrefix(int kind, std::int32_t variant) {
  if (!IsTablePartKind(kind)) return {};
  // Only a DC supply or a signal generator with a non-zero variant switches to the alternative
  // prefix; any other kind ignores the variant.
  if ((kind == kKindDcSupply || kind == kKindGenerator) && variant != 0) {
    // kind + 40 equals kind - kFirstPartKind + 70, which is that row's entry in the alternative
    // block of the 140-entry table. For example, kind 41 with variant 1 reads entry 81, row 11's
    // alternative prefix.
    return DesignatorPrefixEntry(kind + 40);
  }
  return DesignatorPrefixEntry(kind - kFirstPartKind);
}

std::string_view ValuePrompt(int kind) {
  return IsTablePartKind(kind) ? kTable[kind - kFirstPartKind].prompt : std::string_view{};
}

std::string_view DefaultValueText(int kind, std::int32_t variant) {
  // Only bit 0 decides: variant 3 gives the sample-and-hold text, variant 2 gives the table's
  // default.
  if (kind == kKindDelay && (variant & 1)) return kSampleHoldDefault;
  const PartKindInfo* info = FindPartKindInfo(kind);
  return info ? info->default_value : std::string_view{};
}

ParamFamily ParamFamilyOf(int kind) {
  const PartKindInfo* info = FindPartKindInfo(kind);
  return info ? info->family : ParamFamily::kNone;
}

// Sizes come from each record's kByteSize: four bytes of word plus eight per double.
int ParamRecordSize(ParamFamily family) {
  switch (family) {
    case ParamFamily::kOpAmp:
      return OpAmpParamRecord::kByteSize;
    case ParamFamily::kDiode:
      return DiodeParamRecord::kByteSize;
    case ParamFamily::kTransistor:
      return TransistorParamRecord::kByteSize;
    case ParamFamily::kJfet:
      return JfetParamRecord::kByteSize;
    case ParamFamily::kMosfet:
      return MosfetParamRecord::kByteSize;
    case ParamFamily::kLogic:
      return LogicParamRecord::kByteSize;
    case ParamFamily::kDelay:
      return DelayParamRecord::kByteSize;
    case ParamFamily::kTransformer:
      return TransformerParamRecord::kByteSize;
    case ParamFamily::kNone:
    case ParamFamily::kFilter:
      break;
  }
  return 0;
}

}  // namespace zb
