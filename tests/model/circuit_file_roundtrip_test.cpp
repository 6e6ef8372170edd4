// Files the companion library writes come back whole through the reader;
// mutated files never take the reader outside its tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>

#include "circuit_file_fixture.h"
#include "circuit_writer.h"
#include "common/si_value.h"
#include "companion/file_save.h"
#include "companion/file_save_tables.h"
#include "model/circuit_file_reader.h"
#include "model/part_deletion.h"
#include "model/part_param_defaults.h"
#include "model/part_registration.h"
#include "model/record_text.h"
#include "platform/global_memory.h"

namespace zb {
namespace {

using test::CircuitFileBuilder;
using test::CircuitWriter;
using test::ReaderRig;
namespace fs = std::filesystem;

PartRecord MakePart(int kind, int number, int x, int y, const char* value, const char* label) {
  PartRecord p;
  p.kind = kind;
  p.SetDesignatorNumber(number);
  p.SetRotation(number % 4);
  p.variant = kind == 45 ? 1 : 0;
  p.x = x;
  p.y = y;
  p.nets.fill(-2);
  p.nets[0] = number;
  p.nets[1] = 0;
  SetRecordText(p.value_text, value);
  SetRecordText(p.label_text, label);
  return p;
}

// A circuit of every kind of content the writer stores.
struct SavedCircuit : FileSaveTables {
  SavedCircuit() {
    parts = {MakePart(31, 1, 100, 200, "10k", "{---}"),
             MakePart(36, 2, -50, 300, "180", "Q\t1"),
             MakePart(30, 1, 400, 400, "20k", "{---}\t11"),
             MakePart(41, 1, 600, 100, "sin 0 0 1k 1 0 0 0", "{---}"),
             MakePart(41, 2, 700, 100, "pulse 0 1m 1m 1 0 0 0", "{---}"),
             MakePart(44, 1, 800, 100, "", "{---}"),
             MakePart(91, 3, 900, 100, "", "{---}"),
             MakePart(35, 1, 100, 500, "0", "{---}")};
    transistor[1] = NewTransistorParams(36);
    transistor[1][TransistorParam::BF] = 222.0;
    opamp[0] = NewOpAmpParams();
    opamp[0][OpAmpParam::GAIN] = 20000.0;
    transformer[2] = NewTransformerParams(91);
    transformer[2][TransformerParam::R_PRIMARY2] = 12.5;
    wires = {{0, 0, 100, 0, 3, 0}, {100, 0, 100, 50, -6, 0x00FF0001}};
    junctions = {{100, 0}, {-20, 30}};
    filter_sets[0] = FilterCoefRecord::NewFilter(4, 1.0, 1000.0);
    filter_sets[0].real = {1, 2, 3, 4};
    filter_sets[0].imag = {-1, -2, -3, -4};
    numbering.GetUseNum(31);
    numbering.GetUseNum(31);
    numbering.Preserve(31, 2);
    // The rows as the editor leaves them: every part's number is taken.
    for (const PartRecord& p : parts) {
      if (!numbering.IsStockNum(p.kind, p.DesignatorNumber())) {
        numbering.CollectUseNum(p.kind, p.DesignatorNumber());
      }
    }
    for (int t = 0; t < 9; ++t) {
      for (int g = 0; g < 8; ++g) {
        line_texts[t][g] = std::string(DefaultGeneratorLine(t));
        line_pointers[t][g] = line_texts[t][g].c_str();
      }
    }
    line_texts[0][1] = "sin 50 0.5 2k 1 0 0 0";
    line_pointers[0][1] = line_texts[0][1].c_str();
    scope_records[1].fill(0x5A);
    analyzer_records[0].fill(0x3C);
    tester_records[4].fill(0);
    tester_records[4][56 + 7] = 0x3F;  // 1.0 at offset 56
    scope_windows[1] = &scope_records[1];
    analyzer_windows[0] = &analyzer_records[0];
    tester_windows[4] = &tester_records[4];
    instrument_list = {&analyzer_records[0], &scope_records[1], nullptr};
    view.placement = {0, 1, {-1, -1}, {-1, -1}, {10, 20, 810, 620}};
    view.scroll_x_word = (10u << 24) | 300u;
    view.scroll_y_word = (10u << 24) | 400u;
    view.masked_function_code = 1u ^ kFunctionCodeMask;
    view.client_top = 4;
    view.client_height = 102;
    view.step_time = 0.1;
    bar_layout.layout_code = 12;
    bar_layout.tool_bar = {1, 2, 3, 4};
    brush = {0, 0x00C0C0C0, 0};
    sheet_kinds = {400, 409, 410, 411};
    sheet_texts = {"Hello", "pic\\a.bmp", "Mark", "graph"};
    for (auto& r : sheet_records) r.fill(0);
    sheet_records[0][0] = 7;
    for (int i = 0; i < 4; ++i) sheet_text_pointers[i] = sheet_texts[i].c_str();

    modified = 1;
    save.sheet_object_count = 4;
    save.sheet_object_kinds = sheet_kinds.data();
    save.sheet_object_records = sheet_records.data();
    save.sheet_object_texts = sheet_text_pointers.data();
    save.analysis_interval = 200;
    save.part_count = static_cast<int>(parts.size());
    save.parts = parts.data();
    save.generator_count = 2;
    save.wire_count = static_cast<int>(wires.size());
    save.wires = wires.data();
    save.junction_count = static_cast<int>(junctions.size());
    save.junctions = junctions.data();
  }

