// Part sections: the conversions of older versions, the limits, and the
// refusal of sections that do not fit the tables.
#include <gtest/gtest.h>

#include <cmath>

#include "circuit_file_fixture.h"
#include "model/circuit_file_reader.h"
#include "model/record_text.h"

namespace zb {
namespace {

using test::CircuitFileBuilder;
using test::ReaderRig;

// Box text expected when the 401st non-ground part is refused. Boxes() must hold exactly this text
// and nothing else.
constexpr const char* kPartsBox = "回路ﾌｧｲﾙに部品点数が多すぎます！\n部品の読み込みを中止します。";
// Box text expected once when a generator past the allowed count is dropped. The other dropped
// parts in the same file add no box of their own.
constexpr const char* kGeneratorBox =
    "ｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀの読み込み台数が規定を越えています！\nこのｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀの読み込みを中止します。";
// Box text for refused data. Every malformed case below must end with this single box.
constexpr const char* kUnknown = "回路ﾌｧｲﾙに未知のﾃﾞｰﾀがあります！\nﾌｧｲﾙの読み込みを中止します。";

// A part of a version 2.4 to 3.01 file: placement words, the stored value,
// (label), the parameter bytes the caller adds, then the old net words.
CircuitFileBuilder& OldPart(CircuitFileBuilder& f, int kind, int number, double value,
                            bool with_label_word = false) {
  // Six placement words with the designator number third, then the stored value as a double. The
  // optional zero word is what the 2.6, 2.95 and 3.00 cases read as a label length of 0, giving
  // the "{---}" label.
  f.Tag(kind).Words({0, 0, number, 0, 100, 100}).Double(value);
  if (with_label_word) f.Word(0);
  return f;
}
// Five net words: terminal 0 gets net 1, terminal 1 gets net 2, and the rest get -2. Net slots
// past the fifth word also read as -2, which the nets[5] check relies on.
CircuitFileBuilder& OldNets(CircuitFileBuilder& f) { return f.Words({1, 2, -2, -2, -2}); }

CircuitFileBuilder::Part NewPart(int kind, int number, const std::string& value = "1") {
  CircuitFileBuilder::Part p;
  p.kind = kind;
  p.number = number;
  p.value = value;
  // x is 10 times the number, so parts of one kind never share a place. For example, NewPart(31,
  // 4) lands at x 40.
  p.x = 10 * number;
  return p;
}

TEST(CircuitFilePartsTest, ConversionsOfOlderVersions) {
  {
    // 2.4 resistor: value from the stored number, label "{---}".
    ReaderRig rig;
    auto f = CircuitFileBuilder("2.4");
    // The stored double 4700.0 becomes the value text "4.7k". No label word is stored in a 2.4
    // part, so the label falls back to "{---}".
    OldNets(OldPart(f, 31, 1, 4700.0));
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    ASSERT_EQ(rig.model.PartCount, 1);
    EXPECT_EQ(RecordText(rig.model.Parts[0].value_text), "4.7k");
    EXPECT_EQ(RecordText(rig.model.Parts[0].label_text), "{---}");
    EXPECT_EQ(rig.model.Parts[0].nets[1], 2);
    // Only five net words are stored, yet slot 5 still reads -2.
    EXPECT_EQ(rig.model.Parts[0].nets[5], -2);
  }
  {
    // 2.6 part with a label length 0.
    ReaderRig rig;
    auto f = CircuitFileBuilder("2.6");
    OldNets(OldPart(f, 32, 2, 1e-6, true));
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    EXPECT_EQ(RecordText(rig.model.Parts[0].label_text), "{---}");
  }
  {
    // 2.4 LED stored as 2: green.
    ReaderRig rig;
    auto f = CircuitFileBuilder("2.4");
    OldNets(OldPart(f, 43, 3, 2.0));
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    EXPECT_EQ(RecordText(rig.model.Parts[0].value_text), "G");
    // Parameter records are indexed by designator number minus one, so LED 3 is DiodeParams[2].
    // Its word keeps the stored 2.
    const DiodeParamRecord& led = rig.model.DiodeParams[2];
    EXPECT_EQ(led.word, 2);
    EXPECT_DOUBLE_EQ(led[DiodeParam::N], 2.7385);
    EXPECT_DOUBLE_EQ(led[DiodeParam::BV], 29.5210623);
  }
  {
    // 2.4 NPN transistor stored as 120.
    ReaderRig rig;
    auto f = CircuitFileBuilder("2.4");
    OldNets(OldPart(f, 36, 1, 120.0));
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    // NPN number 1 lands in record 0. Only BF comes from the stored 120; BR, VJE and CJE hold the
    // values the conversion sets for every such part.
    const TransistorParamRecord& t = rig.model.TransistorParams[0];
    EXPECT_EQ(t.word, 1);
    EXPECT_DOUBLE_EQ(t[TransistorParam::BF], 120.0);
    EXPECT_DOUBLE_EQ(t[TransistorParam::BR], 15.0);
    EXPECT_DOUBLE_EQ(t[TransistorParam::VJE], 0.75);
    EXPECT_DOUBLE_EQ(t[TransistorParam::CJE], 0.0);
  }
  {
    // 2.4 diode of 5: IS = 5e-13, breakdown 199.52...
    ReaderRig rig;
    auto f = CircuitFileBuilder("2.4");
    OldNets(OldPart(f, 34, 1, 5.0));
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    // The stored 5 gives IS = 5 × 100 × 1e-15 = 5e-13.
    EXPECT_DOUBLE_EQ(rig.model.DiodeParams[0][DiodeParam::IS], 5.0 * 100 * 1e-15);
    EXPECT_DOUBLE_EQ(rig.model.DiodeParams[0][DiodeParam::BV], 199.5210623);
  }
  {
    // 2.6 P-channel JFET with a 92-byte record whose offset 12 is 2.0.
    ReaderRig rig;
    auto f = CircuitFileBuilder("2.6");
    OldPart(f, 50, 1, 0.0, true);
    // ParamImage puts a 4-byte lead before the doubles, so doubles[i] sits at offset 4 + 8i.
    // Eleven doubles make 4 + 88 = 92 bytes, the record size this case names.
    std::vector<double> doubles(11, 0.0);
    doubles[0] = 5e-4;  // offset 4
    doubles[1] = 2.0;   // offset 12
    doubles[4] = 7.0;   // offset 36 moves to 44
    f.Raw(test::ParamImage(-1, doubles));
    OldNets(f);
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    const JfetParamRecord& j = rig.model.JfetParams[0];
    // A P-channel part turns the 2.0 at offset 12 into VTO -2.0. BETA takes the 5e-4 at offset 4,
    // and N gets 1.0 although its slot held 0.
    EXPECT_DOUBLE_EQ(j[JfetParam::VTO], -2.0);
    EXPECT_DOUBLE_EQ(j[JfetParam::N], 1.0);
    EXPECT_DOUBLE_EQ(j[JfetParam::RD], 7.0);
    EXPECT_DOUBLE_EQ(j[JfetParam::BETA], 5e-4);
    EXPECT_DOUBLE_EQ(j[JfetParam::TT], 0.0);
  }
  {
    // 3.00 generator numbered past the source-line slots: it has no line to
    // take, so its value text stays empty.
    ReaderRig rig;
    auto f = CircuitFileBuilder("3.00");
    // Number 17 has no source-line slot. The part is still kept, only without value text.
    OldNets(OldPart(f, 41, 17, 0.0, true));
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    ASSERT_EQ(rig.model.PartCount, 1);
    EXPECT_EQ(RecordText(rig.model.Parts[0].value_text), "");
  }
  {
    // 2.95 kind 67 is a flip-flop of variant 1.
    ReaderRig rig;
    auto f = CircuitFileBuilder("2.95");
    OldNets(OldPart(f, 67, 4, 0.0, true));
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    // Old kind 67 is read as kind 66 with variant 1. Its logic record, index 3 for number 4, gets
    // VMAX 5.0.
    EXPECT_EQ(rig.model.Parts[0].kind, 66);
    EXPECT_EQ(rig.model.Parts[0].variant, 1);
    EXPECT_DOUBLE_EQ(rig.model.LogicParams[3][LogicParam::VMAX], 5.0);
  }
  {
    // Old nets of kind 2330: terminals 1 and 2 of a flipped resistor swap,
    // and a long list is ended by its end word.
    ReaderRig rig;
    // The second argument 200 is the analysis interval and the third is the file kind 2330, which
    // selects the old net form below.
    auto f = CircuitFileBuilder("2.4", 200, 2330);
    // Here the placement takes five words, not six; the designator number is the third word and x
    // the fourth, which the p.x check confirms.
    f.Tag(31).Words({2, 0, 1, 100, 100}).Double(1000.0);
    // Tracing the words: 5 and 6 swap into nets[1] and nets[0], and 7 and 8 fill nets[2] and
    // nets[3]. The word 17224 takes no slot, so 9 and 10 land in nets[4] and nets[5]. The word
    // 17225 ends the list, and nets[6] stays -2.
    f.Words({5, 6, 7, 8, 17224, 9, 10, 17225});
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    const PartRecord& p = rig.model.Parts[0];
    EXPECT_EQ(p.nets[0], 6);
    EXPECT_EQ(p.nets[1], 5);
    EXPECT_EQ(p.nets[4], 9);
    EXPECT_EQ(p.nets[5], 10);
    EXPECT_EQ(p.nets[6], -2);
    EXPECT_EQ(p.x, 100);
  }
}

// A value text of "0" is replaced by a gain of 10000 written back as "10k". "50k" is kept as text
// and gives 50000.
TEST(CircuitFilePartsTest, OpAmpGainFollowsItsValueText) {
  for (const char* value : {"0", "50k"}) {
    SCOPED_TRACE(value);
    ReaderRig rig;
    auto part = NewPart(30, 1, value);
    // A label beginning with a tab is kept behind the "{---}" prefix, as the check at the end
    // shows.
    part.label = "\tA";
    // A twelve-double image of zeros: the GAIN checked below matches the value text, not this
    // block.
    part.block = test::ParamImage(0, std::vector<double>(12, 0.0));
    auto f = CircuitFileBuilder();
    f.PartSection(part);
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    const bool zero = std::string(value) == "0";
    EXPECT_DOUBLE_EQ(rig.model.OpAmpParams[0][OpAmpParam::GAIN], zero ? 10000.0 : 50000.0);
    EXPECT_EQ(RecordText(rig.model.Parts[0].value_text), zero ? "10k" : "50k");
    EXPECT_EQ(RecordText(rig.model.Parts[0].label_text), "{---}\tA");
  }
}

TEST(CircuitFilePartsTest, PartsThatMayNotStayAreDroppedAndTheirNumbersFreed) {
  ReaderRig rig;
  // Thirty-four rows, each with next-new 12, so numbers 1 to 11 of every kind count as handed out
  // until the reader gives some back.
  std::vector<CircuitFileBuilder::Row> rows(34, CircuitFileBuilder::Row{0, 12, {}});
  auto f = CircuitFileBuilder();
  f.Numbering(rows);
  // Nine generators numbered 1 to 9. Eight stay and the ninth is dropped with the generator box.
  for (int g = 1; g <= 9; ++g) f.PartSection(NewPart(41, g, "sin 0 0 1k 1 0 0 0"));
  auto hold = NewPart(63, 2, "1m");
  hold.variant = 1;
  // This hold part, the divider below and the kind-44 part with empty value text are also dropped,
  // with no box of their own.
  f.PartSection(hold);
  auto divider = NewPart(59, 3);
  divider.variant = 1;
  f.PartSection(divider).PartSection(NewPart(44, 6, ""));
  ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
  // The eight kept parts are exactly the eight generators.
  EXPECT_EQ(rig.model.PartCount, 8);
  EXPECT_EQ(rig.model.GeneratorCount, 8);
  EXPECT_EQ(rig.Boxes(), std::vector<std::string>{kGeneratorBox});
  // Each dropped part's number is freed, even though every row had marked it handed out.
  EXPECT_FALSE(rig.model.PartsNum.IsStockNum(41, 9));
  EXPECT_FALSE(rig.model.PartsNum.IsStockNum(63, 2));
  EXPECT_FALSE(rig.model.PartsNum.IsStockNum(59, 3));
  EXPECT_FALSE(rig.model.PartsNum.IsStockNum(44, 6));
  // A kept generator keeps its number.
  EXPECT_TRUE(rig.model.PartsNum.IsStockNum(41, 8));
}

TEST(CircuitFilePartsTest, EditorLimitsKeepEveryPartACircuitCanHold) {
  // 400 parts and 200 grounds, as the editor allows: all of them are kept.
  ReaderRig rig;
  auto f = CircuitFileBuilder();
  // Read without interaction (false), so no box shows; only the count is checked.
  for (int i = 1; i <= 400; ++i) f.PartSection(NewPart(31, i, "1k"));
  for (int i = 1; i <= 200; ++i) f.PartSection(NewPart(35, i, "0"));
  ASSERT_EQ(rig.Read(f, false), CircuitReadResult::kRead);
  // The table has 500 slots; the grounds beyond it are the only ones lost.
  EXPECT_EQ(rig.model.PartCount, 500);

  ReaderRig within;
  auto g = CircuitFileBuilder();
  for (int i = 1; i <= 400; ++i) g.PartSection(NewPart(31, i, "1k"));
  // 400 + 100 fills the 500 slots exactly, and no box appears.
  for (int i = 1; i <= 100; ++i) g.PartSection(NewPart(35, i, "0"));
  ASSERT_EQ(within.Read(g), CircuitReadResult::kRead);
  EXPECT_EQ(within.model.PartCount, 500);
  EXPECT_TRUE(within.Boxes().empty());

  // The 401st non-ground part is dropped with the message; a ground after
  // it still has room.
  ReaderRig over;
  auto h = CircuitFileBuilder();
  // The 401st resistor is refused with the parts box. The ground after it still takes Parts[400].
  for (int i = 1; i <= 401; ++i) h.PartSection(NewPart(31, i, "1k"));
  h.PartSection(NewPart(35, 1, "0"));
  ASSERT_EQ(over.Read(h), CircuitReadResult::kRead);
  EXPECT_EQ(over.model.PartCount, 401);
  EXPECT_EQ(over.model.Parts[400].kind, 35);
  EXPECT_EQ(over.Boxes(), std::vector<std::string>{kPartsBox});
}

TEST(CircuitFilePartsTest, NewerFormsReadParametersAndSkipUnknownBlocks) {
  ReaderRig rig;
  auto npn = NewPart(36, 5, "180");
  std::vector<double> values(22, 0.0);
  // 4 + 3 × 8 = 28, the offset of hFE.
  values[3] = 250.0;  // offset 28, hFE
  npn.block = test::ParamImage(1, values);
  auto text = NewPart(72, 1, "");
  // Three raw bytes, not a parameter image. The reader skips them and still keeps the kind-72
  // part.
  text.block = {'a', 'b', 'c'};
  auto logic = NewPart(46, 2, "0");
  logic.block = test::ParamImage(0, {0, 3.3, 1.65});  // shorter than 44: tail keeps defaults
  // Only three nets are given, so nets[2] is 5 and nets[3] falls back to -2.
  npn.nets = {3, 4, 5};
  auto f = CircuitFileBuilder();
  f.PartSection(npn).PartSection(text).PartSection(logic);
  ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
  ASSERT_EQ(rig.model.PartCount, 3);
  // Designator 5 maps to TransistorParams[4], and BF takes hFE 250 from the block rather than the
  // "180" value text.
  EXPECT_DOUBLE_EQ(rig.model.TransistorParams[4][TransistorParam::BF], 250.0);
  EXPECT_EQ(rig.model.Parts[0].nets[2], 5);
  EXPECT_EQ(rig.model.Parts[0].nets[3], -2);
  EXPECT_DOUBLE_EQ(rig.model.LogicParams[1][LogicParam::VMAX], 3.3);
  // GAIN lies past the short image, so it keeps its default of 100.
  EXPECT_DOUBLE_EQ(rig.model.LogicParams[1][LogicParam::GAIN], 100.0);
  EXPECT_EQ(rig.model.Parts[1].kind, 72);
}

// Every count, length, index and number that does not fit is refused like
// unknown data: the read fails and nothing of the file stays.
// A label whose bytes begin with a zero holds no text; it reads as the
// label of a part without one, which is what a save writes back for it.
TEST(CircuitFilePartsTest, LabelWithoutTextReadsAsNoLabel) {
  // A first byte of zero empties the label whatever follows, as with "R9" in the first case.
  // Tab-led text is kept as stored.
  const struct {
    const char* what;
    std::string stored;
    const char* label;
  } cases[] = {
      {"zero first", std::string("\0R9", 3), "{---}"},
      {"single zero", std::string(1, '\0'), "{---}"},
      {"text", "\tmy label", "\tmy label"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRig rig;
    auto part = NewPart(31, 1, "1k");
    // The label is written as raw bytes, embedded zero included.
    part.label = c.stored;
    auto file = CircuitFileBuilder();
    file.PartSection(part);
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    ASSERT_EQ(rig.model.PartCount, 1);
    EXPECT_EQ(RecordText(rig.model.Parts[0].label_text), c.label);
  }
}

// A base file of numbering rows, R1 and one wire gets one bad piece per case. Each case must fail
// and leave the model empty.
TEST(CircuitFilePartsTest, MalformedSectionsAreRefused) {
  using Build = void (*)(CircuitFileBuilder&);
  struct Case {
    const char* what;
    Build build;
  } cases[] = {
      {"free count above the row's capacity",
       [](CircuitFileBuilder& f) {
         // A free count of 3000 is more than any row can hold.
         f.Numbering({{3000, 1, {}}});
       }},
      {"free number outside the numbering",
       [](CircuitFileBuilder& f) {
         // Free number 5000 lies beyond the highest designator, 700.
         f.Numbering({{1, 9, {5000}}});
       }},
      {"next-new number past the parameter tables",
       [](CircuitFileBuilder& f) {
         // Next-new 702 points past the 700-slot parameter tables.
         f.Numbering({{0, 702, {}}});
       }},
      {"every number up to 700 handed out, none given back",
       [](CircuitFileBuilder& f) {
         // Next-new 701 with no free numbers means numbers 1 to 700 are all handed out; this too
         // is refused.
         f.Numbering({{0, 701, {}}});
       }},
      {"old-form row with every number handed out",
       [](CircuitFileBuilder& f) {
         // Rebuilt as a 3.00 file so the row uses the old form. Tag 0 holds the free count 0 and
         // next-new 701.
         f = CircuitFileBuilder("3.00");
         f.Tag(0).Words({0, 701});
       }},
      {"free number 701 beside next-new 702",
       [](CircuitFileBuilder& f) {
         // 701 is refused as a free number even when next-new 702 would allow it.
         f.Numbering({{1, 702, {701}}});
       }},
      {"free number not below next-new",
       [](CircuitFileBuilder& f) {
         // Free numbers must lie below next-new, so 4 with next-new 4 is refused.
         f.Numbering({{1, 4, {4}}});
       }},
      {"free numbers out of order",
       [](CircuitFileBuilder& f) {
         // Free numbers must rise strictly: 5 then 3 is refused, as is 3 twice below.
         f.Numbering({{2, 9, {5, 3}}});
       }},
      {"free number listed twice",
       [](CircuitFileBuilder& f) {
         f.Numbering({{2, 9, {3, 3}}});
       }},
      {"old-form row with a free number not below next-new",
       [](CircuitFileBuilder& f) {
         f = CircuitFileBuilder("3.00");
         // Old form: free count 1, next-new 3, then free number 7, which is not below 3.
         f.Tag(0).Words({1, 3, 7});
       }},
      {"seventeenth generator",
       [](CircuitFileBuilder& f) {
         // Seventeen generator sections. The case name marks the seventeenth as the refused one.
         for (int i = 0; i < 17; ++i) f.Generator(10, {1});
       }},
      {"generator line before any sin", [](CircuitFileBuilder& f) { f.Generator(14, {1}); }},
      {"negative filter index",
       [](CircuitFileBuilder& f) {
         CircuitFileBuilder::FilterSet s;
         // A filter set index below zero is refused.
         s.index = -1;
         f.FilterSets({s});
       }},
      {"filter file name of a spare set",
       [](CircuitFileBuilder& f) {
         CircuitFileBuilder::FilterSet s;
         s.index = 7;
         // Set 7 with state 1 and a file name is the spare-set case that gets refused.
         s.state = 1;
         s.name = "x.tap";
         f.FilterSets({s});
       }},
      {"negative point count",
       [](CircuitFileBuilder& f) {
         CircuitFileBuilder::FilterSet s;
         s.state = -2;
         // 0x8000 + 5 sets the top bit of a 16-bit word, which this case reads as a negative point
         // count.
         s.points = 0x8000 + 5;
         f.FilterSets({s});
       }},
      {"value text of 81 bytes",
       [](CircuitFileBuilder& f) { f.PartSection(NewPart(31, 2, std::string(81, 'x'))); }},
      {"label of 200 bytes",
       [](CircuitFileBuilder& f) {
         auto p = NewPart(31, 2);
         // A label of 200 bytes is longer than the reader accepts.
         p.label = std::string(200, 'y');
         f.PartSection(p);
       }},
      {"designator number 0", [](CircuitFileBuilder& f) { f.PartSection(NewPart(31, 0)); }},
      {"designator number 701", [](CircuitFileBuilder& f) { f.PartSection(NewPart(34, 701)); }},
      {"oscilloscope number 2",
       [](CircuitFileBuilder& f) { f.Numbered(500, 2, std::vector<std::uint8_t>(480)); }},
      {"analyser number -1",
       [](CircuitFileBuilder& f) { f.Numbered(501, -1, std::vector<std::uint8_t>(194)); }},
      {"tester number 8",
       [](CircuitFileBuilder& f) { f.Numbered(502, 8, std::vector<std::uint8_t>(64)); }},
      {"sheet text longer than its buffer",
       [](CircuitFileBuilder& f) {
         // 3201 bytes of sheet text, longer than the buffer.
         f.SheetObject(400, std::vector<std::uint8_t>(304), std::string(3201, 'z'));
       }},
      {"second wire section",
       [](CircuitFileBuilder& f) {
         // Two wire sections in one file are refused.
         f.Wires({{0, 0, 10, 0, -1, 0}}).Wires({{0, 0, 10, 0, -1, 0}});
       }},
      {"second junction section",
       [](CircuitFileBuilder& f) {
         // A second junction section is refused the same way.
         f.Junctions({{1, 1}}).Junctions({{2, 2}});
       }},
      {"negative record length", [](CircuitFileBuilder& f) { f.Tag(503).Word(-4); }},
      {"negative unknown-section length", [](CircuitFileBuilder& f) { f.Tag(7).Word(-1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRig rig;
    auto f = CircuitFileBuilder();
    // Row 1, the resistor row, has next-new 5. The GetNewNum check below shows that this row does
    // not survive the failure.
    f.Numbering({{0, 1, {}}, {0, 5, {}}});
    f.PartSection(NewPart(31, 1, "1k")).Wires({{0, 0, 10, 0, -1, 0}});
    // Wire cases start from an empty builder, so the two wire sections the case adds are the only
    // ones.
    if (std::string(c.what).find("wire") != std::string::npos) f = CircuitFileBuilder();
    c.build(f);
    EXPECT_EQ(rig.Read(f), CircuitReadResult::kFailed);
    EXPECT_EQ(rig.Boxes(), std::vector<std::string>{kUnknown});
    EXPECT_EQ(rig.model.PartCount, 0);
    EXPECT_EQ(rig.model.WireCount, 0);
    // 1, not the file's 5: the failed file's numbering was dropped along with its parts.
    EXPECT_EQ(rig.model.PartsNum.GetNewNum(31), 1);
    // A failed read resets the circuit exactly once.
    EXPECT_EQ(rig.host.reset_circuit_calls, 1);
  }
}

// A part whose section the file cuts short is not kept, not even with the
// bytes it got: the parts before it stay.
TEST(CircuitFilePartsTest, FileCutInsideAPartKeepsOnlyThePartsBeforeIt) {
  // The first read leaves two parts whose value text is "stale-text".
  ReaderRig rig;
  auto first = CircuitFileBuilder();
  first.PartSection(NewPart(31, 1, "stale-text")).PartSection(NewPart(31, 2, "stale-text"));
  ASSERT_EQ(rig.Read(first), CircuitReadResult::kRead);

  auto cut = CircuitFileBuilder();
  cut.PartSection(NewPart(31, 1, "1k"));
  // A second resistor section whose word 20 promises more bytes than the three that follow, so the
  // file ends inside this part.
  cut.Tag(31).Word(12).Words({0, 0, 2, 0, 50, 60}).Word(20).Text("abc");
  ASSERT_EQ(rig.Read(cut), CircuitReadResult::kDamaged);
  // Only the whole part stays. Neither the cut part nor the earlier read's second part shows
  // through.
  ASSERT_EQ(rig.model.PartCount, 1);
  EXPECT_EQ(RecordText(rig.model.Parts[0].value_text), "1k");
}

}  // namespace
}  // namespace zb
