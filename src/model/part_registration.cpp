/*
 * Adds one part to the circuit through a Registration object. Its Run tests the position and the
 * generator, filter, part, ground and designator-number limits, then claims a number from PartsNum
 * and fills the record and its parameter data. It then appends the record to Parts, checks and
 * traces each terminal and settles the nets. New parts get their kind's defaults, which a library
 * model may replace; copies carry their parameter, filter, generator and signal-file data from the
 * old number to the new one. Each change that a later refusal must take back adds an undo step to
 * a Rollback, which runs the steps newest first.
 */
#include "model/part_registration.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "common/si_value.h"
#include "model/generator_lines.h"
#include "model/net_settle.h"
#include "model/net_tracing.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"
#include "model/signal_file_slots.h"

namespace zb {

namespace {

// Label of a part without a model name; also used when the library gives a model with an empty
// name.
constexpr std::string_view kNewPartLabel = "{---}";
constexpr std::string_view kOpAmpModelCode = "\t11";
// Thermal voltage in volts; every use multiplies it by the emission coefficient N.
constexpr double kThermalVoltage = 0.026;

// Undo steps of a registration, run backwards when the part is refused late.
class Rollback {
 public:
  void Add(std::function<void()> undo) { steps_.push_back(std::move(undo)); }
  void Run() {
    // Steps run newest first, so each one sees the state that stood when it was added; clearing
    // them makes a second Run do nothing.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) (*it)();
    steps_.clear();
  }

 private:
  std::vector<std::function<void()>> steps_;
};

// Calls `fn` with the parameter table of a family (nothing for families
// without one).
template <class Fn>
void WithParamTable(CircuitModel& m, ParamFamily family, Fn&& fn) {
  switch (family) {
    case ParamFamily::kOpAmp:
      fn(m.OpAmpParams);
      break;
    case ParamFamily::kDiode:
      fn(m.DiodeParams);
      break;
    case ParamFamily::kTransistor:
      fn(m.TransistorParams);
      break;
    case ParamFamily::kJfet:
      fn(m.JfetParams);
      break;
    case ParamFamily::kMosfet:
      fn(m.MosfetParams);
      break;
    case ParamFamily::kLogic:
      fn(m.LogicParams);
      break;
    case ParamFamily::kTransformer:
      fn(m.TransformerParams);
      break;
    case ParamFamily::kDelay:
      fn(m.DelayRecords);
      break;
    case ParamFamily::kNone:
    case ParamFamily::kFilter:
      break;
  }
}

// Stores `record` at number - 1 of its table, remembering what stood there.
// Numbers past the table have no record (the netlist refuses them).
template <class Record>
void StoreRecord(std::span<Record> table, int number, const Record& record, Rollback& undo) {
  // A number outside 1..size leaves the table alone and adds no undo step.
  if (number < 1 || number > static_cast<int>(table.size())) return;
  Record& slot = table[number - 1];
  // The slot is captured by reference and its old record by value, so the undo writes the old
  // record back into the same entry.
  undo.Add([&slot, old = slot] { slot = old; });
  slot = record;
}

// Library model in place of the built-in defaults, for the kinds that have a
// library family. Returns the label to use, empty when the library had none.
template <class Field, int N>
std::string ApplyLibraryModel(CircuitModel& m, PartKind kind, PartParamRecord<Field, N>& record) {
  std::string name;
  std::vector<double> values;
  // Without a library model the record keeps its defaults, and the empty result tells the caller
  // so; only as many values as both sides hold are copied.
  if (!m.host().DefaultPartModel(kind, name, values)) return {};
  for (std::size_t i = 0; i < values.size() && i < record.values.size(); ++i) {
    record.values[i] = values[i];
  }
  if (name.empty()) name = std::string(kNewPartLabel);
  return name;
}

// The library gives a diode's breakdown as the voltage at 10 mA; the record
// keeps BV.
void LibraryBreakdownToBv(DiodeParamRecord& r) {
  const double n_vt = r[DiodeParam::N] * kThermalVoltage;
  const double bv = r[DiodeParam::BV];
  const double ibv = r[DiodeParam::IBV];
  // A zero N or IBV leaves BV as given.
  if (n_vt == 0.0 || ibv == 0.0) return;
  const double ratio = bv / n_vt;
  // For large ratios exp(ratio) - 1 is taken as exp(ratio), which reduces the formula below to
  // this shift. In the exact branch, ZenerVoltage of the result gives back the library voltage.
  if (ratio > 200.0) {
    r[DiodeParam::BV] = bv - n_vt * std::log(0.01 / ibv);
  } else {
    r[DiodeParam::BV] = -n_vt * std::log(0.01 / ((std::exp(ratio) - 1.0) * ibv));
  }
}

// Whether the circuit holds a sample-and-hold (a delay with variant bit 0).
bool HoldsSampleHold(const CircuitModel& m) {
  for (int p = 0; p < m.PartCount; ++p) {
    // Only parts already in Parts are scanned; a copy being registered is not there yet.
    if (m.Parts[p].kind == kKindDelay && (m.Parts[p].variant & 1)) return true;
  }
  return false;
}

// The semiconductors and op-amps, whose parameters may come from the parts
// library.
bool HasLibraryFamily(PartKind kind) {
  switch (ParamFamilyOf(kind)) {
    case ParamFamily::kOpAmp:
    case ParamFamily::kDiode:
    case ParamFamily::kTransistor:
    case ParamFamily::kJfet:
    case ParamFamily::kMosfet:
      return true;
    default:
      return false;
  }
}

class Registration {
 public:
  Registration(CircuitModel& m, int source, const PartPlacement& placement)
      : m_(m), source_(source), placement_(placement) {}