  std::vector<std::uint8_t> Image() {
    platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
    const int n = FileSave(&save, &block, 0);
    std::vector<std::uint8_t> image;
    if (n > 0) {
      const auto* p = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
      image.assign(p, p + n);
    }
    platform::GlobalFree(block);
    return image;
  }

  std::vector<PartRecord> parts;
  std::vector<WireRecord> wires;
  std::vector<JunctionRecord> junctions;
  std::array<std::array<std::string, 8>, 9> line_texts;
  std::array<std::int32_t, 4> sheet_kinds{};
  std::array<SheetObjectRecordImage, 4> sheet_records{};
  std::array<std::string, 4> sheet_texts;
  std::array<const char*, 4> sheet_text_pointers{};
};

CircuitFileBuilder FromImage(const std::vector<std::uint8_t>& image) {
  CircuitFileBuilder b = CircuitFileBuilder::Empty();
  b.bytes = image;
  return b;
}

TEST(CircuitFileRoundTripTest, WritersFileComesBackWhole) {
  SavedCircuit saved;
  const std::vector<std::uint8_t> image = saved.Image();
  ASSERT_FALSE(image.empty());
  ReaderRig rig;
  // Without a frame the instrument positions stay as stored.
  rig.host.with_metrics = false;
  ASSERT_EQ(rig.Read(FromImage(image)), CircuitReadResult::kRead);
  EXPECT_TRUE(rig.Boxes().empty());

  ASSERT_EQ(rig.model.PartCount, static_cast<int>(saved.parts.size()));
  for (std::size_t i = 0; i < saved.parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rig.model.Parts[i], saved.parts[i]);
  }
  EXPECT_EQ(rig.model.TransistorParams[1], saved.transistor[1]);
  EXPECT_EQ(rig.model.OpAmpParams[0], saved.opamp[0]);
  EXPECT_EQ(rig.model.TransformerParams[2], saved.transformer[2]);
  ASSERT_EQ(rig.model.WireCount, 2);
  EXPECT_EQ(rig.model.Wires[1], saved.wires[1]);
  ASSERT_EQ(rig.model.JunctionCount, 2);
  EXPECT_EQ(rig.model.Junctions[1], saved.junctions[1]);
  EXPECT_EQ(rig.model.GeneratorCount, 2);
  EXPECT_EQ(rig.model.FilterCount, 1);
  EXPECT_EQ(rig.model.FilterCoefs[0].real, saved.filter_sets[0].real);
  EXPECT_EQ(rig.model.FilterCoefs[0].imag, saved.filter_sets[0].imag);
  EXPECT_EQ(rig.model.FilterCoefs[0].tap_count, saved.filter_sets[0].tap_count);
  EXPECT_EQ(rig.model.FilterCoefs[0].sampling_frequency, saved.filter_sets[0].sampling_frequency);
  for (int row = 0; row < kPartKindRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(rig.model.PartsNum.GetCnt(30 + row), saved.numbering.GetCnt(30 + row));
    EXPECT_EQ(rig.model.PartsNum.GetNewNum(30 + row), saved.numbering.GetNewNum(30 + row));
  }
  EXPECT_EQ(rig.host.lines.Line(0, 1), "sin 50 0.5 2k 1 0 0 0");
  EXPECT_EQ(rig.host.lines.Line(2, 0), DefaultGeneratorLine(2));
  EXPECT_EQ(rig.model.AnalysisInterval, 200);

