// Sections of circuit files other than parts, in the forms of every version.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "circuit_file_fixture.h"
#include "common/si_value.h"
#include "model/circuit_file_reader.h"
#include "model/record_text.h"
#include "platform/cp932.h"

namespace zb {
namespace {

using test::CircuitFileBuilder;
using test::ReaderRig;

constexpr const char* kWireBox = "回路ﾌｧｲﾙに配線数が多すぎます！\n配線の読み込みを中止します。";
constexpr const char* kJunctionBox =
    "回路ﾌｧｲﾙに接合点が多すぎます！\n接合点の読み込みを中止します。";
constexpr const char* kTextBox = "回路ﾌｧｲﾙにﾃｷｽﾄの数が多すぎます！\nﾃｷｽﾄの読み込みを中止します。";
constexpr const char* kButtonBox = "回路ﾌｧｲﾙにﾎﾞﾀﾝの数が多すぎます！\nﾎﾞﾀﾝの読み込みを中止します。";

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t fill = 0) {
  return std::vector<std::uint8_t>(n, fill);
}

TEST(CircuitFileSectionsTest, NumberingRowsInBothForms) {
  {
    ReaderRig rig;
    std::vector<CircuitFileBuilder::Row> rows(2);
    rows[0] = {2, 9, {3, 5}};
    rows[1] = {0, 4, {}};
    auto file = CircuitFileBuilder();
    file.Numbering(rows);
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.model.PartsNum.GetCnt(30), 2);
    EXPECT_EQ(rig.model.PartsNum.GetNewNum(30), 9);
    EXPECT_EQ(rig.model.PartsNum.GetNum(30, 1), 5);
    EXPECT_EQ(rig.model.PartsNum.GetNewNum(31), 4);
  }
  {
    // A row the section's length or the file's end cuts short is not taken:
    // row 40, cut after its count, its next-new number or its first free
    // number, keeps what it had, as does row 41 after it; row 39 is taken.
    const int row40 = 2 + 4 * 10;  // bytes before row 40's count word
    struct Case {
      const char* name;
      int length;      // the section's length word
      bool file_ends;  // the file ends where the length does
    };
    const Case cases[] = {
        {"length ends after the count", row40 + 2, false},
        {"length ends after next-new", row40 + 4, false},
        {"length ends after a free number", row40 + 6, false},
        {"file ends after the count", row40 + 2, true},
        {"file ends after a free number", row40 + 6, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ReaderRig rig;
      for (int kind : {40, 41}) {
        rig.model.PartsNum.SetCnt(kind, 1);
        rig.model.PartsNum.SetNewNum(kind, 33);
        rig.model.PartsNum.SetNum(kind, 0, 7);
      }
      std::vector<CircuitFileBuilder::Row> rows(12, CircuitFileBuilder::Row{0, 2, {}});
      rows[10] = {2, 9, {3, 5}};
      auto file = CircuitFileBuilder();
      const std::size_t head = file.bytes.size();
      file.Numbering(rows, c.file_ends ? -1 : c.length);
      file.bytes.resize(head + 4 + c.length);
      ASSERT_EQ(rig.Read(file),
                c.file_ends ? CircuitReadResult::kDamaged : CircuitReadResult::kRead);
      EXPECT_EQ(rig.model.PartsNum.GetNewNum(39), 2);
      for (int kind : {40, 41}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(rig.model.PartsNum.GetCnt(kind), 1);
        EXPECT_EQ(rig.model.PartsNum.GetNewNum(kind), 33);
        EXPECT_EQ(rig.model.PartsNum.GetNum(kind, 0), 7);
      }
    }
  }
  {
    // Old form: a row the file ends inside is not taken either.
    ReaderRig rig;
    auto file = CircuitFileBuilder("3.00");
    file.Tag(0).Words({1, 4, 2}).Tag(0).Words({2, 9, 3});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kDamaged);
    EXPECT_EQ(rig.model.PartsNum.GetNewNum(30), 4);
    EXPECT_EQ(rig.model.PartsNum.GetCnt(31), 0);
    EXPECT_EQ(rig.model.PartsNum.GetNewNum(31), 1);
  }
  {
    // Old form: one row per section, a 71st is read past.
    ReaderRig rig;
    auto file = CircuitFileBuilder("3.00");
    file.Tag(0).Words({1, 5, 2});
    for (int r = 1; r < 71; ++r) file.Tag(0).Words({1, 3, 1});
    file.Tag(20).Words({0, 0, 10, 0, -1});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.model.PartsNum.GetNewNum(30), 5);
    EXPECT_EQ(rig.model.PartsNum.GetNum(30, 0), 2);
    EXPECT_EQ(rig.model.PartsNum.GetNewNum(99), 3);
    EXPECT_EQ(rig.model.WireCount, 1);
  }
  {
    // Next-new past 700 is sound while a number given back remains.
    ReaderRig rig;
    auto file = CircuitFileBuilder();
    file.Numbering({{}, {}, {}, {}, {}, {}, {1, 701, {12}}});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.model.PartsNum.GetUseNum(kKindNpn), 12);
  }
}

