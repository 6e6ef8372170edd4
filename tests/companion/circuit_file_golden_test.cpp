// Circuit-file images checked against bytes built here from the file's
// description, entry by entry.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "circuit_file_fixture.h"
#include "companion/file_save.h"
#include "expected_bytes.h"
#include "platform/global_memory.h"

namespace zb {
namespace {

using test::ExpectedBytes;
using test::MakePart;
using test::SaveTables;

std::vector<std::uint8_t> Save(const FileSaveStruct& save, int clear_modified = 0) {
  platform::GlobalHandle block = platform::GlobalAlloc(1'100'000);
  const int n = FileSave(&save, &block, clear_modified);
  std::vector<std::uint8_t> bytes;
  if (n > 0) {
    const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
    bytes.assign(data, data + n);
  }
  platform::GlobalFree(block);
  return bytes;
}

// Header: kind 2745 (B9 0A), the version line, the interval 200 (C8 00).
void Header(ExpectedBytes& e) {
  e.Raw({0xB9, 0x0A}).T("Zolvem Beranth Version 4.032\n").Raw({0xC8, 0x00});
}

// The numbering entry: rows for kinds 30..99; `rows` gives the non-empty
// ones as {kind: {next-new, free numbers...}}.
void Numbering(ExpectedBytes& e, const std::map<int, std::vector<int>>& rows) {
  int free_total = 0;
  for (const auto& [kind, row] : rows) free_total += static_cast<int>(row.size()) - 1;
  e.W(0).W(2 * (141 + free_total)).W(70);
  for (int kind = 30; kind <= 99; ++kind) {
    const auto it = rows.find(kind);
    if (it == rows.end()) {
      e.W(0).W(1);
      continue;
    }
    e.W(static_cast<int>(it->second.size()) - 1);
    for (int v : it->second) e.W(v);
  }
}

// Bar layout (code 12, rectangles 1,2,3,4 and 5,6,7,-8), background (solid,
// 0xC0C0C0), as the fixture sets them.
void BarAndBackground(ExpectedBytes& e) {
  e.Raw({0xA4, 0x01, 0x42, 0x00});  // tag 420, length 66
  e.W(12).L(1).L(2).L(3).L(4).Zeros(16).L(5).L(6).L(7).L(static_cast<std::uint32_t>(-8)).Zeros(16);
  e.Raw({0xF9, 0x01, 0x0C, 0x00});  // tag 505, length 12
  e.L(0).L(0x00C0C0C0).L(0);
}

void View(ExpectedBytes& e) {
  e.Raw({0xF7, 0x01, 0x48, 0x00});  // tag 503, length 72
  for (std::int32_t v : {44, 0, 1, -1, -1, -1, -1, 10, 20, 810, 620}) {
    e.L(static_cast<std::uint32_t>(v));
  }
  e.L((11u << 24) | 300u).L((10u << 24) | 400u).L(0xDEADBEEF).L(4).L(102).D(0.2);
}

void ExpectSameBytes(const std::vector<std::uint8_t>& actual, const ExpectedBytes& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] != expected.bytes()[i]) {
      ADD_FAILURE() << "first difference at byte " << i << ": " << int(actual[i]) << " instead of "
                    << int(expected.bytes()[i]);
      return;
    }
  }
}

TEST(CircuitFileGoldenTest, EmptyCircuit) {
  SaveTables t;
  ExpectedBytes e;
  Header(e);
  e.Raw({0x14, 0x00, 0x02, 0x00, 0x00, 0x00});  // wires: tag 20, length 2, count 0
  e.Raw({0x15, 0x00, 0x02, 0x00, 0x00, 0x00});  // junctions: tag 21, length 2, count 0
  e.Raw({0x00, 0x00, 0x1A, 0x01, 0x46, 0x00});  // numbering: tag 0, length 282, 70 rows
  for (int row = 0; row < 70; ++row) e.Raw({0x00, 0x00, 0x01, 0x00});
  e.Raw({0x1A, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00});  // filters: tag 26, 2, none
  BarAndBackground(e);
  View(e);
  ExpectSameBytes(Save(t.save), e);
}