  EXPECT_EQ(rig.records.scope[1], saved.scope_records[1]);
  EXPECT_EQ(rig.records.analyzer[0], saved.analyzer_records[0]);
  EXPECT_EQ(rig.records.tester[4], saved.tester_records[4]);
  EXPECT_EQ(rig.host.shown, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}));
  EXPECT_EQ(rig.state.FunctionCodeWord, 1u);
  EXPECT_EQ(GetI32(rig.records.view, 36), 810);
  EXPECT_EQ(rig.host.brush.colour, 0x00C0C0C0u);
  ASSERT_EQ(rig.host.bars.size(), 1u);
  EXPECT_EQ(rig.host.bars[0].tool_bar_rect[3], 4);

  ASSERT_EQ(rig.courseware.made.size(), 4u);
  EXPECT_EQ(rig.model.SheetObjectRecords[0][0], 7);
  EXPECT_EQ(RecordText(rig.model.SheetObjectTexts[0]), "Hello");
  EXPECT_EQ(rig.courseware.made[1].text, "pic\\a.bmp");
  EXPECT_EQ(rig.courseware.made[2].text, "Mark");
  EXPECT_EQ(rig.courseware.made[3].text, "graph");
  EXPECT_EQ(rig.model.Modified, 0);
}

// The writer stores a signal file or coefficient file name only when the
// reader takes it back whole: up to 254 characters and no line feed, at
// which the reader ends a name (a Linux file name may hold one) and would
// read the rest as sections. Any other name (one the program did not refuse
// where it came in) is left out, so the circuit still opens whole: the
// generator without a file, the filter with its coefficients. So is a name
// whose last byte would begin a double-byte character: the reader's text
// field drops that byte, and the name read back would be another file's. A
// carriage return ends nothing and comes back in its name.
TEST(CircuitFileRoundTripTest, NamesAreWrittenOnlyWhenTheyReadBack) {
  const struct {
    std::string signal, filter;
    bool kept;
  } cases[] = {
      {".\\" + std::string(251, 's'), "flt\\" + std::string(249, 'f'), true},   // 253
      {".\\" + std::string(252, 's'), "flt\\" + std::string(250, 'f'), true},   // 254
      {".\\" + std::string(253, 's'), "flt\\" + std::string(251, 'f'), false},  // 255
      {".\\" + std::string(254, 's'), "flt\\" + std::string(252, 'f'), false},  // 256
      {".\\" + std::string(298, 's'), "flt\\" + std::string(296, 'f'), false},  // 300
      {".\\snd\\a\nb.wav", "flt\\lp\n.tap", false},
      {".\\snd\\a\rb.wav", "flt\\lp\r.tap", true},
      {".\\snd\\a\x83", "flt\\lp\x83", false},
      // A whole double-byte character whose trail byte could lead one.
      {".\\snd\\a\x83\x83", "flt\\lp\x83\x83", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.signal));
    SavedCircuit saved;
    saved.signal_file_pointers[1] = c.signal.c_str();
    saved.filter_name_pointers[0] = c.filter.c_str();
    const std::vector<std::uint8_t> image = saved.Image();
    ASSERT_FALSE(image.empty());
    ReaderRig rig;
    rig.host.with_metrics = false;
    rig.host.openable_signal_files = {c.signal};
    rig.host.existing_filter_files = {c.filter};
    ASSERT_EQ(rig.Read(FromImage(image)), CircuitReadResult::kRead);
    EXPECT_TRUE(rig.Boxes().empty());
    ASSERT_EQ(rig.model.PartCount, static_cast<int>(saved.parts.size()));
    for (std::size_t i = 0; i < saved.parts.size(); ++i)
      EXPECT_EQ(rig.model.Parts[i], saved.parts[i]);
    EXPECT_EQ(rig.model.GeneratorCount, 2);
    using Opened = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(rig.host.opened_signal_files, (c.kept ? Opened{{c.signal, 1}} : Opened{}));
    EXPECT_EQ(RecordText(rig.model.FilterNames[0]), c.kept ? c.filter : "");
    EXPECT_EQ(rig.model.FilterCoefs[0].real,
              c.kept ? std::vector<double>{} : saved.filter_sets[0].real);
    EXPECT_EQ(rig.model.FilterCount, 1);
    EXPECT_EQ(rig.host.lines.Line(0, 1), "sin 50 0.5 2k 1 0 0 0");
  }
}

