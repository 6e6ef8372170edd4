// Damaged selection blocks: each check of the decoder refuses its block
// whole, says why (a wrong magic says nothing), and leaves the circuit as it
// was; random damage never gets past the table limits.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "block_fixture.h"
#include "model/record_text.h"
#include "model/selection_block.h"
#include "schematic/block_transfer.h"

namespace zb {
namespace {

using test::BlockBench;

// A value-initialised point, (0, 0), passed as the reference point to every serialize, paste and
// decode call below.
constexpr IntPoint kOrigin{};

// A circuit with a part of every tail form, a wire, a junction and a text
// box, all selected.
void BuildRichCircuit(BlockBench& b) {
  b.AddPart(kKindResistor, 1, 100, 100);
  b.AddPart(kKindDiode, 2, 200, 100);
  b.AddPart(kKindGenerator, 1, 300, 100);
  // The first signal-file slot gets its name before serializing, so the generator's tail carries
  // "a.wav"; its length word and bytes are counted in past_end's offset below.
  b.host.files.names[0] = "a.wav";
  b.AddPart(kKindDigitalFilter, 1, 400, 100);
  b.AddWire(100, 200, 400, 200, 1);
  b.AddJunction(200, 200);
  // SelectAll runs before the text box exists, so it selects only circuit items; the text box is
  // put into the selection by hand with its rectangle.
  b.SelectAll();
  b.window.AddObject(kKindTextBox, {10, 10, 60, 22}, "abc");
  b.selection.objects.push_back({b.window.objects[0].get(), {10, 10, 60, 22}});
}

// A failed decode is recorded as a test failure, but the partly filled block is still returned.
SelectionBlock Decoded(const std::vector<std::uint8_t>& bytes, int mode, bool header) {
  SelectionBlock b;
  EXPECT_EQ(ReadSelectionBlock(bytes, mode, header, b), BlockError::kNone);
  return b;
}

// A bare resistor whose terminals are all unconnected; used to fill blocks up to or past a count
// limit.
BlockPart Resistor(int number) {
  BlockPart p;
  p.record.kind = kKindResistor;
  p.record.SetDesignatorNumber(number);
  p.record.nets.fill(kNetNoTerminal);
  return p;
}

// Turns the resistor into another kind with that kind's empty tail, so generators, filters and
// parts with parameter records can be repeated without building a circuit.
BlockPart WithTail(PartKind kind, int number) {
  BlockPart p = Resistor(number);
  p.record.kind = kind;
  p.tail = EmptyBlockTail(kind);
  return p;
}

// Writes v little-endian over four bytes; .at() throws if the word would run past the end. For
// example, 3201 becomes 0x81 0x0C 0x00 0x00.
void SetWord(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    b.at(at + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// What a refused paste must leave alone.
std::vector<std::uint8_t> Fingerprint(BlockBench& b) {
  std::vector<std::uint8_t> f = b.transfer.SerializeSelection(kBlockModeAll, &kOrigin, false);
  const std::vector<std::uint8_t> sel =
      b.transfer.SerializeSelection(kBlockModeSelection, &kOrigin, false);
  f.insert(f.end(), sel.begin(), sel.end());
  ByteWriter extra;
  b.model.DiodeParams[500].Write(extra);
  extra.I32(static_cast<std::int32_t>(b.window.objects.size()));
  extra.I32(static_cast<std::int32_t>(b.model.FilterCoefs[5].real.size()));
  extra.I32(b.model.PartsNum.GetMaxNum(kKindResistor));
  extra.I32(b.model.CircuitResetCount);
  for (int t = 0; t < kGeneratorTables; ++t) {
    const auto line = b.host.lines.Line(t, 8);
    extra.Bytes(line.data(), line.size());
  }
  f.insert(f.end(), extra.out().begin(), extra.out().end());
  return f;
}

TEST(SelectionBlockChecks, EachCheckRefusesItsBlockAndChangesNothing) {
  BlockBench rich;
  BuildRichCircuit(rich);
  // A block with a header in selection mode; `base` is its decoded form, which each `sel` case
  // edits and encodes again.
  const auto valid = rich.transfer.SerializeSelection(kBlockModeSelection, &kOrigin, true);
  const SelectionBlock base = Decoded(valid, kBlockModeSelection, true);
  // The items block has no header; the designator checks are tested in this form.
  const auto items = rich.transfer.SerializeSelection(kBlockModeItems, &kOrigin, false);
  const SelectionBlock circuit = Decoded(items, kBlockModeItems, false);

  using Bytes = std::vector<std::uint8_t>;
  // The block is taken by value, so every case starts from an unchanged copy of base or circuit.
  auto edit = [](SelectionBlock b, const std::function<void(SelectionBlock&)>& change, int mode,
                 bool header) {
    change(b);
    return WriteSelectionBlock(b, mode, header);
  };
  auto sel = [&](const std::function<void(SelectionBlock&)>& change) {
    return edit(base, change, kBlockModeSelection, true);
  };
  auto rep = [&](const std::function<void(SelectionBlock&)>& change) {
    return edit(circuit, change, kBlockModeItems, false);
  };
  // Edits the encoded bytes directly, for damage that WriteSelectionBlock would not produce.
  auto bytes = [&](const std::function<void(Bytes&)>& change) {
    Bytes b = valid;
    change(b);
    return b;
  };
  const std::size_t end = valid.size();  // the text box's "abc" is last: L at end - 8
  // The parts alone, the filter last and one point longer.
  const Bytes filter_only = sel([](SelectionBlock& b) {
    // parts[3] is the digital filter, the fourth part added in BuildRichCircuit.
    auto& f = std::get<FilterTail>(b.parts[3].tail).record;
    // The arrays and the point count change together, so the block stays consistent and decodes
    // with kNone.
    f.real.resize(65);
    f.imag.resize(65);
    f.point_count = 65;
    // With wires, junctions and objects gone, the filter's points are the last bytes, so
    // past_end's offset lands on its point count.
    b.wires.clear();
    b.junctions.clear();
    b.objects.clear();
  });

  struct Case {
    const char* name;
    int mode;
    Bytes block;
    BlockError error;
  } cases[] = {
      {"wrong magic", kBlockModeSelection, bytes([](Bytes& b) { b[8] = 0; }),
       BlockError::kBadMagic},
      {"no room for the header", kBlockModeSelection, Bytes(valid.begin(), valid.begin() + 6),
       BlockError::kBadMagic},
      {"cut inside the last text", kBlockModeSelection,
       bytes([](Bytes& b) { b.erase(b.end() - 2, b.end()); }), BlockError::kTruncated},
      {"negative part count", kBlockModeSelection, bytes([](Bytes& b) { SetWord(b, 12, -1); }),
       BlockError::kTooManyItems},
      {"501 parts", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.parts.assign(501, Resistor(1)); }), BlockError::kTooManyItems},
      {"1011 wires", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.wires.assign(1011, WireRecord{}); }),
       BlockError::kTooManyItems},
      {"411 junctions", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.junctions.assign(411, JunctionRecord{}); }),
       BlockError::kTooManyItems},
      {"461 sheet objects", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.objects.assign(461, b.objects[0]); }),
       BlockError::kTooManyItems},
      {"part kind 100", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.parts[0].record.kind = kKindOutsideTables; }),
       BlockError::kBadKind},
      {"object kind 412", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.objects[0].kind = kKindProbeLabel; }), BlockError::kBadKind},
      {"value text without its NUL", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.parts[0].record.value_text.fill('a'); }),
       BlockError::kBadText},
      {"generator line without its NUL", kBlockModeSelection,
       sel([](SelectionBlock& b) { std::get<GeneratorTail>(b.parts[2].tail).lines[4].fill('a'); }),
       BlockError::kBadText},
      {"filter name without its NUL", kBlockModeSelection,
       sel([](SelectionBlock& b) { std::get<FilterTail>(b.parts[3].tail).name.fill('a'); }),
       BlockError::kBadText},
      // A circuit file would end these names early (the block reads a signal
      // file's name up to its first zero).
      {"signal file with a line feed", kBlockModeSelection,
       sel([](SelectionBlock& b) { std::get<GeneratorTail>(b.parts[2].tail).file_name = "a\nb"; }),
       BlockError::kBadFileName},
      {"signal file with a zero inside", kBlockModeSelection, sel([](SelectionBlock& b) {
         // The length argument keeps the zero inside the name; a plain literal would end there.
         std::get<GeneratorTail>(b.parts[2].tail).file_name = std::string("a\0b.wav", 7);
       }),
       BlockError::kBadFileName},
      {"filter name with a line feed", kBlockModeSelection, sel([](SelectionBlock& b) {
         SetRecordText(std::get<FilterTail>(b.parts[3].tail).name, "lp\n.tap");
       }),
       BlockError::kBadFileName},
      // Its text field drops a last byte that would begin a double-byte
      // character: the name would read back as another file's.
      {"filter name ending in a lone lead byte", kBlockModeSelection, sel([](SelectionBlock& b) {
         // The field is zeroed first, so 0x83 is followed only by zeros and is the name's last
         // byte.
         auto& name = std::get<FilterTail>(b.parts[3].tail).name;
         name.fill(0);
         std::memcpy(name.data(), "lp\x83", 3);
       }),
       BlockError::kBadFileName},
      // A signal file's name is the system's own (UTF-8), not CP932.
      {"signal file whose last byte could lead a double-byte character", kBlockModeSelection,
       sel([](SelectionBlock& b) {
         // The three bytes after "a" form one complete UTF-8 sequence, so the name is accepted
         // even though its last byte is 0x83, the byte refused at the end of a filter name.
         std::get<GeneratorTail>(b.parts[2].tail).file_name = "a\xe3\x81\x83";
       }),
       BlockError::kNone},
      {"signal file and filter name with a carriage return", kBlockModeSelection,
       sel([](SelectionBlock& b) {
         // A carriage return alone is accepted in both names, while a line feed is refused.
         std::get<GeneratorTail>(b.parts[2].tail).file_name = "a\rb.wav";
         SetRecordText(std::get<FilterTail>(b.parts[3].tail).name, "lp\r.tap");
       }),
       BlockError::kNone},
      {"sheet text of 3201 bytes", kBlockModeSelection,
       bytes([end](Bytes& b) { SetWord(b, end - 8, 3201); }), BlockError::kBadText},
      {"sheet text without its NUL", kBlockModeSelection, bytes([](Bytes& b) { b.back() = 'x'; }),
       BlockError::kBadText},
      {"terminal net 30000", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.parts[1].record.nets[1] = 30000; }), BlockError::kBadNet},
      {"wire net -7", kBlockModeSelection, sel([](SelectionBlock& b) { b.wires[0].net = -7; }),
       BlockError::kBadNet},
      {"a part far off the sheet", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.parts[0].record.x = 2'000'000'000; }),
       BlockError::kBadCoordinate},
      {"a sheet object wider than the sheet", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.objects[0].rect.right = 10 + kSheetWidth + 1; }),
       BlockError::kBadCoordinate},
      {"a sheet object turned inside out", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.objects[0].rect.bottom = 0; }), BlockError::kBadCoordinate},
      {"a consistent filter block", kBlockModeSelection, filter_only, BlockError::kNone},
      {"negative point count", kBlockModeSelection, sel([](SelectionBlock& b) {
         // -1 is refused as a count; it is not used as a length.
         std::get<FilterTail>(b.parts[3].tail).record.point_count = -1;
       }),
       BlockError::kTooManyItems},
      {"nine generators", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.parts.assign(9, WithTail(kKindGenerator, 1)); }),
       BlockError::kTooManySources},
      {"six filters", kBlockModeSelection,
       sel([](SelectionBlock& b) { b.parts.assign(6, WithTail(kKindDigitalFilter, 1)); }),
       BlockError::kTooManySources},
      {"a parameter record at part 200", kBlockModeSelection, sel([](SelectionBlock& b) {
         // The resistors need no parameter record, so the diode's record is the one at index 200.
         // The block is refused for that position; its 201 parts are still under the 501 limit.
         b.parts.assign(200, Resistor(1));
         b.parts.push_back(WithTail(kKindDiode, 1));
       }),
       BlockError::kTooManyParams},
      {"designator 701", kBlockModeItems,
       rep([](SelectionBlock& b) { b.parts[0].record.SetDesignatorNumber(701); }),
       BlockError::kBadDesignator},
      {"designator 0", kBlockModeItems,
       rep([](SelectionBlock& b) { b.parts[1].record.SetDesignatorNumber(0); }),
       BlockError::kBadDesignator},
      {"two parts numbered 1 in one row", kBlockModeItems,
       rep([](SelectionBlock& b) { b.parts.push_back(b.parts[0]); }), BlockError::kBadDesignator},
      {"generator numbered 9", kBlockModeItems,
       rep([](SelectionBlock& b) { b.parts[2].record.SetDesignatorNumber(9); }),
       BlockError::kTooManySources},
      {"filter numbered 6", kBlockModeItems,
       rep([](SelectionBlock& b) { b.parts[3].record.SetDesignatorNumber(6); }),
       BlockError::kTooManySources},
  };
  // That filter's point count made to run past the block: header, magic,
  // count, resistor, diode with its tail, generator with its tail ("a.wav"),
  // filter record and name.
  Bytes past_end = filter_only;
  // The offset adds up to 8 + 4 + 4 + 218 + 302 + 948 + 218 + 256 = 1958. Setting 100000 there
  // makes the points run past the block.
  SetWord(past_end, 8 + 4 + 4 + 218 + (218 + 84) + (218 + 720 + 4 + 6) + 218 + 256, 100000);

  // For a refused block, pasting and header parsing must both fail on a fresh bench, and the
  // bench's fingerprint must not change.
  auto check = [&](const char* name, int mode, const Bytes& block, BlockError expected) {
    SCOPED_TRACE(name);
    // The header follows from the mode, matching how the sources were serialized: selection blocks
    // with a header, items blocks without.
    const bool header = IsSelectionBlockMode(mode);
    SelectionBlock out;
    EXPECT_EQ(ReadSelectionBlock(block, mode, header, out), expected);
    if (expected == BlockError::kNone) return;
    // Each case gets a fresh bench with a resistor and a diode, so the changes one case makes
    // cannot hide another case's.
    BlockBench b;
    b.AddPart(kKindResistor, 1, 50, 50);
    b.AddPart(kKindDiode, 1, 70, 50);
    const auto before = Fingerprint(b);
    EXPECT_FALSE(b.transfer.PasteBlock(block, mode, &kOrigin, header));
    BlockItem item;
    EXPECT_FALSE(b.transfer.ParseBlockHeader(block, header, item));
    EXPECT_EQ(Fingerprint(b), before);
    // A wrong magic, including a block too short to hold one, is refused without any message.
    // Every other error shows a warning whose text contains BlockErrorText for that error.
    if (expected == BlockError::kBadMagic) {
      EXPECT_TRUE(b.host.messages.empty());
    } else {
      ASSERT_FALSE(b.host.messages.empty());
      // Only the first message's caption is checked; it is a fixed warning caption.
      EXPECT_EQ(b.host.captions[0], "編集操作の警告");
      EXPECT_NE(b.host.messages[0].find(BlockErrorText(expected)), std::string::npos);
    }
  };
  for (const Case& c : cases) check(c.name, c.mode, c.block, c.error);
  // past_end is built after the table from filter_only, so it is checked on its own.
  check("filter points past the end", kBlockModeSelection, past_end, BlockError::kTruncated);
}