  int Run(bool build_netlist) {
    const bool placing = source_ < 0;
    // A source index past the copy buffer is reported as a bad kind.
    if (!placing && source_ >= static_cast<int>(m_.PartCopy.size())) return kRegisterBadKind;
    rec_ = placing ? PartRecord{} : m_.PartCopy[source_];
    kind_ = placing ? placement_.kind : rec_.kind;
    if (!IsPartKind(kind_)) return kRegisterBadKind;

    // The number is peeked, not claimed: the message and the limit tests use it, and nothing needs
    // giving back if a test refuses.
    const int coming = PeekNumber();
    char progress[160];
    std::snprintf(progress, sizeof progress, "現在  %s%d を部品リストに登録しています。",
                  std::string(DesignatorPrefix(kind_, 0)).c_str(), coming);
    m_.host().SetStatusText(progress);

    if (placing) {
      // Only a new placement is checked for a clash; copies are registered at whatever position
      // they carry.
      for (int p = 0; p < m_.PartCount; ++p) {
        if (m_.Parts[p].x == placement_.x && m_.Parts[p].y == placement_.y) {
          return Refuse(kRegisterPositionText, kRegisterPositionTaken, true);
        }
      }
    }
    if (kind_ == kKindGenerator) {
      // The generator's coming number and the generator count must both stay within
      // kMaxGenerators. The count is raised now, and the rollback lowers it if a later limit
      // refuses.
      if (coming > kMaxGenerators || m_.GeneratorCount >= kMaxGenerators) {
        return Refuse(kRegisterGeneratorText, kRegisterGeneratorLimit, true);
      }
      ++m_.GeneratorCount;
      undo_.Add([this] { --m_.GeneratorCount; });
    }
    if (kind_ == kKindDigitalFilter && coming > kMaxFilters) {
      return Refuse(kRegisterFilterText, kRegisterFilterLimit, true);
    }
    int grounds = 0;
    for (int p = 0; p < m_.PartCount; ++p) grounds += m_.Parts[p].kind == kKindGround ? 1 : 0;
    const int others = m_.PartCount - grounds;
    // The table's 500 slots run out before 400 parts and 200 grounds do.
    const bool table_full = m_.PartCount >= kPartSlots;
    if (kind_ != kKindGround && (others >= kMaxParts || table_full)) {
      undo_.Run();
      return Refuse(kRegisterPartsText, kRegisterPartLimit, true);
    }
    if (kind_ == kKindGround && (grounds >= kMaxGrounds || table_full)) {
      undo_.Run();
      return Refuse(kRegisterGroundsText, kRegisterPartLimit, true);
    }
    // A number past the parameter tables would leave the part without its
    // record (a numbering row read from a file can have come that far).
    if (coming > kMaxDesignatorNumber) {
      undo_.Run();
      return Refuse(kRegisterPartsText, kRegisterPartLimit, true);
    }

    // The number is now taken for real; its undo step gives it back through Preserve.
    number_ = m_.PartsNum.GetUseNum(kind_);
    undo_.Add([this] { m_.PartsNum.Preserve(kind_, number_); });
    if (placing) {
      FillNewPart();
    } else {
      CarryCopyOver();
    }

    // Every slot starts without a terminal, so a copy keeps none of its old nets. The loop below
    // marks only the slots that have a terminal point.
    rec_.nets.fill(kNetNoTerminal);
    const int index = m_.PartCount;
    m_.Parts[index] = rec_;
    ++m_.PartCount;
    undo_.Add([this] { --m_.PartCount; });

    TerminalList terminals;
    // count is the number of terminal points; nets slot k belongs to point k.
    const int count = PartTerminalPoints(m_, m_.Parts[index], terminals);
    // Every terminal is checked before any is traced: a trace from an
    // earlier terminal would change the nets of what it meets (through a
    // closed switch, far beyond the part) before a later one is refused.
    for (int k = 0; k < count; ++k) {
      PointLinks links;
      // A false result refuses the part. The rollback removes it from Parts again, and auto-scroll
      // is left running.
      if (!CollectPointLinks(m_, links, terminals.points[k].x, terminals.points[k].y, false)) {
        undo_.Run();
        return Refuse(kRegisterTerminalsText, kRegisterTerminalLimit, false);
      }
    }
    for (int k = 0; k < count; ++k) {
      m_.Parts[index].nets[k] = kNetNotTraced;
      m_.VisitedFarEnds = 0;
      TraceNet(m_, -2, terminals.points[k].x, terminals.points[k].y, kTraceFromWire, nullptr);
    }
    // Nets are settled once, at all terminal points together, after every trace is done.
    SettleNetsAt(m_, std::span(terminals.points.data(), static_cast<std::size_t>(count)));

    m_.CircuitChanged = 1;
    if (build_netlist) m_.host().BuildNetlist(1);
    return kRegisterDone;
  }