TEST(CircuitFileSectionsTest, GeneratorLinesGetSevenValues) {
  struct Case {
    const char* what;
    std::string version;
    int tag;
    std::vector<double> values;
    int table;
    const char* line;
  } cases[] = {
      {"seven values", "4.032", 10, {50, 0.5, 1000, 2, 0.001, 0, 3}, 0, "sin 50 0.5 1k 2 1m 0 3"},
      {"three values", "4.032", 11, {0, 0.001, 0.002}, 2, "pulse 0 1m 2m 0 0 0 0"},
      {"version 2.5 ramp", "2.5", 12, {0.001, 0.004, 2}, 4, "rmpu 0 1m 4m 2 0 0 1m"},
      {"version 3.0 four values", "3.0", 14, {10, 0, 100, 1}, 1, "cos 10 0 100 1 0 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRig rig;
    auto file = CircuitFileBuilder(c.version);
    const bool old = c.version != "4.032";
    if (c.tag != 10 && old) {
      file.Tag(10);
      for (int i = 0; i < (c.version == "2.5" ? 3 : 4); ++i) file.Double(0);
    } else if (c.tag != 10) {
      file.Generator(10, {});
    }
    if (old) {
      file.Tag(c.tag);
      for (double v : c.values) file.Double(v);
    } else {
      file.Generator(c.tag, c.values);
    }
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.host.lines.Line(c.table, 0), c.line);
  }
}

// A line holds 79 bytes. Values too long for it are written with fewer
// digits rather than cut: a number cut short reads as another value, and one
// that loses its unit letter is off by up to 10^15.
TEST(CircuitFileSectionsTest, LongGeneratorLinesKeepEveryValueWhole) {
  const struct {
    const char* what;
    int tag;
    int table;
    double value;
  } cases[] = {
      {"micro values", 10, 0, 1.23456789012345e-6},
      {"negative femto values, longest kind word", 18, 8, -1.23456789012345e-15},
      {"tera values", 11, 2, 123.456789012345e12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRig rig;
    auto file = CircuitFileBuilder();
    if (c.tag != 10) file.Generator(10, {});
    file.Generator(c.tag, std::vector<double>(7, c.value));
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    const std::string line(rig.host.lines.Line(c.table, 0));
    EXPECT_LE(line.size(), 79u) << line;
    std::istringstream in(line);
    std::string word;
    in >> word;
    EXPECT_EQ(word, kGeneratorWaveforms[c.table]);
    int count = 0;
    for (std::string token; in >> token; ++count) {
      EXPECT_NEAR(ParseSiValue(token), c.value, std::fabs(c.value) * 1e-5) << token;
    }
    EXPECT_EQ(count, 7) << line;
  }
}

TEST(CircuitFileSectionsTest, SignalFileOfAnExtLineIsOpenedOrReportedAlways) {
  ReaderRig rig;
  rig.host.openable_signal_files = {"snd\\wave.wav"};
  auto file = CircuitFileBuilder();
  file.Generator(10, {}).Generator(13, {}).Text("snd\\wave.wav\n");
  file.Generator(10, {}).Generator(13, {}).Text("missing.txt\n");
  ASSERT_EQ(rig.Read(file, false), CircuitReadResult::kRead);
  EXPECT_EQ(rig.host.opened_signal_files,
            (std::vector<std::pair<std::string, int>>{{"snd\\wave.wav", 0}, {"missing.txt", 1}}));
  EXPECT_EQ(rig.state.SoundDataFolder, "snd\\");
  // Shown also when the read is not interactive.
  EXPECT_EQ(rig.Boxes(),
            std::vector<std::string>{"信号ファイル名 missing.txt\nのﾌｧｲﾙが開けません！"});
}

TEST(CircuitFileSectionsTest, WireLimitInBothForms) {
  {
    ReaderRig rig;
    std::vector<std::array<int, 6>> wires;
    for (int i = 0; i < 1001; ++i) wires.push_back({i, 0, i, 10, -1, i == 999 ? 0x123456 : i});
    auto file = CircuitFileBuilder();
    file.Wires(wires);
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.model.WireCount, 1000);
    EXPECT_EQ(rig.Boxes(), std::vector<std::string>{kWireBox});
    EXPECT_EQ(rig.model.Wires[999].x1, 999);
    EXPECT_EQ(rig.model.Wires[999].attribute, 0x123456);
    EXPECT_EQ(rig.model.Wires[500].attribute, 500);
  }
  {
    ReaderRig rig;
    std::vector<std::array<int, 6>> wires(1000, {0, 0, 10, 0, -6, 7});
    auto file = CircuitFileBuilder();
    file.Wires(wires);
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.model.WireCount, 1000);
    EXPECT_EQ(rig.Boxes().size(), 1u);
  }
  {
    ReaderRig rig;
    auto file = CircuitFileBuilder("3.00");
    for (int i = 0; i < 1001; ++i) file.Tag(20).Words({i, 0, i, 10, -1});
    file.Tag(21).Words({5, 5});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.model.WireCount, 1000);
    EXPECT_EQ(rig.model.Wires[999].x1, 999);
    EXPECT_EQ(rig.Boxes(), std::vector<std::string>{kWireBox});
    EXPECT_EQ(rig.model.JunctionCount, 1);
  }
}