struct RichCircuit {
  RichCircuit() {
    // One signal generator with a line of every kind.
    static const char* const kLines[9] = {"sin 0 0 1k 1 0 0 0",
                                          "cos 50 2",
                                          "pulse 1k 2M 3 4 5 6 7\tnote",
                                          "tria",
                                          "rmpu 1 2 3 4 5 6 7 8",
                                          "",
                                          "ext 2.5k",
                                          "imp 100",
                                          "noise 0.5"};
    for (int k = 0; k < 9; ++k) t.line_pointers[k][0] = kLines[k];
    t.save.generator_count = 1;
    t.signal_file_pointers[0] = ".\\snd\\a.wav";

    PartRecord resistor = MakePart(31, 1, 100, 200, "10k", "{---}");
    resistor.SetRotation(1);
    resistor.attribute |= PartRecord::kMirrorBit;
    resistor.nets[0] = 3;
    resistor.nets[1] = 0;
    // Off-sheet position and a large variant: clamped into their words.
    PartRecord opamp = MakePart(30, 2, 40000, -40000, "100k", std::string(80, 'L').c_str());
    opamp.variant = 70000;
    opamp.nets[0] = 1;
    opamp.nets[1] = 2;
    opamp.nets[2] = 4;
    t.opamp[1].word = 3;
    for (int i = 0; i < 12; ++i) t.opamp[1].values[i] = i + 0.25;
    PartRecord filter1 = MakePart(44, 1, 300, 300);
    PartRecord filter3 = MakePart(44, 3, 400, 300);
    PartRecord text_part = MakePart(72, 1, 500, 300);  // its text is not filled in
    PartRecord led = MakePart(43, 1, 600, 300, "R");
    for (int i = 0; i < 10; ++i) t.diode[0].values[i] = 2.0 * i;
    t.SetParts({resistor, opamp, filter1, filter3, text_part, led});

    FilterCoefRecord& f1 = t.filter_sets[0];
    f1.point_count = 2;
    f1.real = {1.0, 0.5};
    f1.imag = {0.0, -0.5};
    f1.tap_count = 256;
    f1.sampling_frequency = 20000.0;
    f1.window = 1;
    f1.design_mode = 1;
    f1.low_frequency = 0.1;
    f1.high_frequency = 1e6;
    f1.log_sweep = 1;
    t.filter_name_pointers[2] = "lp.tap";

    t.SetWires({{10, 20, 110, 20, 5, 0}, {0, 0, 0, 50, -6, 0x12345603}});
    t.SetJunctions({{110, 20}});

    t.numbering.CollectUseNum(31, 1);
    t.numbering.CollectUseNum(31, 4);
    t.numbering.CollectUseNum(30, 2);
    t.numbering.CollectUseNum(44, 1);
    t.numbering.CollectUseNum(44, 3);
    t.numbering.CollectUseNum(72, 1);
    t.numbering.CollectUseNum(43, 1);

    for (int i = 0; i < 304; ++i) sheet_records[0][i] = static_cast<std::uint8_t>(i % 251);
    for (int i = 16; i < 20; ++i) sheet_records[0][i] = 0xAA;  // a text reference in memory
    t.save.sheet_object_count = 3;
    t.save.sheet_object_kinds = sheet_kinds;
    t.save.sheet_object_records = sheet_records;
    t.save.sheet_object_texts = sheet_texts;

    t.scope_windows[1] = &scope;
    t.analyzer_windows[0] = &analyzer;
    t.instrument_list = {&analyzer, &scope, nullptr};
    t.scope_records[1].fill(0x5C);
    t.analyzer_records[0].fill(0xA5);
    t.tester_windows[3] = &tester;
    t.tester_records[3].fill(0x33);
  }

  SaveTables t;
  std::int32_t sheet_kinds[3] = {400, 412, 0};
  SheetObjectRecordImage sheet_records[3]{};
  const char* sheet_texts[3] = {"abc", "probe", "skip"};
  int scope = 0, analyzer = 0, tester = 0;
};