 private:
  // The number the part is about to get, taken and given back at once.
  int PeekNumber() {
    // Example: with no free numbers and next-new 4, GetUseNum returns 4 and next-new becomes 5.
    // Preserve(4) then lists 4, and TrimFreeTail drops it again and sets next-new back to 4.
    const int n = m_.PartsNum.GetUseNum(kind_);
    m_.PartsNum.Preserve(kind_, n);
    return n;
  }

  int Refuse(std::string_view text, int result, bool stop_scrolling) {
    m_.host().ShowMessage(text, kRegisterCaption);
    m_.host().InvalidateAll(true);
    if (stop_scrolling) m_.host().StopAutoScroll();
    return result;
  }

  void SetValue(std::string_view text) { SetRecordText(rec_.value_text, text); }

  template <class Record>
  void Store(ParamFamily family, const Record& record) {
    WithParamTable(m_, family, [&](auto table) {
      // Only the table whose element type is Record compiles the store; a family whose table holds
      // another type stores nothing.
      if constexpr (std::is_same_v<typename decltype(table)::value_type, Record>) {
        StoreRecord(table, number_, record, undo_);
      }
    });
  }

  void FillNewPart() {
    rec_.kind = kind_;
    // Rotation goes to bits 0-1 and the two mirror bits to bits 2-3, and SetDesignatorNumber fills
    // bits 4-13. Example: rotation 1 and mirror_bits 2 give 0x0009; number 3 then gives 0x0039.
    rec_.attribute =
        static_cast<std::uint16_t>((placement_.rotation & 3) | ((placement_.mirror_bits & 3) << 2));
    rec_.SetDesignatorNumber(number_);
    rec_.variant = 0;
    rec_.x = placement_.x;
    rec_.y = placement_.y;
    // Kinds that set no label of their own keep this one.
    SetRecordText(rec_.label_text, kNewPartLabel);
    const bool library = HasLibraryFamily(kind_);
    switch (kind_) {
      case kKindOpAmp:
      case kKindOpAmpSupply: {
        OpAmpParamRecord r = NewOpAmpParams();
        // An op-amp label always ends with kOpAmpModelCode, after either the library name or the
        // placeholder.
        std::string label = library ? ApplyLibraryModel(m_, kind_, r) : std::string();
        if (label.empty()) label = std::string(kNewPartLabel);
        SetRecordText(rec_.label_text, label + std::string(kOpAmpModelCode));
        SetValue(FormatSiValue(r[OpAmpParam::GAIN], kKindDiode, 0));
        Store(ParamFamily::kOpAmp, r);
        break;
      }
      case kKindDiode:
      case kKindZener:
      case kKindLed: {
        DiodeParamRecord r = NewDiodeParams(kind_);
        // The label is empty only when the library supplied no model, so the breakdown conversion
        // touches library values only.
        const std::string label = ApplyLibraryModel(m_, kind_, r);
        if (!label.empty()) {
          SetRecordText(rec_.label_text, label);
          LibraryBreakdownToBv(r);
        }
        if (kind_ == kKindDiode) {
          SetValue(FormatSiValue(r[DiodeParam::IS] * 1e13, kKindDiode, 4));
        } else if (kind_ == kKindZener) {
          SetValue(FormatSiValue(ZenerVoltage(r), kKindCapacitor, 4));
        } else {
          SetValue("R");
          // The continuous analysis has to run for a lamp to light.
          undo_.Add([this, old = m_.AutoAnalysis] { m_.AutoAnalysis = old; });
          m_.AutoAnalysis = 1;
        }
        Store(ParamFamily::kDiode, r);
        break;
      }
      case kKindNpn:
      case kKindPnp: {
        TransistorParamRecord r = NewTransistorParams(kind_);
        const std::string label = ApplyLibraryModel(m_, kind_, r);
        if (!label.empty()) SetRecordText(rec_.label_text, label);
        SetValue(FormatSiValue(r[TransistorParam::BF], kKindCapacitor, 4));
        Store(ParamFamily::kTransistor, r);
        break;
      }
      case kKindNJfet:
      case kKindPJfet: {
        JfetParamRecord r = NewJfetParams(kind_);
        const std::string label = ApplyLibraryModel(m_, kind_, r);
        if (!label.empty()) {
          SetRecordText(rec_.label_text, label);
          // A library threshold is multiplied by the record's word; built-in defaults are left as
          // they are.
          r[JfetParam::VTO] *= r.word;
        }
        const double vto = r[JfetParam::VTO];
        SetValue(FormatSiValue(r[JfetParam::BETA] * vto * vto, kKindCoil, 4));
        Store(ParamFamily::kJfet, r);
        break;
      }
      case kKindNMos:
      case kKindPMos:
      case kKindNMosBackGate:
      case kKindPMosBackGate: {
        MosfetParamRecord r = NewMosfetParams(kind_);
        const std::string label = ApplyLibraryModel(m_, kind_, r);
        if (!label.empty()) {
          SetRecordText(rec_.label_text, label);
          r[MosfetParam::VTO] *= r.word;
        }
        SetValue(
            FormatSiValue(r[MosfetParam::BETA] * std::fabs(r[MosfetParam::VTO]), kKindCoil, 4));
        Store(ParamFamily::kMosfet, r);
        break;
      }
      case kKindExOr:
      case kKindAnd:
      case kKindOr:
      case kKindNot:
      case kKindFlipFlop:
        SetValue("0");
        Store(ParamFamily::kLogic, NewLogicParams());
        break;
      case kKindGenerator:
        FillNewGenerator();
        break;
      case kKindDigitalFilter:
        SetValue("1");
        StoreFilter(FilterCoefRecord::NewFilter(m_.FilterDefaults.point_count,
                                                m_.FilterDefaults.low_frequency,
                                                m_.FilterDefaults.high_frequency),
                    FilterName{});
        break;
      case kKindVariableResistor:
        SetValue(DefaultValueText(kind_));
        rec_.variant = 5;
        break;
      case kKindDelay:
        // A pending sample-and-hold request turns this delay into one and is used up, so the next
        // delay is plain again.
        if (m_.SampleHoldRequest) rec_.variant |= 1;
        m_.SampleHoldRequest = false;
        SetValue(DefaultValueText(kind_, rec_.variant));
        // The delay's parameter record depends on the variant, so it is made after bit 0 is
        // settled.
        Store(ParamFamily::kDelay, NewDelayParams(rec_.variant));
        break;
      case kKindTransformer:
      case kKindTransformerPrimaryTap:
      case kKindTransformerBothTaps:
        SetValue("100m");
        Store(ParamFamily::kTransformer, NewTransformerParams(kind_));
        break;
      default:
        SetValue(DefaultValueText(kind_));
        break;
    }
  }