TEST(CircuitFileSectionsTest, JunctionLimit) {
  ReaderRig rig;
  std::vector<std::array<int, 2>> junctions;
  for (int i = 0; i < 405; ++i) junctions.push_back({i * 10, 20});
  auto file = CircuitFileBuilder();
  file.Junctions(junctions).Wires({{0, 0, 10, 0, -1, 0}});
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  EXPECT_EQ(rig.model.JunctionCount, 400);
  EXPECT_EQ(rig.model.Junctions[399].x, 3990);
  EXPECT_EQ(rig.Boxes(), std::vector<std::string>{kJunctionBox});
  EXPECT_EQ(rig.model.WireCount, 1);
}

TEST(CircuitFileSectionsTest, FilterSets) {
  ReaderRig rig;
  rig.host.existing_filter_files = {"lp.tap"};
  CircuitFileBuilder::FilterSet coefficients;
  coefficients.index = 0;
  coefficients.state = -2;
  coefficients.taps = 128;
  coefficients.fs = 44100;
  coefficients.window = 2;
  coefficients.mode = 1;
  coefficients.low = 10;
  coefficients.high = 20000;
  coefficients.flag = 5;
  coefficients.real = {1.0, 0.5, 0.25};
  coefficients.imag = {0.0, -0.5, -1.0};
  CircuitFileBuilder::FilterSet spare = coefficients;
  spare.index = 7;
  CircuitFileBuilder::FilterSet named;
  named.index = 1;
  named.state = 3;
  named.name = "lp.tap";
  CircuitFileBuilder::FilterSet missing = named;
  missing.index = 2;
  missing.name = "gone.tap";
  CircuitFileBuilder::FilterSet empty;
  empty.index = 3;
  auto file = CircuitFileBuilder();
  file.FilterSets({coefficients, spare, named, missing, empty}).Wires({{0, 0, 10, 0, -1, 0}});
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  const FilterCoefRecord& set = rig.model.FilterCoefs[0];
  EXPECT_EQ(set.tap_count, 128);
  EXPECT_EQ(set.sampling_frequency, 44100);
  EXPECT_EQ(set.window, 2);
  EXPECT_EQ(set.design_mode, 1);
  EXPECT_EQ(set.point_count, 3);
  EXPECT_EQ(set.high_frequency, 20000);
  EXPECT_EQ(set.log_sweep, 1);
  EXPECT_EQ(set.imag, (std::vector<double>{0.0, -0.5, -1.0}));
  EXPECT_FALSE(rig.model.FilterCoefs[7].InUse());
  // Sets 0, 1 and 2 are counted; the spare set and the empty one are not.
  EXPECT_EQ(rig.model.FilterCount, 3);
  EXPECT_EQ(RecordText(rig.model.FilterNames[1]), "lp.tap");
  EXPECT_EQ(RecordText(rig.model.FilterNames[2]), "gone.tap");
  EXPECT_EQ(rig.Boxes(),
            std::vector<std::string>{"ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀ ﾌｧｲﾙ名 gone.tap\nのﾌｧｲﾙが開けません！"});
  EXPECT_EQ(rig.model.WireCount, 1);

  // Old form, version 1.9: no flag word, the flag is 1.
  ReaderRig old;
  auto old_file = CircuitFileBuilder("1.9");
  old_file.Tag(26).Words({0, -2, 64}).Double(8000).Words({1, 0, 2}).Double(1).Double(2);
  old_file.Double(1).Double(2).Double(3).Double(4);
  old_file.Tag(26).Words({6, -2}).Raw(Bytes(14)).Word(1).Raw(Bytes(16)).Raw(Bytes(16));
  old_file.Tag(21).Words({5, 5});
  ASSERT_EQ(old.Read(old_file), CircuitReadResult::kRead);
  EXPECT_EQ(old.model.FilterCoefs[0].real, (std::vector<double>{1, 2}));
  EXPECT_EQ(old.model.FilterCoefs[0].log_sweep, 1);
  EXPECT_EQ(old.model.FilterCount, 1);
  EXPECT_EQ(old.model.JunctionCount, 1);
}

