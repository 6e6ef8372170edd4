/*
 * Checks the byte images that part, wire, junction, probe, parameter and filter-coefficient
 * records write through ByteWriter and read through ByteReader. Each test builds a record, writes
 * it, checks little-endian fields at fixed offsets with the byte_image helpers, and reads the
 * image back for equality. PartRecord reads also refuse kinds and designator numbers that could
 * not index the tables, and part and parameter reads refuse short images. RecordText and
 * SetRecordText are checked for ending fixed text fields without splitting a two-byte character.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "byte_image.h"
#include "model/filter_coef_record.h"
#include "model/junction_record.h"
#include "model/part_param_defaults.h"
#include "model/part_record.h"
#include "model/probe_slot.h"
#include "model/record_text.h"
#include "model/wire_record.h"

namespace zb {
namespace {

using test::CText;
using test::LeF64;
using test::LeI32;
using test::LeU16;

template <class Record>
std::vector<std::uint8_t> Image(const Record& r) {
  ByteWriter w;
  r.Write(w);
  return w.out();
}

// Fails the test if Read refuses or leaves bytes unread.
template <class Record>
Record ReadBack(const std::vector<std::uint8_t>& bytes) {
  ByteReader in(bytes);
  Record r;
  EXPECT_TRUE(Record::Read(in, r));
  EXPECT_TRUE(in.AtEnd());
  return r;
}

// Covers a negative variant and y, the highest accepted number 700, mixed net values and a tab
// inside the label.
PartRecord SamplePart() {
  PartRecord p;
  p.kind = kKindNpn;
  p.SetRotation(3);
  p.attribute |= PartRecord::kMirrorBit | 0xC000;  // reserved bits kept as stored
  p.SetDesignatorNumber(700);
  p.variant = -7;
  p.x = 10190;
  p.y = -20;
  p.nets = {0, 5, 29999, -1, -2, -2, -2, -2, -2, -2};
  SetRecordText(p.value_text, "180");
  SetRecordText(p.label_text, "{---}\t2SC1815");
  return p;
}

TEST(PartRecord, ImageHasTheStoredLayoutAndReadsBack) {
  const PartRecord p = SamplePart();
  const auto b = Image(p);
  // 4 kind + 2 attribute + 4 variant + 4 + 4 position = 18, then 40 bytes of ten nets reach 58,
  // and two 80-byte texts give 138 and 218.
  ASSERT_EQ(b.size(), 218u);
  EXPECT_EQ(LeI32(b, 0), 36);
  // 3 quarter turns, mirror, number 700 in bits 4-13, bits 14-15 set.
  EXPECT_EQ(LeU16(b, 4), 0xC000 | (700 << 4) | 0x4 | 0x3);
  EXPECT_EQ(LeI32(b, 6), -7);
  EXPECT_EQ(LeI32(b, 10), 10190);
  EXPECT_EQ(LeI32(b, 14), -20);
  const std::int32_t nets[10] = {0, 5, 29999, -1, -2, -2, -2, -2, -2, -2};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(LeI32(b, 18 + 4 * i), nets[i]) << "net slot " << i;
  EXPECT_EQ(CText(b, 58), "180");
  EXPECT_EQ(CText(b, 138), "{---}\t2SC1815");
  EXPECT_EQ(ReadBack<PartRecord>(b), p);
}

TEST(PartRecord, DesignatorNumberUsesOnlyItsField) {
  PartRecord p;
  // 0xC00F sets every bit outside the number field.
  p.attribute = 0xC00F;
  p.SetDesignatorNumber(1023);
  EXPECT_EQ(p.DesignatorNumber(), 1023);
  // 1023 << 4 = 0x3FF0, which together with 0xC00F fills all 16 bits.
  EXPECT_EQ(p.attribute, 0xFFFF);
  p.SetDesignatorNumber(1024);  // does not fit: the field becomes 0
  EXPECT_EQ(p.DesignatorNumber(), 0);
  EXPECT_EQ(p.attribute, 0xC00F);
}

// Kinds and numbers from outside input: only kinds 30..99 with numbers 1..700
// may enter the tables; a refused part leaves the target untouched and its
// bytes are passed over.
TEST(PartRecord, ReadRefusesPartsThatCannotIndexTheTables) {
  struct Case {
    PartKind kind;
    int number;
    bool accepted;
  } cases[] = {
      {30, 1, true},  {99, 700, true}, {31, 0, false},  {31, 701, false}, {31, 1023, false},
      {29, 5, false}, {100, 1, false}, {400, 1, false}, {-1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " number " << c.number);
    PartRecord p = SamplePart();
    p.kind = c.kind;
    p.SetDesignatorNumber(c.number);
    auto b = Image(p);
    // An extra byte shows that Read stops at 218 whether it accepts or refuses.
    b.push_back(0xAB);
    ByteReader in(b);
    PartRecord target;
    target.x = 1234;
    EXPECT_EQ(PartRecord::Read(in, target), c.accepted);
    EXPECT_EQ(in.position(), 218u);
    if (c.accepted) {
      EXPECT_EQ(target, p);
    } else {
      EXPECT_EQ(target.x, 1234);
      EXPECT_EQ(target.kind, 0);
    }
  }
}

// One byte short: Read consumes nothing and leaves the target default.
TEST(PartRecord, ShortImageIsRefusedWithoutConsumingAnything) {
  auto b = Image(SamplePart());
  b.pop_back();
  ByteReader in(b);
  PartRecord target;
  EXPECT_FALSE(PartRecord::Read(in, target));
  EXPECT_EQ(in.position(), 0u);
  EXPECT_EQ(target, PartRecord{});
}

TEST(PartRecord, UnterminatedStoredTextsAreEndedInsideTheField) {
  auto b = Image(SamplePart());
  // 80 'A's fill the value field with no terminator, so the read keeps 79 and ends the text inside
  // the field.
  std::memset(&b[58], 'A', 80);
  // The label ends in a double-byte character cut after its lead byte.
  std::memset(&b[138], 'B', 80);
  b[138 + 78] = 0x82;
  b[138 + 79] = 0xA0;
  const PartRecord p = ReadBack<PartRecord>(b);
  EXPECT_EQ(RecordText(p.value_text), std::string(79, 'A'));
  // The lead byte at 78 loses its trail byte to the terminator, so it is dropped too, leaving 78
  // 'B's.
  EXPECT_EQ(RecordText(p.label_text), std::string(78, 'B'));
}

TEST(RecordText, CutsWithoutSplittingDoubleByteCharacters) {
  // A 5-byte field holds at most four characters plus the terminator.
  std::array<char, 5> field;
  field.fill('x');
  EXPECT_TRUE(SetRecordText(field, "ab"));
  EXPECT_EQ(RecordText(field), "ab");
  EXPECT_EQ(field[3], 0);  // the rest is cleared
  // "abc" + a two-byte character would need 5 bytes plus the NUL.
  EXPECT_FALSE(SetRecordText(field, "abc\x82\xA0"));
  // The refused text is still stored, cut before the two-byte character rather than splitting it.
  EXPECT_EQ(RecordText(field), "abc");
}

TEST(WireRecord, ImageAndEndOrder) {
  // NormalizeEnds puts the end with the smaller x first. The vertical case below puts the smaller
  // y first.
  WireRecord w{100, 50, 40, 50, -6, 0x00FF0003};
  w.NormalizeEnds();
  const auto b = Image(w);
  // Six 32-bit fields.
  ASSERT_EQ(b.size(), 24u);
  const std::int32_t expected[6] = {40, 50, 100, 50, -6, 0x00FF0003};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(LeI32(b, 4 * i), expected[i]) << "offset " << 4 * i;
  EXPECT_EQ(ReadBack<WireRecord>(b), w);
  EXPECT_TRUE(w.IsDrawnLine());

  WireRecord vertical{30, 90, 30, 10, 3, 0};
  vertical.NormalizeEnds();
  EXPECT_EQ(vertical, (WireRecord{30, 10, 30, 90, 3, 0}));
}

TEST(JunctionRecord, ImageReadsBack) {
  const JunctionRecord j{-5, 7100};
  const auto b = Image(j);
  ASSERT_EQ(b.size(), 8u);
  EXPECT_EQ(LeI32(b, 0), -5);
  EXPECT_EQ(LeI32(b, 4), 7100);
  EXPECT_EQ(ReadBack<JunctionRecord>(b), j);
}

TEST(ProbeSlot, NewSlotIsUnusedAndReadsBack) {
  ProbeSlot s;
  EXPECT_EQ(s.net, -10);
  s.x = 120;
  s.y = 340;
  SetRecordText(s.text, "17");
  const auto b = Image(s);
  // x, y and net take 12 bytes, and the 80-byte text brings the image to 92.
  ASSERT_EQ(b.size(), 92u);
  EXPECT_EQ(LeI32(b, 0), 120);
  EXPECT_EQ(LeI32(b, 4), 340);
  EXPECT_EQ(LeI32(b, 8), -10);
  EXPECT_EQ(CText(b, 12), "17");
  EXPECT_EQ(ReadBack<ProbeSlot>(b), s);
}

// A parameter record's image: the word at 0 and the given doubles at their
// offsets; every double not listed must be 0.
struct ParamCheck {
  const char* name;
  std::vector<std::uint8_t> image;
  std::size_t size;
  std::int32_t word;
  std::vector<std::pair<int, double>> doubles;
};

template <class Record>
ParamCheck Check(const char* name, const Record& r, std::size_t size, std::int32_t word,
                 std::vector<std::pair<int, double>> doubles) {
  // Every record must read back equal to itself before its image is checked.
  EXPECT_EQ(ReadBack<Record>(Image(r)), r) << name;
  return {name, Image(r), size, word, std::move(doubles)};
}

TEST(PartParamRecord, NewPartDefaultsSitAtTheirOffsets) {
  // After the 4-byte word at 0, doubles sit every 8 bytes from 4. For example, the op-amp's 100
  // bytes hold 12 doubles.
  const ParamCheck checks[] = {
      Check("op-amp", NewOpAmpParams(), 100, 0,
            {{4, 10000.0},
             {36, -1.0},
             {52, 1.0},
             {60, 1.0},
             {68, 3.0},
             {76, 100.0},
             {84, -1.0},
             {92, -1.0}}),
      Check("diode", NewDiodeParams(kKindDiode), 84, 0,
            {{4, 1e-14},
             {12, 1.0},
             {28, 3e-12},
             {36, 1.0},
             {44, 0.5},
             {52, 0.5},
             {68, 49.5210623},
             {76, 1e-10}}),
      Check("zener", NewDiodeParams(kKindZener), 84, 1,
            {{4, 1e-14},
             {12, 1.0},
             {28, 7e-12},
             {36, 1.0},
             {44, 0.5},
             {52, 0.5},
             {68, 4.2210623},
             {76, 1e-10}}),
      Check("led", NewDiodeParams(kKindLed), 84, 0,
            {{4, 1e-14},
             {12, 2.5846},
             {28, 1e-11},
             {36, 1.0},
             {44, 0.5},
             {52, 0.5},
             {68, 28.76213762},
             {76, 1e-10}}),
      Check("npn", NewTransistorParams(kKindNpn), 180, 1,
            {{4, 1e-14},
             {28, 180.0},
             {36, 1.0},
             {44, 150.0},
             {52, 4.0},
             {60, 1.0},
             {68, 30.0},
             {76, 30.0},
             {100, 5e-12},
             {108, 3e-12},
             {124, 0.75},
             {132, 0.75},
             {140, 0.33},
             {148, 0.33},
             {156, 0.5}}),
      Check("pnp", NewTransistorParams(kKindPnp), 180, -1,
            {{4, 1e-14},
             {28, 180.0},
             {36, 1.0},
             {44, 150.0},
             {52, 4.0},
             {60, 1.0},
             {68, 30.0},
             {76, 30.0},
             {100, 5e-12},
             {108, 3e-12},
             {124, 0.75},
             {132, 0.75},
             {140, 0.33},
             {148, 0.33},
             {156, 0.5}}),
      Check("n-jfet", NewJfetParams(kKindNJfet), 108, 1,
            {{4, 0.001},
             {12, -2.0},
             {20, 0.01},
             {28, 1e-14},
             {36, 1.0},
             {60, 2e-12},
             {68, 3e-12},
             {76, 1.0},
             {84, 0.5},
             {92, 0.5}}),
      Check("p-jfet", NewJfetParams(kKindPJfet), 108, -1,
            {{4, 0.001},
             {12, 2.0},
             {20, 0.01},
             {28, 1e-14},
             {36, 1.0},
             {60, 2e-12},
             {68, 3e-12},
             {76, 1.0},
             {84, 0.5},
             {92, 0.5}}),
      Check("n-mos back gate", NewMosfetParams(kKindNMosBackGate), 140, 1,
            {{4, 0.004},
             {12, 1.5},
             {20, 0.01},
             {52, 1.5e-12},
             {60, 1.5e-12},
             {68, 3e-12},
             {76, 1e-13},
             {84, 1.0},
             {100, 2e-12},
             {108, 1.0},
             {116, 0.5},
             {124, 0.5}}),
      Check("p-mos", NewMosfetParams(kKindPMos), 140, -1,
            {{4, 0.004},
             {12, -1.5},
             {20, 0.01},
             {52, 1.5e-12},
             {60, 1.5e-12},
             {68, 3e-12},
             {76, 1e-13},
             {84, 1.0},
             {100, 2e-12},
             {108, 1.0},
             {116, 0.5},
             {124, 0.5}}),
      Check("logic", NewLogicParams(), 44, 0, {{12, 5.0}, {20, 2.5}, {28, 100.0}, {36, 0.2}}),
      Check("transformer 90", NewTransformerParams(90), 116, 0,
            {{4, 1.0},
             {12, 1.0},
             {20, 1.0},
             {28, 1.0},
             {36, 1.0},
             {44, 1.0},
             {52, 10.0},
             {68, 10.0}}),
      Check("transformer 91", NewTransformerParams(91), 116, 0,
            {{4, 1.0},
             {12, 1.0},
             {20, 1.0},
             {28, 1.0},
             {36, 1.0},
             {44, 1.0},
             {52, 20.0},
             {60, 20.0},
             {68, 10.0}}),
      Check("transformer 92", NewTransformerParams(92), 116, 0,
            {{4, 1.0},
             {12, 1.0},
             {20, 1.0},
             {28, 1.0},
             {36, 1.0},
             {44, 1.0},
             {52, 20.0},
             {60, 20.0},
             {68, 20.0},
             {76, 20.0}}),
      Check("sample-and-hold", NewDelayParams(1), 44, 1,
            {{4, 32000.0}, {12, 1.0}, {20, 16.0}, {28, 1.0}, {36, 1.0}}),
  };
  for (const ParamCheck& c : checks) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.image.size(), c.size);
    EXPECT_EQ(LeI32(c.image, 0), c.word);
    // Walks every double slot, so an unlisted nonzero value also fails.
    for (std::size_t off = 4; off < c.size; off += 8) {
      double expected = 0.0;
      for (const auto& [o, v] : c.doubles) {
        if (static_cast<std::size_t>(o) == off) expected = v;
      }
      EXPECT_EQ(LeF64(c.image, off), expected) << "offset " << off;
    }
  }
}

// Each family's record size must equal the size reported for that family by ParamRecordSize.
TEST(PartParamRecord, SizesMatchTheKindsFamilies) {
  EXPECT_EQ(OpAmpParamRecord::kByteSize, ParamRecordSize(ParamFamilyOf(30)));
  EXPECT_EQ(DiodeParamRecord::kByteSize, ParamRecordSize(ParamFamilyOf(43)));
  EXPECT_EQ(TransistorParamRecord::kByteSize, ParamRecordSize(ParamFamilyOf(37)));
  EXPECT_EQ(JfetParamRecord::kByteSize, ParamRecordSize(ParamFamilyOf(50)));
  EXPECT_EQ(MosfetParamRecord::kByteSize, ParamRecordSize(ParamFamilyOf(54)));
  EXPECT_EQ(LogicParamRecord::kByteSize, ParamRecordSize(ParamFamilyOf(66)));
  EXPECT_EQ(TransformerParamRecord::kByteSize, ParamRecordSize(ParamFamilyOf(92)));
  EXPECT_EQ(DelayParamRecord::kByteSize, ParamRecordSize(ParamFamilyOf(63)));
}

TEST(PartParamRecord, ShortImageIsRefused) {
  auto b = Image(NewOpAmpParams());
  // 99 of the 100 op-amp bytes are refused, and the record stays default.
  b.resize(99);
  ByteReader in(b);
  OpAmpParamRecord r;
  EXPECT_FALSE(OpAmpParamRecord::Read(in, r));
  EXPECT_EQ(r, OpAmpParamRecord{});
}

TEST(FilterCoefRecord, NewFilterImageAndRoundTrip) {
  FilterCoefRecord f = FilterCoefRecord::NewFilter();
  ASSERT_EQ(f.real.size(), 4098u);
  EXPECT_EQ(f.real.front(), 1.0);
  EXPECT_EQ(f.imag.back(), 0.0);
  f.coefficients.assign(3, 0.5);  // a design dialog's working copy
  const auto b = Image(f);
  // Layout: 4-byte point count, doubles at 4 and 12, one byte at 20, pointer slots at 21 and 25,
  // tap count at 29, a double at 33, then 32-bit words at 41, 45, 49 and 53.
  ASSERT_EQ(b.size(), 57u);
  EXPECT_EQ(LeI32(b, 0), 4098);  // point count
  EXPECT_EQ(LeF64(b, 4), 0.1);
  EXPECT_EQ(LeF64(b, 12), 1e6);
  EXPECT_EQ(b[20], 1);
  EXPECT_EQ(LeI32(b, 21), 0);  // array slots: no pointer is stored
  EXPECT_EQ(LeI32(b, 25), 0);
  EXPECT_EQ(LeI32(b, 29), 256);  // tap count
  EXPECT_EQ(LeF64(b, 33), 20000.0);
  EXPECT_EQ(LeI32(b, 41), 1);
  EXPECT_EQ(LeI32(b, 45), 1);
  EXPECT_EQ(LeI32(b, 49), 0);
  EXPECT_EQ(LeI32(b, 53), 0);

  auto stored = b;
  // Arbitrary bytes in the pointer slots are ignored on reading, and the arrays come back empty.
  stored[21] = stored[25] = stored[49] = 0x5A;  // stale pointer slots are ignored
  stored[53] = 7;
  const FilterCoefRecord r = ReadBack<FilterCoefRecord>(stored);
  EXPECT_TRUE(r.real.empty() && r.imag.empty() && r.coefficients.empty());
  EXPECT_EQ(r.point_count, 4098);
  EXPECT_EQ(r.tap_count, 256);
  EXPECT_EQ(r.sampling_frequency, 20000.0);
  EXPECT_EQ(r.design_mode, 1);
  EXPECT_EQ(r.reserved, 7);
  // Without its arrays the record writes the same image again, with the
  // stored word at 53 and the pointer slots cleared.
  auto again = b;
  again[53] = 7;
  EXPECT_EQ(Image(r), again);
}

TEST(FilterCoefRecord, FreeArraysEmptiesTheSet) {
  FilterCoefRecord f = FilterCoefRecord::NewFilter(16, 1.0, 100.0);
  // InUse holds while the arrays exist. FreeArrays empties them but keeps point_count.
  EXPECT_TRUE(f.InUse());
  f.FreeArrays();
  EXPECT_FALSE(f.InUse());
  EXPECT_TRUE(f.real.empty() && f.imag.empty());
  EXPECT_EQ(f.point_count, 16);
}

}  // namespace
}  // namespace zb