// A generator's values read back are the values saved, saved again as
// often as the user likes: near the smallest doubles too, where the style's
// texts cannot show them (a few significant bits, or more digits than the
// texts carry), and when the line has no room for every value written
// unrounded. Ordinary values keep the texts the style gives them.
TEST(CircuitFileRoundTripTest, GeneratorValuesReadBackAsSaved) {
  const struct {
    const char* what;
    std::string line;
    const char* read_back;  // null: whatever holds the values
  } cases[] = {
      {"ordinary values", "sin 50 0.5 2k 1 1m 0 3", "sin 50 0.5 2k 1 1m 0 3"},
      {"seven subnormal values", "sin 9e-323 9e-323 9e-323 9e-323 9e-323 9e-323 9e-323", nullptr},
      {"the smallest normal and subnormal", "sin 2.2250738585072014e-308 5e-324 -9e-323 0 1 0 0",
       nullptr},
      {"subnormals of many digits", "sin 1.2345678901234567e-320 2.225073858507201e-308 0 0 0 0 0",
       nullptr},
  };
  const auto values = [](std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string token;
    in >> token;
    std::vector<double> v;
    while (in >> token) v.push_back(ParseSiValue(token));
    return v;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string line = c.line;
    for (int save = 1; save <= 3; ++save) {
      SCOPED_TRACE(save);
      SavedCircuit saved;
      saved.line_texts[0][1] = line;
      saved.line_pointers[0][1] = saved.line_texts[0][1].c_str();
      ReaderRig rig;
      rig.host.with_metrics = false;
      ASSERT_EQ(rig.Read(FromImage(saved.Image())), CircuitReadResult::kRead);
      line = std::string(rig.host.lines.Line(0, 1));
      EXPECT_LE(line.size(), 79u);
      EXPECT_EQ(values(line), values(c.line)) << line;
      if (c.read_back) {
        EXPECT_EQ(line, c.read_back);
      }
    }
  }
}

// What must hold after any read, whatever the file held.
void ExpectWithinTables(const ReaderRig& rig) {
  const CircuitModel& m = rig.model;
  ASSERT_GE(m.PartCount, 0);
  ASSERT_LE(m.PartCount, kPartSlots);
  ASSERT_LE(m.WireCount, kMaxWires);
  ASSERT_LE(m.JunctionCount, kMaxJunctions);
  ASSERT_LE(m.GeneratorCount, kMaxGenerators);
  int grounds = 0;
  for (int i = 0; i < m.PartCount; ++i) {
    const PartRecord& p = m.Parts[i];
    ASSERT_TRUE(IsTablePartKind(p.kind));
    ASSERT_GE(p.DesignatorNumber(), 1);
    ASSERT_LE(p.DesignatorNumber(), kMaxDesignatorNumber);
    ASSERT_NE(std::memchr(p.value_text.data(), 0, p.value_text.size()), nullptr);
    ASSERT_NE(std::memchr(p.label_text.data(), 0, p.label_text.size()), nullptr);
    if (p.kind == kKindGround) ++grounds;
  }
  ASSERT_LE(grounds, kMaxGrounds);
  ASSERT_LE(m.PartCount - grounds, kMaxParts);
  for (const FilterCoefRecord& f : m.FilterCoefs) {
    if (!f.real.empty()) {
      ASSERT_EQ(static_cast<std::size_t>(f.point_count), f.real.size());
    }
  }
  ASSERT_LE(rig.courseware.texts, kMaxTextObjects);
  ASSERT_LE(rig.courseware.buttons_pictures, kMaxButtonsAndPictures);
  ASSERT_LE(rig.courseware.graphs, kMaxGraphs);
}