// A section the file ends inside leaves nothing of itself: no generator
// line, filter set or instrument, tester or view record is taken from what
// was read of it, and the read says the file is damaged.
TEST(CircuitFileSectionsTest, ASectionTheFileEndsInsideLeavesNothingOfItself) {
  CircuitFileBuilder::FilterSet coefficients;
  coefficients.state = -2;
  coefficients.taps = 4;
  coefficients.fs = 8000;
  coefficients.real = {1, 2, 3};
  coefficients.imag = {4, 5, 6};
  const struct {
    const char* name;
    CircuitFileBuilder file;
  } cases[] = {
      {"generator line", CircuitFileBuilder().Generator(10, {1, 2, 3, 4, 5, 6, 7})},
      {"filter set", CircuitFileBuilder().FilterSets({coefficients})},
      {"oscilloscope record", CircuitFileBuilder().Numbered(500, 0, Bytes(480, 0x5A))},
      {"analyser record", CircuitFileBuilder().Numbered(501, 1, Bytes(194, 0x5A))},
      {"tester record", CircuitFileBuilder().Numbered(502, 2, Bytes(64, 0x5A))},
      {"view record", CircuitFileBuilder().Sized(503, Bytes(72, 0x5A))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig;
    rig.records.scope[0].fill(0x11);
    rig.records.analyzer[1].fill(0x11);
    rig.records.tester[2].fill(0x11);
    rig.records.view.fill(0x11);
    CircuitFileBuilder cut = c.file;
    cut.bytes.resize(cut.bytes.size() - 4);
    ASSERT_EQ(rig.Read(cut, false), CircuitReadResult::kDamaged);
    EXPECT_EQ(rig.host.lines.Line(0, 0), DefaultGeneratorLine(0));
    EXPECT_FALSE(rig.model.FilterCoefs[0].InUse());
    // Neither the cut record nor the previous circuit's: as a new program.
    const StoredInstrumentRecords fresh;
    EXPECT_EQ(rig.records.scope[0], fresh.scope[0]);
    EXPECT_EQ(rig.records.analyzer[1], fresh.analyzer[1]);
    EXPECT_EQ(rig.records.tester[2], fresh.tester[2]);
    EXPECT_EQ(rig.records.view, fresh.view);
  }
}

// A name the file ends inside, before its line end, is not kept and the
// file reads as damaged: a signal file is not opened nor its generator line
// taken, a filter set neither keeps the name nor counts; in both file forms
// (the older one stores no length before a filter set).
TEST(CircuitFileSectionsTest, ANameTheFileEndsInsideIsNotKept) {
  const std::string signal = ".\\snd\\a.wav";
  const std::string filter = "C:\\Filters\\lp.tap";
  CircuitFileBuilder::FilterSet named;
  named.index = 1;
  named.state = 3;
  named.name = filter;
  auto old_ext = CircuitFileBuilder("3.00");
  for (int tag : {10, 13}) old_ext.Tag(tag).Double(0).Double(1e3).Double(1).Double(0);
  old_ext.Text(signal + "\n");
  const struct {
    const char* name;
    CircuitFileBuilder file;
  } cases[] = {
      {"ext line", CircuitFileBuilder().Generator(10, {}).Generator(13, {}).Text(signal + "\n")},
      {"ext line, 3.00", old_ext},
      {"filter set", CircuitFileBuilder().FilterSets({named})},
      {"filter set, 3.00", CircuitFileBuilder("3.00").Tag(26).Words({1, 3}).Text(filter + "\n")},
  };
  for (const auto& c : cases) {
    // Inside the name, and with the name whole but its line end missing.
    for (std::size_t lost : {std::size_t{9}, std::size_t{1}}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << lost << " bytes lost");
      ReaderRig rig;
      rig.host.openable_signal_files = {signal.substr(0, signal.size() + 1 - lost)};
      rig.host.existing_filter_files = {filter.substr(0, filter.size() + 1 - lost)};
      CircuitFileBuilder cut = c.file;
      cut.bytes.resize(cut.bytes.size() - lost);
      ASSERT_EQ(rig.Read(cut), CircuitReadResult::kDamaged);
      EXPECT_TRUE(rig.host.opened_signal_files.empty());
      EXPECT_EQ(rig.host.lines.Line(kGeneratorTableExt, 0),
                DefaultGeneratorLine(kGeneratorTableExt));
      EXPECT_EQ(RecordText(rig.model.FilterNames[1]), "");
      EXPECT_EQ(rig.model.FilterCount, 0);
      EXPECT_EQ(rig.Boxes().size(), 1u);  // the damaged-file box alone
    }
  }
}