  void FillNewGenerator() {
    GeneratorLines* lines = m_.host().SourceLines();
    const int g = number_ - 1;
    if (lines) {
      // Slot g's lines are snapshotted before they are reset, so a refusal restores them. Without
      // the lines object, only the value text is set.
      undo_.Add([lines, g, old = lines->Snapshot(g)] { lines->Restore(g, old); });
      lines->ResetSourceDefs(g, m_.host().SignalFiles());
      SetValue(lines->Line(0, g));
    } else {
      SetValue(DefaultGeneratorLine(0));
    }
  }

  void StoreFilter(FilterCoefRecord record, const FilterName& name) {
    const int slot = number_ - 1;
    // A number outside the filter slots stores nothing and adds no undo step.
    if (slot < 0 || slot >= kFilterSlots) return;
    // The undo step restores the coefficients and the name and takes back the count raised below.
    undo_.Add([this, slot, old = m_.FilterCoefs[slot], old_name = m_.FilterNames[slot]] {
      m_.FilterCoefs[slot] = old;
      m_.FilterNames[slot] = old_name;
      --m_.FilterCount;
    });
    m_.FilterCoefs[slot] = std::move(record);
    m_.FilterNames[slot] = name;
    ++m_.FilterCount;
  }

  void CarryCopyOver() {
    // Read before the number is replaced, because the old number locates the data to copy.
    const int old = rec_.DesignatorNumber();
    rec_.SetDesignatorNumber(number_);
    const ParamFamily family = ParamFamilyOf(kind_);
    // Families with per-number records copy the old slot to the new number. Filters are handled
    // below, and delay records are not copied.
    if (family != ParamFamily::kNone && family != ParamFamily::kFilter &&
        family != ParamFamily::kDelay) {
      WithParamTable(m_, family, [&](auto table) {
        if (old >= 1 && old <= static_cast<int>(table.size())) {
          StoreRecord(table, number_, table[old - 1], undo_);
        }
      });
    }
    if (kind_ == kKindGenerator) CarryGeneratorOver(old);
    if (kind_ == kKindDigitalFilter && old >= 1 && old <= kFilterSlots) {
      StoreFilter(m_.FilterCoefs[old - 1], m_.FilterNames[old - 1]);
    }
    // A circuit holds one sample-and-hold: a second one comes in as a delay.
    if (kind_ == kKindDelay && (rec_.variant & 1) && HoldsSampleHold(m_)) {
      rec_.variant &= ~1;
      // The value text is cut at its first blank and " 1" is appended; for example "10m 5" becomes
      // "10m 1".
      std::string value(RecordText(rec_.value_text));
      const std::size_t blank = value.find(' ');
      if (blank != std::string::npos) value.resize(blank);
      SetValue(value + " 1");
    }
  }