ExpectedBytes RichCircuitBytes() {
  ExpectedBytes e;
  Header(e);
  // Generator 1: tag, 56, seven doubles; the signal-file line after "ext".
  e.W(10).W(56).D(0).D(0).D(1000).D(1).D(0).D(0).D(0);
  e.W(14).W(56).D(50).D(2).D(0).D(0).D(0).D(0).D(0);
  e.W(11).W(56).D(1000).D(2e6).D(3).D(4).D(5).D(6).D(7);
  e.W(15).W(56).D(0).D(0).D(0).D(0).D(0).D(0).D(0);
  e.W(12).W(56).D(1).D(2).D(3).D(4).D(5).D(6).D(7);
  e.W(16).W(56).D(0).D(0).D(0).D(0).D(0).D(0).D(0);
  e.W(13).W(56).D(2500).D(0).D(0).D(0).D(0).D(0).D(0);
  e.T(".\\snd\\a.wav\n");
  e.W(17).W(56).D(100).D(0).D(0).D(0).D(0).D(0).D(0);
  e.W(18).W(56).D(0.5).D(0).D(0).D(0).D(0).D(0).D(0);

  // Resistor: rotation 1, mirror 1, number 1, variant 0, (100, 200).
  e.W(31).W(12).W(1).W(1).W(1).W(0).W(100).W(200);
  e.W(3).T("10k").W(5).T("{---}").W(0);
  e.W(56).W(10).W(3).W(0);
  for (int i = 0; i < 8; ++i) e.Raw({0xFE, 0xFF});
  e.W(0);
  // Op-amp: clamped variant and position (FF 7F, FF 7F, 00 80), 80-byte
  // label whole, its 100-byte parameter record.
  e.W(30).W(12).W(0).W(0).W(2).Raw({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80});
  e.W(4).T("100k").W(80).T(std::string(80, 'L'));
  e.W(100).L(3);
  for (int i = 0; i < 12; ++i) e.D(i + 0.25);
  e.W(56).W(10).W(1).W(2).W(4);
  for (int i = 0; i < 7; ++i) e.W(-2);
  e.W(0);
  // Two filters, a kind-72 part with an empty text, an LED with its record.
  for (int number : {1, 3}) {
    e.W(44).W(12).W(0).W(0).W(number).W(0).W(number == 1 ? 300 : 400).W(300);
    e.W(0).W(0).W(0).W(56).W(10);
    for (int i = 0; i < 10; ++i) e.W(-2);
    e.W(0);
  }
  e.W(72).W(12).W(0).W(0).W(1).W(0).W(500).W(300).W(0).W(0).W(0).W(56).W(10);
  for (int i = 0; i < 10; ++i) e.W(-2);
  e.W(0);
  e.W(43).W(12).W(0).W(0).W(1).W(0).W(600).W(300).W(1).T("R").W(0).W(84).L(0);
  for (int i = 0; i < 10; ++i) e.D(2.0 * i);
  e.W(56).W(10);
  for (int i = 0; i < 10; ++i) e.W(-2);
  e.W(0);

  // Wires: tag 20, 14 * 2 + 2, count, five words each, then the attributes.
  e.W(20).W(30).W(2).W(10).W(20).W(110).W(20).W(5).W(0).W(0).W(0).W(50).W(-6);
  e.L(0).L(0x12345603);
  e.W(21).W(6).W(1).W(110).W(20);

  Numbering(e, {{30, {3, 1}}, {31, {5, 2, 3}}, {34, {2}}, {44, {4, 2}}, {72, {2}}});

  // Filters up to number 3: coefficients, unused, file name of part 3.
  e.W(26).L(2).W(3);
  e.L(38 + 16 * 2).W(0).W(-2).W(256).D(20000.0).W(1).W(1).W(2).D(0.1).D(1e6).W(1);
  e.D(1.0).D(0.5).D(0.0).D(-0.5);
  e.L(4).W(1).W(-1);
  e.L(4 + 6 + 1).W(2).W(3).T("lp.tap\n");

  BarAndBackground(e);

  // The text box only; its reference slot stored as 0.
  e.W(400).W(304);
  for (int i = 0; i < 304; ++i) e.Raw({(i >= 16 && i < 20) ? 0 : i % 251});
  e.W(4).T("abc").Raw({0});

  // Analyser 0 behind oscilloscope 1, then tester 3.
  e.W(501).W(0).W(194);
  for (int i = 0; i < 194; ++i) e.Raw({0xA5});
  e.W(500).W(1).W(480);
  for (int i = 0; i < 480; ++i) e.Raw({0x5C});
  e.W(502).W(3).W(64);
  for (int i = 0; i < 64; ++i) e.Raw({0x33});

  View(e);
  return e;
}

TEST(CircuitFileGoldenTest, RichCircuitHasEveryEntry) {
  RichCircuit c;
  const std::vector<std::uint8_t> first = Save(c.t.save, 1);
  ExpectSameBytes(first, RichCircuitBytes());
  EXPECT_EQ(c.t.untitled, 0);
  EXPECT_EQ(c.t.modified, 0);
  // The same record saved again gives the same bytes.
  EXPECT_EQ(Save(c.t.save, 1), first);
}

}  // namespace
}  // namespace zb