// Names a file holds whole: up to 254 characters they are kept; longer ones
// (an earlier writer stored up to 256) cannot be stored again and are not
// taken, with the box of a file that does not open, and the sections after
// them read as usual. A set stored with its length needs no line end. A zero
// would end the name where the program holds it, so that another file were
// opened, and the name could not be saved again: such a name is not taken,
// as one too long is not; nor one whose last byte would begin a double-byte
// character, which the name's text field drops. A carriage return ends
// nothing.
TEST(CircuitFileSectionsTest, NamesAreKeptUpToTheStoredLimit) {
  using namespace std::string_literals;
  const struct {
    std::string signal, filter;
    bool kept;
  } cases[] = {
      {"snd\\" + std::string(249, 'w'), "flt\\" + std::string(249, 'f'), true},   // 253
      {"snd\\" + std::string(250, 'w'), "flt\\" + std::string(250, 'f'), true},   // 254
      {"snd\\" + std::string(251, 'w'), "flt\\" + std::string(251, 'f'), false},  // 255
      {"snd\\" + std::string(252, 'w'), "flt\\" + std::string(252, 'f'), false},  // 256
      {"snd\\a\0b.wav"s, "flt\\lp\0.tap"s, false},
      {"snd\\a\rb.wav"s, "flt\\lp\r.tap"s, true},
      {"snd\\a\x83"s, "flt\\lp\x83"s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal.size());
    ReaderRig rig;
    rig.host.openable_signal_files = {c.signal, "snd\\a"};
    rig.host.existing_filter_files = {c.filter, "flt\\lp"};
    CircuitFileBuilder::FilterSet named;
    named.index = 1;
    named.state = 3;
    named.name = c.filter;
    auto file = CircuitFileBuilder();
    file.Generator(10, {}).Generator(13, {}).Text(c.signal + "\n");
    file.FilterSets({named}).Junctions({{5, 5}});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    using Opened = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(rig.host.opened_signal_files, (c.kept ? Opened{{c.signal, 0}} : Opened{}));
    EXPECT_EQ(rig.host.lines.Line(kGeneratorTableExt, 0), "ext 0 0 0 0 0 0 0");
    EXPECT_EQ(RecordText(rig.model.FilterNames[1]), c.kept ? c.filter : "");
    EXPECT_EQ(rig.model.FilterCount, 1);
    EXPECT_EQ(rig.model.JunctionCount, 1);
    if (c.kept) {
      EXPECT_TRUE(rig.Boxes().empty());
    } else {
      EXPECT_EQ(
          rig.Boxes(),
          (std::vector<std::string>{
              "信号ファイル名 " + platform::Cp932ToUtf8(c.signal) + "\nのﾌｧｲﾙが開けません！",
              "ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀ ﾌｧｲﾙ名 " + platform::Cp932ToUtf8(c.filter) + "\nのﾌｧｲﾙが開けません！"}));
    }
  }

  // The name ends where its set's stored length does.
  ReaderRig rig;
  rig.host.existing_filter_files = {"lp.tap"};
  auto file = CircuitFileBuilder();
  file.Tag(26).U32(2).Word(1).U32(4 + 6).Words({0, 3}).Text("lp.tap").Junctions({{5, 5}});
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  EXPECT_EQ(RecordText(rig.model.FilterNames[0]), "lp.tap");
  EXPECT_EQ(rig.model.JunctionCount, 1);
  EXPECT_TRUE(rig.Boxes().empty());
}

