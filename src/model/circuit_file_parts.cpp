// Part sections of circuit files: one part per section, with the
// conversions that turn the records of older versions into today's.
#include <cmath>
#include <cstring>
#include <string>

#include "common/byte_stream.h"
#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/circuit_file_messages.h"
#include "model/circuit_file_reader.h"
#include "model/generator_lines.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"

namespace zb {

namespace text = reader_text;

namespace {

// In files up to 3.28, a fifth net word equal to this mark starts a list of further nets that
// kNetListEnd closes; any other value is the fifth net itself.
constexpr int kNetListMark = 17224;
constexpr int kNetListEnd = 17225;

// Serializes a record through its own Write and copies the first kByteSize bytes into a fixed
// array, so Write must emit at least that many. The array starts as a default record's form, which
// ReadRecordForm then fills from the file.
template <class Record>
std::array<std::uint8_t, Record::kByteSize> ToBytes(const Record& record) {
  ByteWriter w;
  record.Write(w);
  std::array<std::uint8_t, Record::kByteSize> bytes{};
  std::memcpy(bytes.data(), w.out().data(), bytes.size());
  return bytes;
}

// Inverse of ToBytes: parses the array back into a record with the record's static Read.
template <class Record>
Record FromBytes(const std::array<std::uint8_t, Record::kByteSize>& bytes) {
  ByteReader r(bytes);
  Record record;
  Record::Read(r, record);
  return record;
}

// Reads the doubles of fields first..last, in record order, as an older
// record stored them.
template <class Record>
void ReadFields(CircuitFileStream& in, Record& record, typename Record::FieldType first,
                typename Record::FieldType last) {
  // The range is inclusive and in index order, so first must not come after last; for example,
  // IS..IS reads exactly one double.
  for (int i = Record::IndexOf(first); i <= Record::IndexOf(last); ++i) {
    record.values[i] = in.Double();
  }
}

// A stored number as the integer it chooses; numbers no int holds choose
// nothing.
int Truncated(double d) { return TruncatedIntOr(d, INT32_MIN); }

}  // namespace

// Reads a length word n, then n bytes into the field. A negative length or one over
// kRecordTextSize fails with only the length word consumed, and length 0 gives an empty text.
bool CircuitFileReader::ReadTextField(std::array<char, kRecordTextSize>& field) {
  const int n = in_.Word();
  if (n < 0 || n > kRecordTextSize) return false;
  // Zeroing first means a text shorter than the field is followed by zeros.
  field.fill(0);
  in_.Bytes(field.data(), static_cast<std::size_t>(n));
  TerminateRecordText(field);
  return true;
}

// The length word counts the bytes after it. Only a negative length is bad, and the stream is then
// left just after that word.
CircuitFileReader::Section CircuitFileReader::SkipBlock() {
  const int length = in_.Word();
  if (length < 0) return Section::kBad;
  in_.Skip(static_cast<std::size_t>(length));
  return Section::kOk;
}

// Worked cases: an empty label gives "{---}\t11"; "\tX" gives "{---}\tX"; "OP1" gives "OP1\t11";
// "OP1\t" gives "OP1\t11". A label that already has a second field keeps it.
void CircuitFileReader::FixOpAmpLabel(PartRecord& part) {
  // The label carries the op-amp's model code in its second TAB field.
  std::string label(RecordText(part.label_text));
  if (label.empty()) {
    label = "{---}\t11";
  } else {
    if (label.front() == '\t') label = "{---}" + label;
    const std::size_t tab = label.find('\t');
    if (tab == std::string::npos) {
      label += "\t11";
    } else if (tab + 1 == label.size()) {
      label += "11";
    }
  }
  SetRecordText(part.label_text, label);
}

// Reads one part section in field order: position words, value, label, parameter record, then
// nets. A kBad return at any step leaves the part unkept, with the stream where reading stopped.
CircuitFileReader::Section CircuitFileReader::ReadPart(int kind) {
  PartRecord part;
  part.kind = kind;
  part.nets.fill(kNetNoTerminal);

  int rotation = 0, mirror = 0, number = 0;
  // Files newer than 3.28 store the six position words as a block led by its byte length: missing
  // words stay 0 and extra bytes are skipped. For example, length 8 gives rotation, mirror, number
  // and variant, and leaves x and y at 0; length 9 also skips one byte.
  if (v_ > 3.28) {
    const int length = in_.Word();
    if (length < 0) return Section::kBad;
    int read = 0;
    std::int32_t values[6] = {};
    for (std::int32_t& v : values) {
      if (read + 2 > length) break;
      v = in_.Word();
      read += 2;
    }
    in_.Skip(static_cast<std::size_t>(length - read));
    rotation = values[0];
    mirror = values[1];
    number = values[2];
    part.variant = values[3];
    part.x = values[4];
    part.y = values[5];
  } else {
    rotation = in_.Word();
    mirror = in_.Word();
    number = in_.Word();
    // Old-kind files store no variant word.
    part.variant = state_.FileKindWord == kFileKindOld ? 0 : in_.Word();
    part.x = in_.Word();
    part.y = in_.Word();
  }
  // Packs the rotation into bits 0-1, the mirror into bits 2-3, and the low 10 bits of the number
  // from kNumberShift up. A number above 1023 therefore loses its high bits before the range
  // check.
  part.attribute = static_cast<std::uint16_t>((rotation & 3) | ((mirror & 3) << 2) |
                                              ((number & 0x3FF) << PartRecord::kNumberShift));
  // A number outside the range ends the section as bad before any table is touched, because later
  // code indexes the parameter tables with n - 1.
  const int n = part.DesignatorNumber();
  // The number indexes the 700-record parameter tables.
  if (n < kMinDesignatorNumber || n > kMaxDesignatorNumber) return Section::kBad;

  // The count rises before the limit check. KeepPart takes it back down when it drops a generator.
  bool surplus_generator = false;
  if (kind == kKindGenerator) surplus_generator = ++generators_kept_ > kMaxGenerators;
  // A filter's name slot is cleared. A filter numbered above kMaxFilters has no slot here, and
  // KeepPart drops it.
  if (kind == kKindDigitalFilter && n <= kMaxFilters) model_.FilterNames[n - 1].fill(0);

  double old_value = 0.0;
  // Files up to 3.01 store the value as a double. It is turned into today's value text by kind and
  // also passed on to ReadPartParams.
  if (v_ > 3.01) {
    if (!ReadTextField(part.value_text)) return Section::kBad;
  } else {
    old_value = in_.Double();
    const int chosen = Truncated(old_value);
    if (kind == kKindGenerator) {
      static constexpr std::string_view kOldWaveforms[6] = {"pulse", "rmpu", "ext",
                                                            "cos",   "tria", "rmpd"};
      // Stored codes 11 to 16 choose the older waveforms in order; for example, 14 gives index 3,
      // "cos". Any other code, or a number no int holds, gives "sin". The text is the host's
      // source line for that table and the part's number, or empty when the host has no lines.
      const int index = chosen == INT32_MIN ? -1 : chosen - 11;
      const std::string_view word = index >= 0 && index < 6 ? kOldWaveforms[index] : "sin";
      const GeneratorLines* lines = host_.SourceLines();
      SetRecordText(part.value_text, lines ? lines->Line(FindGeneratorTable(word), n - 1) : "");
    } else if (kind == kKindLed) {
      // Codes 1, 2 and 3 give "Y", "G" and "B"; any other code gives "R".
      SetRecordText(part.value_text, chosen == 1   ? "Y"
                                     : chosen == 2 ? "G"
                                     : chosen == 3 ? "B"
                                                   : "R");
    } else {
      // Other kinds format the double as an SI value for their kind, and a switch also gets " 1"
      // appended.
      std::string value = FormatSiValue(old_value, kind, 0, true);
      if (kind == kKindSwitch) value += " 1";
      SetRecordText(part.value_text, value);
    }
  }

  // Files newer than 2.51 store a label that is read as in ReadTextField. Older files have none,
  // so every part starts with "{---}".
  if (v_ > 2.51) {
    const int length = in_.Word();
    if (length < 0 || length > kRecordTextSize) return Section::kBad;
    part.label_text.fill(0);
    in_.Bytes(part.label_text.data(), static_cast<std::size_t>(length));
    TerminateRecordText(part.label_text);
    // Bytes that hold no text (a zero first) are no label, as length 0 is:
    // the writer stores such a label with length 0, which reads as "{---}".
    if (RecordText(part.label_text).empty()) SetRecordText(part.label_text, "{---}");
  } else {
    SetRecordText(part.label_text, "{---}");
  }

  // The old double is passed on so that kinds which took their parameters from it before 3.01 can
  // derive them.
  if (ReadPartParams(part, old_value) == Section::kBad) return Section::kBad;

  // In files newer than 3.28, the length also covers the count word, which is why read starts at
  // 2. For example, length 6 fills nets 0 and 1, and unread slots keep kNetNoTerminal. A further
  // length-led block follows and is skipped.
  if (v_ > 3.28) {
    const int length = in_.Word();
    in_.Word();  // net count
    if (length < 0) return Section::kBad;
    int read = 2;
    for (int i = 0; i < kPartTerminalSlots && read + 2 <= length; ++i) {
      part.nets[i] = in_.Word();
      read += 2;
    }
    if (SkipBlock() == Section::kBad) return Section::kBad;
  } else {
    const int a = in_.Word();
    const int b = in_.Word();
    // In old-kind files, a part from resistor to coil with attribute bit 1 (the rotation's high
    // bit) set takes its first two net words in reverse order.
    const bool swapped = state_.FileKindWord == kFileKindOld && (part.attribute & 2) != 0 &&
                         kind >= kKindResistor && kind <= kKindCoil;
    part.nets[0] = swapped ? b : a;
    part.nets[1] = swapped ? a : b;
    part.nets[2] = in_.Word();
    part.nets[3] = in_.Word();
    const int w = in_.Word();
    if (w == kNetListMark) {
      for (int i = 4; i < kPartTerminalSlots; ++i) {
        const int net = in_.Word();
        if (net == kNetListEnd) break;
        part.nets[i] = net;
      }
    } else {
      part.nets[4] = w;
    }
  }

  // The result of KeepPart is not needed here: a dropped part still ends its section as kOk, so
  // reading goes on with the next section.
  KeepPart(part, surplus_generator);
  return Section::kOk;
}

// Decides whether a fully read part enters the model. The checks run in order: kinds never kept
// (delay, outside tables, and subtractor or divider to differentiator with a nonzero variant),
// filters over kMaxFilters, surplus generators, then the editor's limits. A dropped table part's
// number is kept in dropped_ under its kind.
bool CircuitFileReader::KeepPart(PartRecord& part, bool surplus_generator) {
  const int kind = part.kind;
  const int n = part.DesignatorNumber();
  bool drop = false;
  if (kind == kKindDelay || kind == kKindOutsideTables ||
      ((kind == kKindSubtractor || (kind >= kKindDivider && kind <= kKindDifferentiator)) &&
       part.variant != 0)) {
    drop = true;
  } else if (kind == kKindDigitalFilter && n > kMaxFilters) {
    drop = true;
  } else if (surplus_generator) {
    drop = true;
    Message(text::kTooManyGenerators);
  } else {
    // The editor's limits: 400 parts besides grounds, 200 grounds, and the
    // table's slots.
    const bool ground = kind == kKindGround;
    const bool full = model_.PartCount >= kPartSlots ||
                      (ground ? grounds_kept_ >= kMaxGrounds : others_kept_ >= kMaxParts);
    if (full) {
      drop = true;
      // The part warning is shown only while part_warning_ is unset, whereas the generator warning
      // comes for each surplus generator.
      if (!part_warning_) {
        part_warning_ = true;
        Message(text::kTooManyParts);
      }
    }
  }
  if (drop) {
    if (kind == kKindGenerator) --generators_kept_;
    if (IsTablePartKind(kind)) dropped_[kind - kFirstPartKind].push_back(n);
    return false;
  }
  // Kept parts fill Parts in file order. Grounds and other parts are counted apart, each against
  // its own limit.
  model_.Parts[model_.PartCount++] = part;
  if (kind == kKindGround) {
    ++grounds_kept_;
  } else {
    ++others_kept_;
  }
  return true;
}

// Reads or derives the kind's parameter record into the model table at the part's number minus
// one. The version v_ chooses between the stored record form, older field lists, and defaults,
// some of them derived from the old value d.
CircuitFileReader::Section CircuitFileReader::ReadPartParams(PartRecord& part, double d) {
  const int kind = part.kind;
  const int index = part.DesignatorNumber() - 1;
  // The op-amp needs a version above 2.99 for its record form, so at exactly 2.99 a diode reads
  // its record form while an op-amp takes the field list.
  const bool newer_records = v_ >= 2.99;
  // Records of files newer than 3.07 carry their length.
  auto read_form = [this](auto& bytes) {
    return ReadRecordForm(bytes.data(), bytes.size(), bytes.size());
  };

  switch (kind) {
    case kKindOpAmp:
    case kKindOpAmpSupply: {
      FixOpAmpLabel(part);
      OpAmpParamRecord& rec = model_.OpAmpParams[index];
      if (v_ > 2.99) {
        auto bytes = ToBytes(OpAmpParamRecord{});
        if (!read_form(bytes)) return Section::kBad;
        rec = FromBytes<OpAmpParamRecord>(bytes);
      } else if (kind == kKindOpAmpSupply && v_ > 2.51) {
        // The gain came from the value text and there was no third pole.
        rec = NewOpAmpParams();
        ReadFields(in_, rec, OpAmpParam::VOS, OpAmpParam::F2);
        rec.word = 0;
        rec[OpAmpParam::F3] = -1.0;
      } else {
        rec = NewOpAmpParams();
        rec.word = 0;
        for (auto f : {OpAmpParam::VOS, OpAmpParam::IOS, OpAmpParam::IB, OpAmpParam::ROUT}) {
          rec[f] = 0.0;
        }
        for (auto f :
             {OpAmpParam::RIN, OpAmpParam::SR, OpAmpParam::BW, OpAmpParam::F2, OpAmpParam::F3}) {
          rec[f] = -1.0;
        }
        rec[OpAmpParam::HEAD_POS] = 1.0;
        rec[OpAmpParam::HEAD_NEG] = 1.0;
      }
      // The gain always comes from the value text, whichever form the record had. When that text
      // parses to 0, the gain becomes 10000 and the text "10k".
      const double gain = ParseSiValue(RecordText(part.value_text));
      if (gain != 0.0) {
        rec[OpAmpParam::GAIN] = gain;
      } else {
        rec[OpAmpParam::GAIN] = 10000.0;
        SetRecordText(part.value_text, "10k");
      }
      return Section::kOk;
    }
    case kKindDiode:
    case kKindZener:
    case kKindLed: {
      DiodeParamRecord& rec = model_.DiodeParams[index];
      if (newer_records) {
        auto bytes = ToBytes(DiodeParamRecord{});
        if (!read_form(bytes)) return Section::kBad;
        rec = FromBytes<DiodeParamRecord>(bytes);
        return Section::kOk;
      }
      rec = NewDiodeParams(kind);
      // Diode and zener records get word 0 and 1. The LED's word is set from its colour code
      // below.
      if (kind != kKindLed) rec.word = kind == kKindZener ? 1 : 0;
      if (v_ > 2.51) {
        // The doubles without the word.
        ReadFields(in_, rec, DiodeParam::IS, DiodeParam::IBV);
      } else {
        // The LED keeps its own emission coefficient (set by colour below).
        if (kind != kKindLed) rec[DiodeParam::N] = 1.0;
        rec[DiodeParam::RS] = 0.0;
        rec[DiodeParam::CJO] = 0.0;
        rec[DiodeParam::VJ] = 1.0;
        rec[DiodeParam::M] = 0.5;
        rec[DiodeParam::FC] = 0.5;
        rec[DiodeParam::TT] = 0.0;
        rec[DiodeParam::IBV] = 1e-10;
        double& is = rec[DiodeParam::IS];
        double& bv = rec[DiodeParam::BV];
        // Before 2.52 the old value d chose IS and BV in bands. For example, d = 0.5 gives IS =
        // 0.5 * 100 * 1e-15 = 5e-14, and because 0.1 < d < 1 it takes the middle-low breakdown
        // value.
        if (kind == kKindDiode) {
          if (d > 10) {
            is = 1e-12;
            bv = 499.5210623;
          } else if (d > 0.01) {
            is = d * 100 * 1e-15;
            bv = d >= 1 ? 199.5210623 : d > 0.1 ? 99.5210623 : 49.5210623;
          } else {
            is = 1e-15;
            bv = 29.5210623;
          }
        } else if (kind == kKindZener) {
          is = 1e-14;
          // BV is derived from d: above t = 200 it is a plain offset from d, otherwise it goes
          // through the exponential form. std::exp is therefore only called with t up to 200.
          const double t = d * 38.4615384615384599;
          bv = t > 200 ? d - 0.47893769924 : -0.026 * std::log(0.01 / ((std::exp(t) - 1) * 1e-10));
        } else {
          is = 1e-14;
          bv = 29.5210623;
        }
      }
      if (kind == kKindLed) {
        // The colour comes from the same double: codes 1 to 3 stay, and anything else becomes 0.
        // Files up to 2.5 also take N from the emission table at that code.
        const int colour = Truncated(d);
        const int code = colour >= 1 && colour <= 3 ? colour : 0;
        rec.word = code;
        if (v_ <= 2.5) {
          static constexpr double kEmission[4] = {2.5846, 2.6616, 2.7385, 2.8154};
          rec[DiodeParam::N] = kEmission[code];
        }
      }
      return Section::kOk;
    }
    case kKindNpn:
    case kKindPnp: {
      TransistorParamRecord& rec = model_.TransistorParams[index];
      if (newer_records) {
        auto bytes = ToBytes(TransistorParamRecord{});
        if (!read_form(bytes)) return Section::kBad;
        rec = FromBytes<TransistorParamRecord>(bytes);
      } else if (v_ > 2.51) {
        // No beta roll-off yet.
        rec = NewTransistorParams(kind);
        // Between 2.51 and 2.99 the word is stored as 32 bits, then IS, then BF through TR. KNEE
        // and ROLLOFF have no stored value and are zeroed.
        rec.word = static_cast<std::int32_t>(in_.U32());
        ReadFields(in_, rec, TransistorParam::IS, TransistorParam::IS);
        ReadFields(in_, rec, TransistorParam::BF, TransistorParam::TR);
        rec[TransistorParam::KNEE] = 0.0;
        rec[TransistorParam::ROLLOFF] = 0.0;
      } else {
        using F = TransistorParam;
        rec = NewTransistorParams(kind);
        rec.word = kind == kKindNpn ? 1 : -1;
        for (int i = rec.IndexOf(F::KNEE); i <= rec.IndexOf(F::TR); ++i) rec.values[i] = 0.0;
        rec[F::IS] = 1e-14;
        rec[F::NF] = 1.0;
        rec[F::VAF] = 50.0;
        rec[F::NR] = 1.0;
        rec[F::VAR] = 50.0;
        rec[F::VJE] = 0.75;
        rec[F::VJC] = 0.75;
        rec[F::MJE] = 0.33;
        rec[F::MJC] = 0.33;
        rec[F::FC] = 0.5;
        // Only BF comes from the old value; for example, d = 100 gives BF 100.
        rec[F::BF] = d;
        rec[F::BR] = 15.0;
      }
      return Section::kOk;
    }
    case kKindNJfet:
    case kKindPJfet: {
      JfetParamRecord& rec = model_.JfetParams[index];
      if (newer_records) {
        auto bytes = ToBytes(JfetParamRecord{});
        if (!read_form(bytes)) return Section::kBad;
        rec = FromBytes<JfetParamRecord>(bytes);
        return Section::kOk;
      }
      if (v_ > 2.51) {
        // No emission coefficient and transit time of the gate diodes yet.
        rec = NewJfetParams(kind);
        rec.word = static_cast<std::int32_t>(in_.U32());
        ReadFields(in_, rec, JfetParam::BETA, JfetParam::IS);
        ReadFields(in_, rec, JfetParam::RD, JfetParam::FC);
        rec[JfetParam::TT] = 0.0;
        rec[JfetParam::N] = 1.0;
      } else {
        using F = JfetParam;
        rec = NewJfetParams(kind);
        rec.word = kind == kKindNJfet ? 1 : -1;
        rec[F::IS] = 1e-14;
        rec[F::N] = 1.0;
        for (auto f : {F::RD, F::RS, F::CGD, F::CGS}) rec[f] = 0.0;
        rec[F::VJ] = 1.0;
        rec[F::M] = 0.5;
        rec[F::FC] = 0.5;
        rec[F::TT] = 0.0;
        rec[F::VTO] = in_.Double();
        rec[F::BETA] = in_.Double();
        rec[F::LAMBDA] = in_.Double();
      }
      // Only the older forms reach this line. VTO is multiplied by the word, so in a P-channel
      // part from before 2.52 the word is -1 and a stored 2.0 becomes -2.0.
      rec[JfetParam::VTO] = rec.word * rec[JfetParam::VTO];
      return Section::kOk;
    }
    case kKindNMos:
    case kKindPMos:
    case kKindNMosBackGate:
    case kKindPMosBackGate: {
      MosfetParamRecord& rec = model_.MosfetParams[index];
      if (newer_records) {
        auto bytes = ToBytes(MosfetParamRecord{});
        if (!read_form(bytes)) return Section::kBad;
        rec = FromBytes<MosfetParamRecord>(bytes);
        return Section::kOk;
      }
      if (v_ > 2.51) {
        // No emission coefficient and transit time of the bulk diodes yet.
        rec = NewMosfetParams(kind);
        rec.word = static_cast<std::int32_t>(in_.U32());
        ReadFields(in_, rec, MosfetParam::BETA, MosfetParam::IS);
        ReadFields(in_, rec, MosfetParam::RB, MosfetParam::FC);
        rec[MosfetParam::TT] = 0.0;
        rec[MosfetParam::N] = 1.0;
      } else {
        using F = MosfetParam;
        rec = NewMosfetParams(kind);
        rec.word = (kind == kKindNMos || kind == kKindNMosBackGate) ? 1 : -1;
        for (auto f : {F::RD, F::RG, F::RS, F::CGD, F::CGS, F::CGB}) rec[f] = 0.0;
        rec[F::IS] = 1e-13;
        rec[F::N] = 1.0;
        rec[F::RB] = 0.0;
        rec[F::CDS] = 0.0;
        rec[F::VJ] = 1.0;
        rec[F::M] = 0.5;
        rec[F::FC] = 0.5;
        rec[F::TT] = 0.0;
        rec[F::VTO] = in_.Double();
        rec[F::BETA] = in_.Double();
        rec[F::LAMBDA] = in_.Double();
      }
      // As for the JFET: the older forms only, with VTO scaled by the word's sign.
      rec[MosfetParam::VTO] = rec.word * rec[MosfetParam::VTO];
      return Section::kOk;
    }
    case kKindExOr:
    case kKindAnd:
    case kKindOr:
    case kKindNot:
    case kKindFlipFlop: {
      LogicParamRecord& rec = model_.LogicParams[index];
      rec = NewLogicParams();
      // From 3.48 a record form is read over the defaults. Between 3.38 and 3.48 a block is stored
      // but skipped, leaving the defaults, and older files store no record.
      if (v_ >= 3.48) {
        auto bytes = ToBytes(rec);
        if (!read_form(bytes)) return Section::kBad;
        rec = FromBytes<LogicParamRecord>(bytes);
      } else if (v_ > 3.38) {
        return SkipBlock();
      }
      return Section::kOk;
    }
    // In files between 2.9 and 3.0, codes 67 and 68 become the flip-flop with variant 1 or 3 and
    // default logic parameters. Because part is changed in place, KeepPart sees the new kind.
    // Other versions leave the code as read.
    case 67:
    case 68:
      if (v_ > 3.38) return SkipBlock();
      if (v_ > 2.9 && v_ < 3.0) {
        // Older codes of the flip-flop and the latch.
        part.variant = kind == 67 ? 1 : 3;
        part.kind = kKindFlipFlop;
        model_.LogicParams[index] = NewLogicParams();
      }
      return Section::kOk;
    case kKindTransformer:
    case kKindTransformerPrimaryTap:
    case kKindTransformerBothTaps: {
      TransformerParamRecord& rec = model_.TransformerParams[index];
      if (newer_records) {
        auto bytes = ToBytes(TransformerParamRecord{});
        // Records up to 3.07 end before the winding resistances.
        const std::size_t old_size = TransformerParamRecord::OffsetOf(TransformerParam::R_PRIMARY1);
        if (!ReadRecordForm(bytes.data(), bytes.size(), old_size)) return Section::kBad;
        rec = FromBytes<TransformerParamRecord>(bytes);
      } else {
        // The windings' resistances were not stored yet: they take the
        // values of a new part.
        rec = NewTransformerParams(kind);
        // Before 2.99 the doubles up to the first resistance are read in order, and the
        // resistances keep the values of a new part.
        const int resistances = rec.IndexOf(TransformerParam::R_PRIMARY1);
        for (int i = 0; i < resistances; ++i) rec.values[i] = in_.Double();
        rec.word = 0;
      }
      return Section::kOk;
    }
    case kKindVariableResistor:
      // From 3.11 nothing is added here, and a block is skipped after 3.38. Before 3.11 a wiper
      // word follows and is appended to the value text; for example, "10k" with wiper 50 gives
      // "10k 50".
      if (v_ >= 3.11) return v_ > 3.38 ? SkipBlock() : Section::kOk;
      {
        const int wiper = in_.Word();
        SetRecordText(part.value_text,
                      std::string(RecordText(part.value_text)) + " " + std::to_string(wiper));
      }
      return Section::kOk;
    case kKindAdder:
    case kKindMultiplier:
      // Any stored block is skipped, then the variant and the value are always reset to 0 and "1",
      // whatever the file held.
      if (v_ > 3.38 && SkipBlock() == Section::kBad) return Section::kBad;
      part.variant = 0;
      SetRecordText(part.value_text, "1");
      return Section::kOk;
    // Kinds without a parameter record skip their block in files newer than 3.38 and read nothing
    // before that.
    default:
      return v_ > 3.38 ? SkipBlock() : Section::kOk;
  }
}

}  // namespace zb
