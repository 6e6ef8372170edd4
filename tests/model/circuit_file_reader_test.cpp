/*
 * Tests the circuit file reader end to end through ReaderRig, which feeds it bytes from
 * CircuitFileBuilder and records boxes, host calls, read state and courseware queries. It checks
 * which names, kinds and version lines are accepted, how the version picks section forms, and how
 * missing, oversized, unfinished-start-up and cut-short files are handled. Failed reads reset the
 * circuit and give back the load options, while damaged reads keep whatever came before the cut.
 * Numbering rows are reconciled with the parts actually kept. After reading a guide or course
 * page, the reader marks the answers again.
 */
#include "model/circuit_file_reader.h"

#include <gtest/gtest.h>

#include "circuit_file_fixture.h"
#include "common/standard_messages.h"
#include "model/part_registration.h"

namespace zb {
namespace {

using test::CircuitFileBuilder;
using test::ReaderRig;

// Box text for a file name the reader does not accept as a circuit file.
constexpr const char* kNotCircuit =
    "このﾌｧｲﾙはｿﾞﾙﾍﾞﾑﾍﾞﾗﾝﾄの回路ﾌｧｲﾙではありません！\nﾌｧｲﾙの読み込みを中止します。";
// Box text for a file kind that may not be opened this way.
constexpr const char* kKindRefused =
    "この回路ﾌｧｲﾙのﾌｧｲﾙ形式は読み込むことができません。\nﾌｧｲﾙの読み込みを中止します。";
// Box text for a version line the reader cannot use.
constexpr const char* kBroken = "ﾌｧｲﾙの内容が異状です！\nﾌｧｲﾙの読み込みを中止します。";
// Box text for unknown data; a failed read shows it alone.
constexpr const char* kUnknown = "回路ﾌｧｲﾙに未知のﾃﾞｰﾀがあります！\nﾌｧｲﾙの読み込みを中止します。";

// A resistor at (x, y) with nets 1 and 2, the part most cases use.
CircuitFileBuilder::Part Resistor(int number, int x = 100, int y = 100) {
  CircuitFileBuilder::Part p;
  p.kind = 31;
  p.number = number;
  p.x = x;
  p.y = y;
  p.nets = {1, 2};
  return p;
}

TEST(CircuitFileReaderTest, RecognisesNamesKindsAndVersionLines) {
  // interactive false stands for a start-up read. There, a name with no dot, a guide page and a
  // newer file all pass silently.
  struct Case {
    const char* what;
    std::string name;
    int kind;
    std::string line;
    bool interactive;
    bool guide_open;
    CircuitReadResult result;
    const char* box;  // first box, or null for none
  } cases[] = {
      {"upper-case extension", "a.ZVM", 2745, "Zolvem Beranth Version 4.032\n", true, false,
       CircuitReadResult::kRead, nullptr},
      {"four letters beginning zvm", "a.zvmx", 2745, "Zolvem Beranth Version 4.032\n", true, false,
       CircuitReadResult::kRead, nullptr},
      {"exp files", "a.Exp", 2330, "Zolvem Beranth Version 4.032\n", true, false,
       CircuitReadResult::kRead, nullptr},
      {"no dot, interactive", "noext", 2745, "Zolvem Beranth Version 4.032\n", true, false,
       CircuitReadResult::kFailed, kNotCircuit},
      {"no dot, start-up", "noext", 2745, "Zolvem Beranth Version 4.032\n", false, false,
       CircuitReadResult::kRead, nullptr},
      {"other extension", "a.txt", 2745, "Zolvem Beranth Version 4.032\n", true, false,
       CircuitReadResult::kFailed, kNotCircuit},
      {"unknown kind", "a.zvm", 1234, "Zolvem Beranth Version 4.032\n", true, false,
       CircuitReadResult::kFailed, kKindRefused},
      {"guide page by File Open", "a.zvm", 4526, "Zolvem Beranth Version 4.032\n", true, false,
       CircuitReadResult::kFailed, kKindRefused},
      {"guide page opened as guide", "a.zvm", 4526, "Zolvem Beranth Version 4.032\n", true, true,
       CircuitReadResult::kRead, nullptr},
      {"guide page at start-up", "a.zvm", 4526, "Zolvem Beranth Version 4.032\n", false, false,
       CircuitReadResult::kRead, nullptr},
      {"Ver as the sixth word", "a.zvm", 2745, "a b c d e Version 4.032\n", true, false,
       CircuitReadResult::kFailed, kBroken},
      {"Ver as the fifth word", "a.zvm", 2745, "a b c d Version 4.032\n", true, false,
       CircuitReadResult::kRead, nullptr},
      {"newer file warns", "a.zvm", 2745, "Zolvem Beranth Version 4.1\n", true, false,
       CircuitReadResult::kRead,
       "いま読み込もうとしている回路ファイルには、不明なデータや新しい機能情報が含まれています。\n"
       "これらのデータや機能情報は読み込まれませんがシミュレーションは可能です。\n"
       "また、読み込んだ回路ファイルを上書きして保存すると、これらのデータや機能情報は削除されて"
       "しまい\nますのでご注意ください。"},
      {"4.099 is not newer", "a.zvm", 2745, "Zolvem Beranth Version 4.099\n", true, false,
       CircuitReadResult::kRead, nullptr},
      {"newer file at start-up is silent", "a.zvm", 2745, "Zolvem Beranth Version 4.1\n", false,
       false, CircuitReadResult::kRead, nullptr},
  };
  // Each case starts from a fresh rig, so boxes and state never carry over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReaderRig rig;
    rig.state.GuideOpenFlag = c.guide_open;
    // WithLine builds a header from a free-form version line and kind, so each word of the line
    // can be tested on its own.
    const auto file = CircuitFileBuilder::WithLine(c.line, c.kind);
    // The third argument is the file name whose extension is checked.
    EXPECT_EQ(rig.Read(file, c.interactive, c.name), c.result);
    if (c.box) {
      ASSERT_FALSE(rig.Boxes().empty());
      // Only the first box is compared; later boxes may follow.
      EXPECT_EQ(rig.Boxes()[0], c.box);
    } else {
      EXPECT_TRUE(rig.Boxes().empty());
    }
  }
}

TEST(CircuitFileReaderTest, VersionNumberDecidesTheSectionFormsAndIsResetAfterARead) {
  ReaderRig rig;
  // 3.28 compares below 3.28: its wires use the old one-wire-per-section form.
  auto file = CircuitFileBuilder("3.28");
  // The old wire form holds one wire per tag 20: x1 y1 x2 y2 and -1.
  file.Tag(20).Words({10, 20, 30, 20, -1});
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  EXPECT_EQ(rig.model.WireCount, 1);
  EXPECT_EQ(rig.model.Wires[0].x2, 30);
  // After a successful read FileVersion is 4.032 less 0.00001, not the file's 3.28.
  EXPECT_DOUBLE_EQ(rig.state.FileVersion, 4.032 - 0.00001);

  // A failed read keeps the failed file's version.
  auto bad = CircuitFileBuilder("3.00");
  bad.Tag(7).Word(4);
  ASSERT_EQ(rig.Read(bad), CircuitReadResult::kFailed);
  // The failed 3.00 file leaves 3.0 less 0.00001 behind.
  EXPECT_DOUBLE_EQ(rig.state.FileVersion, 3.0 - 0.00001);
}

TEST(CircuitFileReaderTest, MissingFileIsNamedInTheBox) {
  ReaderRig rig;
  // The path is never created, so opening it must fail.
  const auto path = std::filesystem::path(testing::TempDir()) / "zb_missing_circuit.zvm";
  EXPECT_EQ(rig.reader.Read(path, true), CircuitReadResult::kFailed);
  ASSERT_EQ(rig.Boxes().size(), 1u);
  EXPECT_EQ(rig.Boxes()[0], "ファイル名 " + path.string() + "\nﾌｧｲﾙが開けません！");
  // A start-up read fails the same way but adds no box; the count stays 1.
  EXPECT_EQ(rig.reader.Read(path, false), CircuitReadResult::kFailed);
  EXPECT_EQ(rig.Boxes().size(), 1u);

  // Far larger than any circuit file: not loaded at all.
  const auto huge = std::filesystem::path(testing::TempDir()) / "zb_huge_circuit.zvm";
  std::ofstream(huge, std::ios::binary).write("\xB9\x0A", 2);
  // (64 << 20) + 1 = 67,108,865 bytes, one byte past 64 MiB, though only two bytes were written.
  std::filesystem::resize_file(huge, (64u << 20) + 1);
  EXPECT_EQ(rig.reader.Read(huge, true), CircuitReadResult::kFailed);
  // An oversized file gets the same box as a missing one.
  EXPECT_EQ(rig.Boxes().back(), "ファイル名 " + huge.string() + "\nﾌｧｲﾙが開けません！");
  std::filesystem::remove(huge);
}

TEST(CircuitFileReaderTest, UnfinishedStartUpReadsNothingAndSaysSo) {
  ReaderRig rig;
  auto file = CircuitFileBuilder();
  file.PartSection(Resistor(1));
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  ASSERT_EQ(rig.model.PartCount, 1);

  // StartupStatus is a global, and -1 marks an unfinished start-up. It is set back to 0 right
  // after the call, before any check can stop the test, so later tests see the normal value.
  StartupStatus = -1;
  auto other = CircuitFileBuilder();
  other.PartSection(Resistor(1)).PartSection(Resistor(2, 200));
  const CircuitReadResult result = rig.Read(other);
  StartupStatus = 0;
  // Distinct from a read: File Open must not adopt a file it did not read.
  EXPECT_EQ(result, CircuitReadResult::kNotRead);
  // The model still holds the first read's single part, not the two from other.
  EXPECT_EQ(rig.model.PartCount, 1);
  EXPECT_TRUE(rig.Boxes().empty());
}

TEST(CircuitFileReaderTest, HeaderAloneGivesAnEmptyCircuit) {
  ReaderRig rig;
  auto first = CircuitFileBuilder();
  first.PartSection(Resistor(1)).Wires({{0, 0, 10, 0, -1, 0}});
  ASSERT_EQ(rig.Read(first), CircuitReadResult::kRead);
  // Set by hand so the next read has something to clear.
  rig.model.Modified = 1;

  // The interval 500 shows up as AnalysisInterval 500 and a time step of 0.5.
  ASSERT_EQ(rig.Read(CircuitFileBuilder("4.032", 500)), CircuitReadResult::kRead);
  EXPECT_EQ(rig.model.PartCount, 0);
  EXPECT_EQ(rig.model.WireCount, 0);
  EXPECT_EQ(rig.model.Modified, 0);
  EXPECT_EQ(rig.model.AnalysisInterval, 500);
  EXPECT_DOUBLE_EQ(rig.host.time_step, 0.5);
  // Each read clears undo, resets the circuit and clears the own clipboard once, so two reads give
  // 2 of each.
  EXPECT_EQ(rig.host.undo_clears, 2);
  EXPECT_EQ(rig.host.sheet_width, 10200);
  EXPECT_EQ(rig.model.CircuitResetCount, 2);
  EXPECT_EQ(rig.host.own_clipboard_clears, 2);
}

// A file that ends between two sections is whole. One that ends inside a
// section, or whose counts and lengths run past its end, is damaged: the
// sections before that one stay, no record it cut short is applied, the
// parts kept keep their numbers, and the box names the file.
TEST(CircuitFileReaderTest, AFileCutShortKeepsWhatCameBeforeAndSaysSo) {
  auto file = CircuitFileBuilder();
  // Byte offsets taken as the file grows mark the cut points: the header end, the second part's
  // tag, the wire section and the end.
  const std::size_t header = file.bytes.size();
  file.PartSection(Resistor(1));
  const std::size_t second_part = file.bytes.size();
  file.PartSection(Resistor(2, 200, 100));
  const std::size_t wires = file.bytes.size();
  file.Wires({{0, 0, 10, 0, -1, 0}, {10, 0, 10, 10, -1, 0}});
  const std::size_t end = file.bytes.size();
  // Copies the whole file and truncates the copy to n bytes.
  auto cut = [&file](std::size_t n) {
    CircuitFileBuilder f = file;
    f.bytes.resize(n);
    return f;
  };
  // Takes the builder by value so extra sections never touch the shared file.
  auto append = [](CircuitFileBuilder f, auto add) {
    add(f);
    return f;
  };
  struct Case {
    const char* name;
    CircuitFileBuilder bytes;
    CircuitReadResult result;
    int parts;
    int wires;
  };
  // cut(wires) ends on a section boundary and reads as whole. wires - 3 ends inside R2,
  // second_part + 1 splits R2's tag word, and end - 6 ends inside the wire section, which keeps
  // neither wire.
  const Case cases[] = {
      {"whole", file, CircuitReadResult::kRead, 2, 2},
      {"ends between two sections", cut(wires), CircuitReadResult::kRead, 2, 0},
      {"ends inside the header", cut(header - 1), CircuitReadResult::kDamaged, 0, 0},
      {"ends inside a part", cut(wires - 3), CircuitReadResult::kDamaged, 1, 0},
      {"ends inside a tag word", cut(second_part + 1), CircuitReadResult::kDamaged, 1, 0},
      {"ends inside the wires", cut(end - 6), CircuitReadResult::kDamaged, 2, 0},
      {"a wire count past the end",
       append(cut(wires),
              [](CircuitFileBuilder& f) {
                // The words after tag 20 ask for more wire data than the single wire's words that
                // follow, so no wire is kept.
                f.Tag(20).Words({72, 5, 0, 0, 10, 0, -1});
              }),
       CircuitReadResult::kDamaged, 2, 0},
      {"a section length past the end",
       append(file, [](CircuitFileBuilder& f) { f.Tag(7).Word(1000).Word(0); }),
       CircuitReadResult::kDamaged, 2, 2},
      {"a view record cut short",
       append(
           file,
           [](CircuitFileBuilder& f) { f.Tag(503).Word(72).Raw(std::vector<std::uint8_t>(30)); }),
       CircuitReadResult::kDamaged, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig;
    ASSERT_EQ(rig.Read(c.bytes), c.result);
    EXPECT_EQ(rig.model.PartCount, c.parts);
    EXPECT_EQ(rig.model.WireCount, c.wires);
    // A damaged read places nothing and never resets the circuit, unlike a failed one.
    EXPECT_TRUE(rig.host.placements.empty());
    EXPECT_EQ(rig.host.reset_circuit_calls, 0);
    if (c.result == CircuitReadResult::kRead) {
      EXPECT_TRUE(rig.Boxes().empty());
      continue;
    }
    // The box for damaged files names the path that was read.
    EXPECT_EQ(rig.Boxes(),
              std::vector<std::string>{"ファイル名 " + rig.last_path.string() +
                                       "\n回路ﾌｧｲﾙが途中で切れているか、内容が壊れています！\n"
                                       "読み込めたところまでを表示します。"
                                       "保存するときはﾌｧｲﾙ名を確かめてください。"});
    // No numbering section came: a new resistor must not take R1 or R2.
    if (c.parts == 2) {
      // With R1 and R2 kept and no numbering section, the next resistor number is 3.
      EXPECT_EQ(rig.model.PartsNum.GetUseNum(31), 3);
    }
    // Read at start-up, the same file shows no box.
    ReaderRig quiet;
    // The same bytes read at start-up give the same result with no box.
    ASSERT_EQ(quiet.Read(c.bytes, false), c.result);
    EXPECT_TRUE(quiet.Boxes().empty());
  }
}

TEST(CircuitFileReaderTest, UnknownSectionsAreSkippedByLengthOnlyInNewerFiles) {
  {
    ReaderRig rig;
    auto file = CircuitFileBuilder("3.30");
    // In a 3.30 file, tag 7 with length 4 is skipped over its four bytes and the wire after it is
    // still read.
    file.Tag(7).Word(4).U32(0xDEADBEEF).Wires({{0, 0, 10, 0, -1, 0}});
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
    EXPECT_EQ(rig.model.WireCount, 1);
    EXPECT_TRUE(rig.Boxes().empty());
  }
  {
    ReaderRig rig;
    auto file = CircuitFileBuilder("3.00", 200, 2330);
    // In a 3.00 file of kind 2330, the same section fails the whole read and drops the wire before
    // it.
    file.Tag(20).Words({0, 0, 10, 0, -1}).Tag(7).Word(4).U32(0);
    ASSERT_EQ(rig.Read(file), CircuitReadResult::kFailed);
    EXPECT_EQ(rig.Boxes(), std::vector<std::string>{kUnknown});
    EXPECT_EQ(rig.model.WireCount, 0);
    EXPECT_EQ(rig.host.reset_circuit_calls, 1);
    // After the failure the kind word reads 2745, not the file's 2330.
    EXPECT_EQ(rig.state.FileKindWord, 2745);
  }
}

TEST(CircuitFileReaderTest, FailedGuidePageGivesTheLoadOptionsBack) {
  ReaderRig rig;
  rig.state.GuideOpenFlag = true;
  rig.state.LoadInstFlag = false;
  rig.state.LoadWinFlag = true;
  auto file = CircuitFileBuilder("3.00", 200, 4526);
  // A bare unknown tag in a guide page (kind 4526) makes the read fail.
  file.Tag(7);
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kFailed);
  // Both load flags are back to the values set before the read.
  EXPECT_FALSE(rig.state.LoadInstFlag);
  EXPECT_TRUE(rig.state.LoadWinFlag);
  // The function code word and the host's parts library code are both left at 0.
  EXPECT_EQ(rig.state.FunctionCodeWord, 0u);
  EXPECT_EQ(rig.host.parts_library_code, 0u);
}

TEST(CircuitFileReaderTest, MaskedKindsUnmaskTheirTags) {
  ReaderRig rig;
  auto masked = CircuitFileBuilder("4.032", 200, 4815);
  // For kind 4815 the builder writes the resistor's tag masked, and the reader unmasks it back to
  // R3.
  masked.PartSection(Resistor(3));
  ASSERT_EQ(rig.Read(masked), CircuitReadResult::kRead);
  ASSERT_EQ(rig.model.PartCount, 1);
  EXPECT_EQ(rig.model.Parts[0].DesignatorNumber(), 3);
  EXPECT_EQ(rig.state.FileKindWord, 4815);

  // The same section with a plain tag means something else in such a file.
  auto plain = CircuitFileBuilder("4.032", 200, 2745);
  plain.PartSection(Resistor(3));
  // Writes 4815 into the first two bytes, low byte first, so a file built with plain tags is read
  // as a masked kind.
  plain.bytes[0] = 4815 & 0xFF;
  plain.bytes[1] = 4815 >> 8;
  // The result code is not checked; the only point is that no part is kept.
  rig.Read(plain);
  EXPECT_EQ(rig.model.PartCount, 0);
}

TEST(CircuitFileReaderTest, GuidePageTakesInstrumentsAndHasNoGrid) {
  ReaderRig rig;
  rig.state.LoadInstFlag = false;
  rig.state.LoadWinFlag = true;
  rig.state.GuideOpenFlag = true;
  auto file = CircuitFileBuilder("4.032", 200, 4526);
  // Oscilloscope record number 0 is taken from a guide page, although the user's LoadInstFlag is
  // false.
  file.Numbered(500, 0, std::vector<std::uint8_t>(480, 0));
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  EXPECT_TRUE(rig.host.guide_grid);
  EXPECT_TRUE(rig.host.windows[0][0]);
  // A guide page is 990 wide, against 10200 for a plain circuit.
  EXPECT_EQ(rig.host.sheet_width, 990);
  // The load options are the user's again afterwards.
  EXPECT_FALSE(rig.state.LoadInstFlag);
  EXPECT_TRUE(rig.state.LoadWinFlag);
}

TEST(CircuitFileReaderTest, FinishingFreesDroppedNumbersAndSizesTheSheet) {
  ReaderRig rig;
  rig.state.LoadInstFlag = false;
  auto file = CircuitFileBuilder("4.032", 200, 4526);
  rig.state.GuideOpenFlag = true;
  CircuitFileBuilder::Part filter;
  filter.kind = 44;
  filter.number = 6;
  filter.value = "";
  // Numbers 1 to 6 of the filter row were handed out when it was saved.
  std::vector<CircuitFileBuilder::Row> rows(15);
  rows[14].next_new = 7;
  file.Numbering(rows).PartSection(filter);
  // From these extents the reader sizes the sheet to 1250 by 600, as checked below.
  rig.host.extent_right = 1234;
  rig.host.extent_bottom = 100;
  ASSERT_EQ(rig.Read(file), CircuitReadResult::kRead);
  EXPECT_EQ(rig.model.PartCount, 0);
  // Number 6 of the filter row is free again.
  EXPECT_FALSE(rig.model.PartsNum.IsStockNum(44, 6));
  // Numbers 1 to 5 stay handed out, so the freed 6 is the one offered next.
  EXPECT_EQ(rig.model.PartsNum.GetUseNum(44), 6);
  EXPECT_EQ(rig.host.sheet_width, 1250);
  EXPECT_EQ(rig.host.sheet_height, 600);
  // No answer boxes and no visible instrument: both buttons released.
  EXPECT_EQ(rig.host.buttons, (std::vector<std::pair<int, bool>>{{803, false}, {804, false}}));
}

// Whatever numbering a file holds, or none, each part kept takes its number:
// a part placed afterwards gets one no kept part has, and the parameter
// record under a kept transistor's number stays its own.
TEST(CircuitFileReaderTest, PartsKeptTakeTheirNumbersWhateverTheRowsSay) {
  constexpr double kOwnBeta = 321.0;
  CircuitFileBuilder::Part npn = Resistor(2, 300, 200);
  // An NPN numbered 2 placed at (300, 200), with hFE 321 in its block.
  npn.kind = kKindNpn;
  npn.value = "180";
  std::vector<double> values(22, 0.0);
  values[3] = kOwnBeta;  // hFE
  npn.block = test::ParamImage(1, values);
  // Every case holds R1, R3 and Q2.
  auto parts = [&npn](CircuitFileBuilder f) {
    return f.PartSection(Resistor(1)).PartSection(Resistor(3, 200, 100)).PartSection(npn);
  };
  // The resistor row's next-new 2 covers R1 only, so R3 lies beyond the row.
  std::vector<CircuitFileBuilder::Row> lagging(7, CircuitFileBuilder::Row{});
  lagging[1] = {0, 2, {}};  // R1 only
  std::vector<CircuitFileBuilder::Row> offering(7, CircuitFileBuilder::Row{});
  // Free lists that offer R3 and Q2 even though both are kept.
  offering[1] = {2, 4, {2, 3}};  // R3 offered as free
  offering[6] = {1, 3, {2}};     // Q2 offered as free
  // Nine generators: the ninth is dropped and gives back the number it
  // shares with a kept one.
  auto generators = [](CircuitFileBuilder f) {
    for (int g = 1; g <= 9; ++g) {
      // Generators 1 to 8 take their own numbers, and the ninth reuses 1, 40 units apart on y 400.
      CircuitFileBuilder::Part gen = Resistor(g <= 8 ? g : 1, 100 + 40 * g, 400);
      gen.kind = kKindGenerator;
      gen.value = "sin 0 0 1k 1 0 0 0";
      f.PartSection(gen);
    }
    std::vector<CircuitFileBuilder::Row> rows(12, CircuitFileBuilder::Row{});
    // The resistor row offers 2, the NPN row offers 1, and the generator row's next-new is 9.
    rows[1] = {1, 4, {2}};
    rows[6] = {1, 3, {1}};
    rows[11] = {0, 9, {}};
    return f.Numbering(rows);
  };
  const struct {
    const char* name;
    CircuitFileBuilder file;
  } cases[] = {
      {"no numbering", parts(CircuitFileBuilder())},
      {"rows that lag the parts", parts(CircuitFileBuilder().Numbering(lagging))},
      {"rows offering kept numbers", parts(CircuitFileBuilder().Numbering(offering))},
      {"a dropped part sharing a kept number", generators(parts(CircuitFileBuilder()))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRig rig;
    // Read at start-up, so no box interferes with the checks.
    ASSERT_EQ(rig.Read(c.file, false), CircuitReadResult::kRead);
    CircuitModel& m = rig.model;
    for (int i = 0; i < m.PartCount; ++i) {
      const PartRecord& p = m.Parts[i];
      // Every kept part must count as handed out in its row.
      EXPECT_TRUE(m.PartsNum.IsStockNum(p.kind, p.DesignatorNumber()))
          << p.kind << " " << p.DesignatorNumber();
    }
    for (const PartKind kind : {kKindResistor, kKindNpn}) {
      // A newly placed resistor and NPN, at x 600 and y 40 × kind, must get numbers that no
      // existing part of that kind holds.
      ASSERT_EQ(RegisterPart(m, -1, false, PartPlacement{kind, 600, 40 * kind}), kRegisterDone);
      const PartRecord& placed = m.Parts[m.PartCount - 1];
      for (int i = 0; i + 1 < m.PartCount; ++i) {
        EXPECT_FALSE(m.Parts[i].kind == kind &&
                     m.Parts[i].DesignatorNumber() == placed.DesignatorNumber())
            << kind << " " << placed.DesignatorNumber();
      }
    }
    // Q2's record, index 1, still holds its own hFE, so placing a new NPN did not overwrite it.
    EXPECT_EQ(m.TransistorParams[1][TransistorParam::BF], kOwnBeta);
  }
}

TEST(CircuitFileReaderTest, AnswersOnThePageAreMarkedAgain) {
  ReaderRig rig;
  // Two answer boxes on course page 4.
  rig.courseware.answer_boxes = {{"Q1", "12"}, {"Q2", "x"}};
  rig.courseware.page = 4;
  // An interactive read asks for the page name it was given.
  ASSERT_EQ(rig.Read(CircuitFileBuilder(), true, "Page3.zvm"), CircuitReadResult::kRead);
  EXPECT_EQ(rig.courseware.page_name_asked, "Page3.zvm");
  // Each answer is checked as "name=value", in the order the boxes are listed.
  EXPECT_EQ(rig.courseware.checked, (std::vector<std::string>{"Q1=12", "Q2=x"}));
  EXPECT_EQ(rig.courseware.evaluated_page, 4);
  // With answer boxes present, the reader presses no buttons.
  EXPECT_TRUE(rig.host.buttons.empty());

  rig.state.CurrentFileName = "Stored.zvm";
  // A start-up read asks for the stored CurrentFileName instead of the name it was given.
  ASSERT_EQ(rig.Read(CircuitFileBuilder(), false, "Page3.zvm"), CircuitReadResult::kRead);
  EXPECT_EQ(rig.courseware.page_name_asked, "Stored.zvm");
}

}  // namespace
}  // namespace zb