// The instrument and view records a file does not supply are as a new
// program has them, whether the file is whole or ends inside a record: a
// damaged circuit's windows are never placed by the circuit read before.
TEST(CircuitFileSectionsTest, RecordsAFileDoesNotSupplyAreAsInANewProgram) {
  auto earlier = CircuitFileBuilder();
  earlier.Numbered(500, 0, Bytes(480, 0x5A)).Numbered(501, 1, Bytes(194, 0x5A));
  earlier.Numbered(502, 2, Bytes(64, 0x5A)).Sized(503, Bytes(72, 0x5A));
  auto whole = CircuitFileBuilder();
  whole.Numbered(500, 1, Bytes(480, 0x33));
  auto cut = whole;
  cut.Numbered(502, 0, Bytes(64, 0x44));
  cut.bytes.resize(cut.bytes.size() - 10);
  for (const auto& [file, result] :
       {std::pair{whole, CircuitReadResult::kRead}, std::pair{cut, CircuitReadResult::kDamaged}}) {
    SCOPED_TRACE(result == CircuitReadResult::kRead ? "whole" : "damaged");
    ReaderRig rig;
    ASSERT_EQ(rig.Read(earlier), CircuitReadResult::kRead);
    ASSERT_EQ(rig.Read(file), result);
    const StoredInstrumentRecords fresh;
    EXPECT_EQ(rig.records.scope[0], fresh.scope[0]);
    EXPECT_EQ(rig.records.scope[1][100], 0x33);
    EXPECT_EQ(rig.records.analyzer[1], fresh.analyzer[1]);
    EXPECT_EQ(rig.records.tester[0], fresh.tester[0]);
    EXPECT_EQ(rig.records.tester[2], fresh.tester[2]);
    EXPECT_EQ(rig.records.view, fresh.view);
  }
}

TEST(CircuitFileSectionsTest, InstrumentRecordsTakeDefaultsAndOldForms) {
  ReaderRig rig;
  rig.model.AnalysisInterval = 0;
  auto file = CircuitFileBuilder("3.05", 200);
  file.Tag(500).Word(1).Raw(Bytes(400, 0x11));
  file.Tag(502).Word(3).Raw(Bytes(56, 0));
  ASSERT_EQ(rig.Read(file, false), CircuitReadResult::kRead);
  const std::vector<std::uint8_t> osc(rig.records.scope[1].begin(), rig.records.scope[1].end());
  EXPECT_EQ(osc[399], 0x11);
  EXPECT_EQ(osc[30], 0x31);  // bit 0x20 added to the word at 30
  EXPECT_EQ(osc[400], 0);
  EXPECT_DOUBLE_EQ(test::ImageF64(osc, 422), 0.85);
  EXPECT_DOUBLE_EQ(test::ImageF64(osc, 446), 2e-06);
  EXPECT_EQ(osc[464], 3);
  EXPECT_EQ(osc[470], 0);
  EXPECT_EQ(osc[475], 0x0F);
  const std::vector<std::uint8_t> tester(rig.records.tester[3].begin(),
                                         rig.records.tester[3].end());
  EXPECT_DOUBLE_EQ(test::ImageF64(tester, 56), 0.2);
  EXPECT_TRUE(rig.host.windows[0][1]);
  EXPECT_TRUE(rig.host.placed_from_file[0][1]);
  EXPECT_EQ(rig.host.tester_states_loaded, std::vector<int>{3});

  for (int length : {160, 194}) {
    SCOPED_TRACE(length);
    ReaderRig r;
    std::vector<std::uint8_t> frq(static_cast<std::size_t>(length), 0);
    const auto scale = test::LeF64(3.5);
    if (length > 162) std::copy(scale.begin(), scale.end(), frq.begin() + 162);
    auto f = CircuitFileBuilder();
    f.Numbered(501, 0, frq);
    ASSERT_EQ(r.Read(f), CircuitReadResult::kRead);
    const std::vector<std::uint8_t> got(r.records.analyzer[0].begin(), r.records.analyzer[0].end());
    EXPECT_DOUBLE_EQ(test::ImageF64(got, 162), length <= 160 ? 1.0 : 3.5);
  }
}

TEST(CircuitFileSectionsTest, InstrumentWindowsFollowTheLoadOption) {
  auto file = CircuitFileBuilder();
  file.Numbered(500, 0, Bytes(480, 0x22));
  {
    // File Open with the option off: the record is read, the windows stay.
    ReaderRig rig;
    rig.host.windows[0][0] = true;
    rig.state.LoadInstFlag = false;
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.records.scope[0][100], 0x22);
    EXPECT_EQ(rig.host.close_all_instruments, 0);
    EXPECT_FALSE(rig.host.placed_from_file[0][0]);
  }
  {
    // At start-up they are always replaced.
    ReaderRig rig;
    rig.host.windows[0][0] = true;
    rig.state.LoadInstFlag = false;
    ASSERT_EQ(rig.Read(file, false), CircuitReadResult::kRead);
    EXPECT_EQ(rig.host.close_all_instruments, 1);
    EXPECT_TRUE(rig.host.placed_from_file[0][0]);
  }
  {
    // Number 1 not free: the record goes to number 0.
    ReaderRig rig;
    rig.host.refuse[0][1] = true;
    auto f = CircuitFileBuilder();
    f.Numbered(500, 1, Bytes(480, 0x33));
    ASSERT_EQ(rig.Read(f), CircuitReadResult::kRead);
    EXPECT_TRUE(rig.host.windows[0][0]);
    EXPECT_EQ(rig.records.scope[0][200], 0x33);
    EXPECT_EQ(rig.host.shown, (std::vector<std::pair<int, int>>{{0, 0}}));
  }
}