  void CarryGeneratorOver(int old) {
    GeneratorLines* lines = m_.host().SourceLines();
    const int from = old - 1;
    const int to = number_ - 1;
    if (lines) {
      // The target slot's lines are snapshotted before the copy, so a refusal restores them.
      undo_.Add([lines, to, saved = lines->Snapshot(to)] { lines->Restore(to, saved); });
      lines->CopyGenerator(from, to);
    }
    SignalFileSlots* sound = m_.host().SignalFiles();
    // A signal file is copied only when the old slot is in range and names a file; its undo step
    // closes the file in the new slot.
    if (!sound || from < 0 || from >= kGeneratorLineSlots) return;
    const std::string file = sound->GetFileName(from);
    if (file.empty()) return;
    sound->OpenSignalFile(file, to);
    undo_.Add([sound, to] { sound->CloseFile(to); });
  }

  CircuitModel& m_;
  int source_;
  PartPlacement placement_;
  PartRecord rec_;
  PartKind kind_ = 0;
  int number_ = 0;
  Rollback undo_;
};

}  // namespace

int RegisterPart(CircuitModel& model, int source, bool build_netlist,
                 const PartPlacement& placement) {
  // Each call builds its own Registration, so the undo steps, which capture it through this, never
  // outlive the call.
  return Registration(model, source, placement).Run(build_netlist);
}

double ZenerVoltage(const DiodeParamRecord& record) {
  const double n_vt = record[DiodeParam::N] * kThermalVoltage;
  const double bv = record[DiodeParam::BV];
  const double ibv = record[DiodeParam::IBV];
  // Zero N or IBV gives BV unchanged. Example: N 1, IBV 1 mA and BV 5 V give 5 + 0.026 * ln(about
  // 0 + 10), about 5.06 V.
  if (n_vt == 0.0 || ibv == 0.0) return bv;
  return bv + n_vt * std::log(std::exp(-bv / n_vt) + 0.01 / ibv);
}

}  // namespace zb