TEST(SelectionBlockChecks, RandomDamageStaysWithinTheTables) {
  BlockBench rich;
  BuildRichCircuit(rich);
  // A second sheet object of another kind, with its own text, adds a second object form to the
  // damaged blocks.
  rich.window.AddObject(kKindGraph, {100, 300, 220, 400}, "120,100,0,0");
  struct Source {
    int mode;
    bool header;
    std::vector<std::uint8_t> bytes;
  };
  // The four sources cover each block mode: selection and all with a header, items and objects
  // without.
  const Source sources[] = {
      {kBlockModeSelection, true,
       rich.transfer.SerializeSelection(kBlockModeSelection, &kOrigin, true)},
      {kBlockModeItems, false, rich.transfer.SerializeSelection(kBlockModeItems, &kOrigin, false)},
      {kBlockModeObjects, false,
       rich.transfer.SerializeSelection(kBlockModeObjects, &kOrigin, false)},
      {kBlockModeAll, true, rich.transfer.SerializeSelection(kBlockModeAll, &kOrigin, true)},
  };
  // The values sit on or just past the limits tested above (460/461, 500/501, 1010, 3200/3201),
  // plus the int32 extremes. They are written at random offsets to hit counts and lengths.
  const std::int32_t words[] = {-1,
                                0,
                                1,
                                200,
                                460,
                                461,
                                500,
                                501,
                                1010,
                                3200,
                                3201,
                                0x7FFFFFFF,
                                static_cast<std::int32_t>(0x80000000u)};
  // The fixed seed makes the same damage happen on every run.
  std::mt19937 rng(20);
  auto pick = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  int accepted = 0;
  for (const Source& source : sources) {
    // One bench for each source, kept across its rounds, so accepted pastes pile up and the limits
    // are checked against a growing circuit.
    BlockBench b;
    for (int round = 0; round < 1500; ++round) {
      std::vector<std::uint8_t> block = source.bytes;
      // One to three damage steps per round.
      const int damage = 1 + static_cast<int>(pick(3));
      for (int d = 0; d < damage && !block.empty(); ++d) {
        switch (pick(4)) {
          case 0:
            // Flips one random bit of one byte.
            block[pick(block.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
          case 1:
            if (block.size() >= 4)
              SetWord(block, pick(block.size() - 3), words[pick(std::size(words))]);
            break;
          case 2:
            // Cuts the block to a random shorter length; zero empties it and ends the loop.
            block.resize(pick(block.size()));
            break;
          default:
            // Inserts 1 to 16 copies of one random byte at a random position.
            block.insert(block.begin() + static_cast<std::ptrdiff_t>(pick(block.size())),
                         pick(16) + 1, static_cast<std::uint8_t>(pick(256)));
            break;
        }
      }
      accepted += b.transfer.PasteBlock(block, source.mode, &kOrigin, source.header) ? 1 : 0;
      BlockItem item;
      // The result is ignored; the parse must only leave the tables within their limits.
      b.transfer.ParseBlockHeader(block, source.header, item);
      const CircuitModel& m = b.model;
      // These limits must hold whether the paste was accepted or refused.
      ASSERT_LE(m.PartCount, kPartSlots);
      ASSERT_LE(m.WireCount, kWireSlots);
      ASSERT_LE(m.JunctionCount, kJunctionSlots);
      ASSERT_LE(m.SelectedPartCount, kPartSlots);
      ASSERT_LE(m.SelectedWireCount, kWireSlots);
      ASSERT_LE(m.SelectedJunctionCount, kJunctionSlots);
      ASSERT_LE(b.selection.objects.size(), static_cast<std::size_t>(kSheetObjectSlots));
      ASSERT_LE(m.GeneratorCount, kMaxGenerators);
      ASSERT_LE(m.FilterCount, kMaxFilters);
      for (int p = 0; p < m.PartCount; ++p) {
        ASSERT_TRUE(IsAcceptedStoredPart(m.Parts[p].kind, m.Parts[p].DesignatorNumber()));
      }
      for (const FilterCoefRecord& f : m.FilterCoefs) {
        // Every filter slot keeps its real and imaginary arrays the same length.
        ASSERT_EQ(f.real.size(), f.imag.size());
      }
      // Floating objects would pile up; the set is dropped as a tool change would.
      if (IsSelectionBlockMode(source.mode)) {
        b.window.objects.clear();
        b.selection.objects.clear();
      }
    }
  }
  // Of the 6000 rounds, at least one must be accepted, so the test notices if the decoder refuses
  // every damaged block.
  EXPECT_GT(accepted, 0);  // some damage lands where any value is valid
}

}  // namespace
}  // namespace zb