TEST(CircuitFileSectionsTest, InstrumentsAreShownFromTheBackOfTheStoredOrder) {
  ReaderRig rig;
  auto file = CircuitFileBuilder();
  // The writer stores them from the back to the front.
  file.Numbered(501, 1, Bytes(194)).Numbered(500, 0, Bytes(480)).Numbered(501, 0, Bytes(194));
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  EXPECT_EQ(rig.host.shown, (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}, {1, 0}}));
  EXPECT_EQ(rig.model.ZOrder.GetCount(), 3);
  EXPECT_TRUE(rig.model.ZOrder.IsEnabled());
}

TEST(CircuitFileSectionsTest, ViewRecord) {
  {
    // 52 bytes of a version 3.00 file: no function code, the default step.
    ReaderRig rig;
    auto file = CircuitFileBuilder("3.00");
    file.Tag(503).Raw(Bytes(52, 0));
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.state.FunctionCodeWord, 0u);
    EXPECT_DOUBLE_EQ(rig.host.time_step, 0.2);
    // Kept for the next save, as are the client offsets.
    EXPECT_DOUBLE_EQ(rig.state.AnalysisTimeStep, 0.2);
    EXPECT_EQ(rig.state.ClientExtent, (IntPoint{4, 102}));
  }
  {
    // No view section: the step time follows the analysis interval.
    ReaderRig rig;
    rig.state.ClientExtent = {1, 2};
    ASSERT_EQ(rig.Read(CircuitFileBuilder("4.032", 50)), CircuitReadResult::kRead);
    EXPECT_DOUBLE_EQ(rig.state.AnalysisTimeStep, 0.05);
    EXPECT_EQ(rig.state.ClientExtent, (IntPoint{4, 102}));
  }
  {
    ReaderRig rig;
    rig.host.metrics.screen_width = 1280;
    rig.host.metrics.maximized_height = 1032;
    rig.host.metrics.g = 4;
    std::vector<std::uint8_t> view(72, 0);
    auto put = [&view](std::size_t off, std::vector<std::uint8_t> b) {
      std::copy(b.begin(), b.end(), view.begin() + static_cast<std::ptrdiff_t>(off));
    };
    put(0, test::Le32(44));
    put(4, test::Le32(2));
    put(8, test::Le32(2));  // minimised
    put(28, test::Le32(5));
    put(52, test::Le32(static_cast<std::int32_t>(0x5u ^ kFunctionCodeMask)));
    put(56, test::Le32(8));
    put(60, test::Le32(-30));
    put(64, test::LeF64(0.05));
    auto file = CircuitFileBuilder();
    file.Sized(503, view);
    ASSERT_EQ(rig.Read(file, true, "~IntroZb.zvm"), CircuitReadResult::kRead);
    EXPECT_EQ(rig.state.FunctionCodeWord, 5u);
    EXPECT_DOUBLE_EQ(rig.host.time_step, 0.05);
    EXPECT_DOUBLE_EQ(rig.state.AnalysisTimeStep, 0.05);
    EXPECT_EQ(rig.state.ClientExtent, (IntPoint{8, -30}));
    ASSERT_EQ(rig.host.placements.size(), 1u);
    const ViewRecordBytes& applied = rig.host.placements[0].first;
    EXPECT_TRUE(rig.host.placements[0].second);
    EXPECT_EQ(GetI32(applied, 4), 0);
    EXPECT_EQ(GetI32(applied, 8), 1);
    EXPECT_EQ(GetI32(applied, 28), 128);
    EXPECT_EQ(GetI32(applied, 36), 128 + 1024);
    EXPECT_EQ(GetI32(applied, 32), (1024 - 768) / 2);
    EXPECT_EQ(rig.host.parts_library_code, 5u);

    // With the window option off the frame is left alone.
    rig.state.LoadWinFlag = false;
    ASSERT_EQ(rig.Read(file, true, "other.zvm"), CircuitReadResult::kRead);
    EXPECT_FALSE(rig.host.placements.back().second);
  }
}