TEST(CircuitFileRoundTripTest, MutatedFilesNeverLeaveTheTables) {
  SavedCircuit saved;
  std::vector<std::vector<std::uint8_t>> seeds = {saved.Image()};
  {
    auto old = CircuitFileBuilder("2.6");
    old.Tag(36).Words({0, 0, 1, 0, 10, 10}).Double(100).Word(0);
    for (int i = 0; i < 41; ++i) old.Double(1.0);
    old.Words({1, 2, 3, -2, 17224, 4, 17225}).Tag(20).Words({0, 0, 10, 0, 1});
    old.Tag(26).Words({0, -2, 4}).Double(100).Words({1, 1, 2}).Double(1).Double(2).Word(1);
    for (int i = 0; i < 4; ++i) old.Double(i);
    seeds.push_back(old.bytes);
    auto page = CircuitFileBuilder("4.032", 0, 4526);
    page.SheetObject(410, std::vector<std::uint8_t>(304), std::string("Go\0", 3));
    page.Numbered(502, 1, std::vector<std::uint8_t>(64)).Generator(10, {1, 2}).Generator(13, {});
    page.Text("f.wav\n");
    seeds.push_back(page.bytes);
  }

  ReaderRig rig;
  rig.state.GuideOpenFlag = true;
  std::mt19937 random(20261214);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int runs = 0;
  while (runs < 4000 && std::chrono::steady_clock::now() < deadline) {
    std::vector<std::uint8_t> image = seeds[random() % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits && image.size() > 4; ++e) {
      // Past the header most of the time, so the sections are what changes.
      const std::size_t at = 2 + random() % (image.size() - 2);
      switch (random() % 5) {
        case 0:
          image[at] = static_cast<std::uint8_t>(random());
          break;
        case 1:
          image[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
          break;
        case 2:
          image.resize(at);
          break;
        case 3:
          image.insert(image.begin() + static_cast<std::ptrdiff_t>(at),
                       static_cast<std::uint8_t>(random()));
          break;
        default: {
          // A word set to a boundary value.
          static constexpr int kValues[] = {-1,  0,    1,    399,   400,   700,
                                            701, 1000, 3200, 32767, -32768};
          const int v = kValues[random() % std::size(kValues)];
          image[at] = static_cast<std::uint8_t>(v & 0xFF);
          if (at + 1 < image.size()) image[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
          break;
        }
      }
    }
    SCOPED_TRACE(runs);
    rig.Read(FromImage(image), (runs & 1) != 0);
    ExpectWithinTables(rig);
    if (testing::Test::HasFatalFailure()) return;
    ++runs;
  }
  EXPECT_GT(runs, 100);
}

int PartIndex(const CircuitModel& m, int kind, int number) {
  for (int i = 0; i < m.PartCount; ++i) {
    if (m.Parts[i].kind == kind && m.Parts[i].DesignatorNumber() == number) return i;
  }
  return -1;
}

// A file the program wrote, cut anywhere and opened in a new program or
// after an earlier circuit: the parts kept keep their numbers, the numbering
// hands out only numbers it could have handed out, the circuit saved as
// opened opens whole, and a part placed afterwards gets a number of its own
// (and leaves a kept transistor's model alone).
TEST(CircuitFileRoundTripTest, CutWritersFileGivesNewPartsNumbersOfTheirOwn) {
  // The guide circuit with R1 deleted and a transistor of a model of its own.
  ReaderRig guide;
  {
    std::ifstream in(fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm",
                     std::ios::binary);
    const std::vector<std::uint8_t> shipped{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
    ASSERT_EQ(guide.Read(FromImage(shipped)), CircuitReadResult::kRead);
  }
  CircuitModel& edited = guide.model;
  const int r1 = PartIndex(edited, kKindResistor, 1);
  ASSERT_NE(r1, -1);
  ASSERT_NE(PartIndex(edited, kKindResistor, 2), -1);
  DeletePart(edited, r1);
  ASSERT_EQ(RegisterPart(edited, -1, false, PartPlacement{kKindNpn, 400, 100}), kRegisterDone);
  const int q = edited.Parts[edited.PartCount - 1].DesignatorNumber();
  constexpr double kOwnBeta = 321.0;
  edited.TransistorParams[q - 1][TransistorParam::BF] = kOwnBeta;
  CircuitWriter writer;
  const std::vector<std::uint8_t> image = writer.Image(edited);
  ASSERT_FALSE(image.empty());
  // One folder for all the files read; each is written once (writing a file
  // over again makes the file system flush it).
  const fs::path folder =
      fs::path(testing::TempDir()) / ("zb_cut_writers_file_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  int files = 0;
  auto read = [&folder, &files](ReaderRig& rig, const std::vector<std::uint8_t>& bytes) {
    const fs::path file = folder / (std::to_string(files++) + ".zvm");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return rig.reader.Read(file, false);
  };

  // An earlier circuit whose R2 and Q1 were deleted: its rows offer the
  // numbers the file's parts hold.
  std::vector<CircuitFileBuilder::Row> earlier(7);
  earlier[1] = {1, 4, {2}};
  earlier[6] = {1, 3, {1}};
  const std::vector<std::uint8_t> earlier_file = CircuitFileBuilder().Numbering(earlier).bytes;
  ReaderRig reopened;
  auto expect_saved_file_opens_whole = [&](const CircuitModel& saved) {
    ASSERT_EQ(read(reopened, writer.Image(saved)), CircuitReadResult::kRead);
    EXPECT_EQ(reopened.model.PartCount, saved.PartCount);
  };

  const std::size_t header = 2 + std::string("Zolvem Beranth Version 4.032\n").size() + 2;
  ReaderRig rig;
  CircuitModel& m = rig.model;
  for (std::size_t n = header; n <= image.size(); ++n) {
    for (const bool new_program : {true, false}) {
      SCOPED_TRACE(testing::Message() << "cut at " << n << " of " << image.size()
                                      << (new_program ? " in a new program" : " after another"));
      if (new_program) {
        // A new program's numbering, as constructed: its free lists hold
        // nothing but zeros.
        std::destroy_at(&m.PartsNum);
        std::construct_at(&m.PartsNum, kNumberingCapacity);
      } else {
        ASSERT_EQ(read(rig, earlier_file), CircuitReadResult::kRead);
      }
      const std::vector<std::uint8_t> cut(image.begin(),
                                          image.begin() + static_cast<std::ptrdiff_t>(n));
      const CircuitReadResult result = read(rig, cut);
      ASSERT_TRUE(result == CircuitReadResult::kRead || result == CircuitReadResult::kDamaged);
      for (int i = 0; i < m.PartCount; ++i) {
        const PartRecord& p = m.Parts[i];
        EXPECT_TRUE(m.PartsNum.IsStockNum(p.kind, p.DesignatorNumber()))
            << p.kind << " " << p.DesignatorNumber();
      }
      for (int kind = kFirstPartKind; kind <= kLastTablePartKind; ++kind) {
        int previous = 0;
        for (int i = 0; i < m.PartsNum.GetCnt(kind); ++i) {
          EXPECT_GT(m.PartsNum.GetNum(kind, i), previous) << kind << " " << i;
          previous = m.PartsNum.GetNum(kind, i);
        }
        EXPECT_LT(previous, m.PartsNum.GetNewNum(kind)) << kind;
      }
      expect_saved_file_opens_whole(m);

      const int kept_q = PartIndex(m, kKindNpn, q);
      for (const PartKind kind : {kKindResistor, kKindNpn}) {
        ASSERT_EQ(RegisterPart(m, -1, false, PartPlacement{kind, 600, 100 + 40 * kind}),
                  kRegisterDone);
        const int number = m.Parts[m.PartCount - 1].DesignatorNumber();
        EXPECT_EQ(PartIndex(m, kind, number), m.PartCount - 1) << kind << " " << number;
      }
      if (kept_q != -1) {
        EXPECT_EQ(m.TransistorParams[q - 1][TransistorParam::BF], kOwnBeta);
      }
      expect_saved_file_opens_whole(m);
      if (testing::Test::HasFailure()) break;
    }
    if (testing::Test::HasFailure()) break;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zb