TEST(CircuitFileSectionsTest, BarLayoutAndBackground) {
  ReaderRig rig;
  std::vector<std::uint8_t> bar(66, 0);
  const int code = 20000 + 20 + 1;  // parts bar hidden, floating, order 1
  bar[0] = code & 0xFF;
  bar[1] = (code >> 8) & 0xFF;
  const auto left = test::Le32(-7);
  std::copy(left.begin(), left.end(), bar.begin() + 34);
  auto file = CircuitFileBuilder();
  file.Sized(420, bar).Tag(505).Word(6).Raw({1, 0, 0, 0, 0x40, 0x30});
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  ASSERT_EQ(rig.host.bars.size(), 1u);
  EXPECT_EQ(rig.host.bars[0].fast_bar, 1);
  EXPECT_EQ(rig.host.bars[0].floating_bar, 2);
  EXPECT_TRUE(rig.host.bars[0].tool_bar_shown);
  EXPECT_FALSE(rig.host.bars[0].parts_bar_shown);
  EXPECT_EQ(rig.host.bars[0].parts_bar_rect[0], -7);
  // A short brush record leaves the rest 0.
  EXPECT_EQ(rig.host.brush.style, 1u);
  EXPECT_EQ(rig.host.brush.colour, 0x3040u);
  EXPECT_EQ(rig.host.brush.hatch, 0);
  EXPECT_EQ(rig.host.brush_activations, 1);
  // A file without a background leaves the window's as it is.
  ASSERT_EQ(rig.Read(CircuitFileBuilder()), CircuitReadResult::kRead);
  EXPECT_EQ(rig.host.brush_activations, 1);

  ReaderRig off;
  off.state.LoadCntBarFlag = false;
  ASSERT_EQ(off.Read(file), CircuitReadResult::kRead);
  EXPECT_TRUE(off.host.bars.empty());
}

TEST(CircuitFileSectionsTest, SheetObjectLimits) {
  const auto record = Bytes(304, 0);
  {
    ReaderRig rig;
    auto file = CircuitFileBuilder();
    for (int i = 0; i < 301; ++i)
      file.SheetObject(i % 2 ? 408 : 400, record, "text" + std::string(1, '\0'));
    file.Wires({{0, 0, 10, 0, -1, 0}});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.courseware.texts, 300);
    EXPECT_EQ(rig.Boxes(), std::vector<std::string>{kTextBox});
    EXPECT_EQ(RecordText(rig.model.SheetObjectTexts[299]), "text");
    EXPECT_EQ(rig.model.WireCount, 1);
  }
  {
    ReaderRig rig;
    auto file = CircuitFileBuilder();
    for (int i = 0; i < 160; ++i) file.SheetObject(409, record, std::string("p.bmp\0", 6));
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.courseware.buttons_pictures, 150);
    EXPECT_TRUE(rig.Boxes().empty());
    file.SheetObject(410, record, std::string("Mark\0", 5)).SheetObject(411, record, "");
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.Boxes(), std::vector<std::string>{kButtonBox});
    EXPECT_EQ(rig.courseware.graphs, 1);
  }
}

TEST(CircuitFileSectionsTest, ButtonTextEndsAtItsFirstZero) {
  const auto record = Bytes(304, 0);
  {
    // n two larger than the text and its zero: the stream goes back.
    ReaderRig rig;
    auto file = CircuitFileBuilder();
    file.SheetObject(410, record, std::string("Go\0", 3), 5);
    file.Tag(21).Words({6, 1, 7, 8});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    ASSERT_EQ(rig.courseware.made.size(), 1u);
    EXPECT_EQ(rig.courseware.made[0].text, "Go");
    EXPECT_EQ(rig.model.JunctionCount, 1);
    EXPECT_EQ(rig.model.Junctions[0].x, 7);
    EXPECT_EQ(rig.model.Modified, 1);
  }
  {
    // No zero among the n bytes: read on to the next one.
    ReaderRig rig;
    auto file = CircuitFileBuilder();
    file.SheetObject(410, record, std::string("Start", 5)).Text(std::string("Here\0", 5));
    file.Tag(21).Words({6, 1, 3, 4});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.courseware.made[0].text, "StartHere");
    EXPECT_EQ(rig.model.JunctionCount, 1);
  }
  {
    // The file ends before the zero: the text is cut (a page's name, say),
    // the file damaged, and no button made of it.
    ReaderRig rig;
    auto file = CircuitFileBuilder();
    file.SheetObject(410, record, std::string("Next;Load ", 10)).Text(".\\page2.z");
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kDamaged);
    EXPECT_TRUE(rig.courseware.made.empty());
  }
}

}  // namespace
}  // namespace zb
