/*
 * Exercises the block transfer that turns a circuit selection into a byte block and pastes such
 * blocks back. Each test builds a circuit in a BlockBench fixture and calls SerializeSelection
 * with a block mode, a reference point and a header flag. It then checks the bytes by offset with
 * LeI32, LeF64 and CText, or hands them to PasteBlock or ParseBlockHeader on another bench and
 * checks its model, host files, generator lines, messages and sheet objects. Two helpers reach the
 * per-kind parameter tables through one variant visit, so round trips can compare parameter
 * records byte for byte.
 */
#include "schematic/block_transfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <type_traits>

#include "block_fixture.h"
#include "model/byte_image.h"
#include "model/param_tables.h"
#include "platform/message_box.h"

namespace zb {
namespace {

using test::BlockBench;
using test::CText;
using test::LeF64;
using test::LeI32;

// Zero reference point: stored part coordinates are position minus reference, so with kOrigin the
// stored x and y equal the part's own.
constexpr IntPoint kOrigin{};
constexpr std::size_t kPartAt = 8;  // first part record of a block without header
// Start of the tail that follows the first part record; the generator and filter tests read their
// tail layout from here.
constexpr std::size_t kTailAt = kPartAt + PartRecord::kByteSize;

// The stored image of the parameter record of `kind` at table `index`.
std::vector<std::uint8_t> ParamImage(CircuitModel& m, PartKind kind, int index) {
  // The record is written with its own Write, so two equal images mean two equal stored parameter
  // records.
  ByteWriter out;
  // A fresh tail of the kind is built only to pick the variant alternative, which decides which
  // parameter table ParamTableOf reaches.
  PartTail tail = EmptyBlockTail(kind);
  std::visit(
      [&](auto& t) {
        using T = std::decay_t<decltype(t)>;
        // Kinds without a tail, generators and filters have no parameter table here, so their
        // image stays empty.
        if constexpr (!std::is_same_v<T, std::monostate> && !std::is_same_v<T, GeneratorTail> &&
                      !std::is_same_v<T, FilterTail>) {
          // index is a zero-based table slot, one below the part's designator number: number 3 is
          // slot 2, number 501 is slot 500.
          ParamTableOf<T>(m)[static_cast<std::size_t>(index)].Write(out);
        }
      },
      tail);
  return out.out();
}

// Makes a part's parameter record differ from the new-part values.
void MarkParams(CircuitModel& m, PartKind kind, int index) {
  // Same variant dispatch as ParamImage, so both helpers reach the same table for a kind.
  PartTail tail = EmptyBlockTail(kind);
  std::visit(
      [&](auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (!std::is_same_v<T, std::monostate> && !std::is_same_v<T, GeneratorTail> &&
                      !std::is_same_v<T, FilterTail>) {
          auto& rec = ParamTableOf<T>(m)[static_cast<std::size_t>(index)];
          // Changing the word and the first value, the latter offset by the index, makes the
          // record differ from a new one and from other marked slots.
          rec.word = 7;
          rec.values[0] = 1.5 + index;
        }
      },
      tail);
}

// After the optional header, every block holds the magic and then only zero words: four counts for
// a selection block (8 + 4 + 16 = 28 bytes with header, 20 without), the magic alone for both
// no-items modes.
TEST(SelectionBlockWriter, EmptyAndItemlessBlocks) {
  struct Case {
    int mode;
    bool header;
    std::size_t size;
  } cases[] = {
      {kBlockModeSelection, true, 28},  // header, magic, four zero counts
      {kBlockModeSelection, false, 20}, {kBlockModeNoItems1, false, 4},
      {kBlockModeNoItems2, false, 4},   {kBlockModeNoItems2, true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " header " << c.header);
    BlockBench b;
    b.window.file_kind = kFileKindGuide;
    // An arbitrary function code, checked to come back as the header's second word.
    b.window.function_code = 0x8001;
    const auto bytes = b.transfer.SerializeSelection(c.mode, &kOrigin, c.header);
    ASSERT_EQ(bytes.size(), c.size);
    // The header is two 32-bit words, the kind and then the function code, so the magic moves from
    // offset 0 to 8.
    const std::size_t magic_at = c.header ? 8 : 0;
    if (c.header) {
      // The circuit's kind word, so that a copy buffer passes its header test.
      EXPECT_EQ(LeI32(bytes, 0), kFileKindGuide);
      EXPECT_EQ(LeI32(bytes, 4), 0x8001);
    }
    EXPECT_EQ(LeI32(bytes, magic_at), 42856);
    // Every word after the magic must be zero, so each count reports no items.
    for (std::size_t at = magic_at + 4; at < bytes.size(); at += 4) EXPECT_EQ(LeI32(bytes, at), 0);
  }
}

// With edit_selection on, the reference is the centre of the selection bounds rounded to the
// placing step: x 1234 becomes 1230 at step 10 and 1235 at step 5, y 567 becomes 570 and 565.
TEST(SelectionBlockWriter, SelectionCentreRoundsToThePlacingStep) {
  // Bounds 1200..1268 x 500..634: centre (1234, 567).
  struct Case {
    int step;
    IntPoint reference;
  } cases[] = {{10, {1230, 570}}, {5, {1235, 565}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    BlockBench b;
    b.AddPart(kKindResistor, 1, 1200, 500);
    b.AddPart(kKindResistor, 2, 1268, 634);
    b.SelectAll();
    b.window.edit_selection = true;
    b.window.step = c.step;
    const IntPoint given{9999, 9999};  // the centre wins in the edit-selection state
    const auto bytes = b.transfer.SerializeSelection(kBlockModeSelectedItems, &given, false);
    // Bytes 10 and 14 of a part record hold x and y relative to the reference: at step 10, 1200 -
    // 1230 = -30 and 500 - 570 = -70.
    EXPECT_EQ(LeI32(bytes, kPartAt + 10), 1200 - c.reference.x);
    EXPECT_EQ(LeI32(bytes, kPartAt + 14), 500 - c.reference.y);
  }
  // Otherwise the point given, or the snapped mouse point.
  BlockBench b;
  b.AddPart(kKindResistor, 1, 1200, 500);
  b.SelectAll();
  // The mouse point is used only when no point is given: 1200 - 100 = 1100 with the given point,
  // 500 - 400 = 100 with the mouse.
  b.window.mouse = {1000, 400};
  const IntPoint given{100, 50};
  EXPECT_EQ(LeI32(b.transfer.SerializeSelection(kBlockModeSelection, &given, false), kPartAt + 10),
            1100);
  EXPECT_EQ(LeI32(b.transfer.SerializeSelection(kBlockModeSelection, nullptr, false), kPartAt + 14),
            100);
}

// A lit LED (variant 1) is stored with variant 0 at byte 6 of its part record, and the paste reads
// back 0.
TEST(SelectionBlockWriter, LitLedIsStoredDarkAndComesBackDark) {
  BlockBench b;
  b.AddPart(kKindLed, 1, 100, 100, "R");
  b.model.Parts[0].variant = 1;
  b.SelectAll();
  const auto bytes = b.transfer.SerializeSelection(kBlockModeSelection, &kOrigin, false);
  EXPECT_EQ(LeI32(bytes, kPartAt + 6), 0);
  EXPECT_EQ(b.model.Parts[0].variant, 1);  // only the copy was changed
  BlockBench to;
  // A fresh bench receives the block; the pasted part shows up in PartCopy, the selection copy.
  ASSERT_TRUE(to.transfer.PasteBlock(bytes, kBlockModeSelection, &kOrigin, false));
  EXPECT_EQ(to.model.PartCopy[0].variant, 0);
}

// The generator tail is nine lines of 80 bytes (720), then a name length N and N bytes of file
// name with its NUL.
TEST(SelectionBlockWriter, GeneratorTailKeepsItsLinesAndFileName) {
  BlockBench b;
  b.AddPart(kKindGenerator, 1, 100, 100, "sin 0 0 2k 1 0 0 0");
  b.host.lines.SetLine(0, 0, "sin 0 0 2k 1 0 0 0");
  b.host.lines.SetLine(7, 0, "imp 0 0 0 2 0 0 0");
  b.SelectAll();
  auto bytes = b.transfer.SerializeSelection(kBlockModeSelectedItems, &kOrigin, false);
  // magic, count, part, 9 lines, N = 1 and one NUL, wire and junction counts
  ASSERT_EQ(bytes.size(), 4u + 4 + 218 + 720 + 4 + 1 + 4 + 4);
  EXPECT_EQ(CText(bytes, kTailAt), "sin 0 0 2k 1 0 0 0");
  EXPECT_EQ(CText(bytes, kTailAt + 6 * 80), "imp 0 0 0 2 0 0 0");  // imp before noise and ext
  EXPECT_EQ(CText(bytes, kTailAt + 8 * 80).substr(0, 3), "ext");
  // N counts the terminating NUL: 1 with no file name, 9 for "wave.wav".
  EXPECT_EQ(LeI32(bytes, kTailAt + 720), 1);
  EXPECT_EQ(bytes[kTailAt + 724], 0);

  // names[0] is the file slot of the generator with designator 1.
  b.host.files.names[0] = "wave.wav";
  bytes = b.transfer.SerializeSelection(kBlockModeSelectedItems, &kOrigin, false);
  EXPECT_EQ(LeI32(bytes, kTailAt + 720), 9);
  EXPECT_EQ(CText(bytes, kTailAt + 724), "wave.wav");
}

// A pasted generator whose signal file does not open here comes without it:
// a block from outside says so, as the circuit reader does; the undo
// history's own blocks do not.
TEST(SelectionBlockReader, ASignalFileThatDoesNotOpenIsSaidAtAPasteFromOutside) {
  // Each case writes a generator block naming gone.wav, marks that file missing and pastes the
  // block back into the same bench. A selection paste puts the file in the pending first-generator
  // slot, an item replace in slot 0; only blocks from outside give the message and caption.
  const struct {
    const char* name;
    int mode;
    BlockSource source;
    int slot;  // where the generator's file goes
    bool said;
  } cases[] = {
      {"paste", kBlockModeSelection, BlockSource::kOutside, kPendingFirstGenerator, true},
      {"page data", kBlockModeItems, BlockSource::kOutside, 0, true},
      {"undo", kBlockModeItems, BlockSource::kUndo, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlockBench b;
    b.AddPart(kKindGenerator, 1, 100, 100, "sin 0 0 2k 1 0 0 0");
    b.host.files.names[0] = "gone.wav";
    b.SelectAll();
    // Only selection modes carry the header, as IsSelectionBlockMode decides, so the header flag
    // follows the mode.
    const bool header = IsSelectionBlockMode(c.mode);
    const auto bytes = b.transfer.SerializeSelection(c.mode, &kOrigin, header);
    // The file goes missing only after writing, so the name is in the block but cannot be opened
    // at paste.
    b.host.files.missing = {"gone.wav"};
    ASSERT_TRUE(b.transfer.PasteBlock(bytes, c.mode, &kOrigin, header, c.source));
    // The paste still succeeds; the generator arrives with an empty file name in its slot.
    EXPECT_EQ(b.host.files.GetFileName(c.slot), "");
    if (c.said) {
      EXPECT_EQ(b.host.messages,
                std::vector<std::string>{"信号ファイル名 gone.wav\nのﾌｧｲﾙが開けません！"});
      EXPECT_EQ(b.host.captions, std::vector<std::string>{"ﾌｧｲﾙ読み込み ｴﾗｰ情報"});
    } else {
      EXPECT_TRUE(b.host.messages.empty());
    }
  }
}

// The filter tail is a 256-byte name field and a 1081-byte coefficient record: a point count,
// header words up to offset 57, then 64 real and 64 imaginary doubles (57 + 1024 = 1081; 256 +
// 1081 = 1337).
TEST(SelectionBlockWriter, FilterTailOf64PointsIs1337Bytes) {
  BlockBench b;
  b.AddPart(kKindDigitalFilter, 1, 100, 100, "1");
  FilterCoefRecord& set = b.model.FilterCoefs[0];
  set.real[3] = 0.25;
  set.imag[63] = -2.0;
  set.reserved = 77;  // a run-time reference in memory
  b.SelectAll();
  const auto bytes = b.transfer.SerializeSelection(kBlockModeSelectedItems, &kOrigin, false);
  ASSERT_EQ(bytes.size(), 4u + 4 + 218 + 1337 + 4 + 4);
  // The tail begins with the filter's name text.
  EXPECT_EQ(CText(bytes, kTailAt), "lpf.tap");
  const std::size_t record = kTailAt + 256;
  EXPECT_EQ(LeI32(bytes, record), 64);
  // Record offsets 21, 25, 49 and 53 are written as zero; the reserved value 77 set above must not
  // appear at any of them.
  for (std::size_t word : {21u, 25u, 49u, 53u}) EXPECT_EQ(LeI32(bytes, record + word), 0) << word;
  EXPECT_EQ(LeF64(bytes, record + 57 + 3 * 8), 0.25);
  // The imaginary values start after the 64 reals, at 57 + 512; index 63 is 504 bytes further on.
  EXPECT_EQ(LeF64(bytes, record + 57 + 64 * 8 + 63 * 8), -2.0);
}

// Every tail kind through both paste forms: a floating set takes the spare
// slots, a replace gives back the very bytes it was written from.
TEST(SelectionBlockPaste, RoundTripPerTailKind) {
  const PartKind kinds[] = {kKindResistor,
                            kKindOpAmp,
                            kKindOpAmpSupply,
                            kKindDiode,
                            kKindZener,
                            kKindLed,
                            kKindNpn,
                            kKindPnp,
                            kKindExOr,
                            kKindAnd,
                            kKindFlipFlop,
                            kKindNJfet,
                            kKindPJfet,
                            kKindNMos,
                            kKindPMosBackGate,
                            kKindTransformer,
                            kKindTransformerBothTaps,
                            kKindGenerator,
                            kKindDigitalFilter};
  for (PartKind kind : kinds) {
    SCOPED_TRACE(kind);
    BlockBench from;
    // Generators and filters use designator 2, the others 3; the slot index is number - 1
    // throughout.
    const int number = kind == kKindGenerator || kind == kKindDigitalFilter ? 2 : 3;
    from.AddPart(kind, number, 400, 300, "2k");
    MarkParams(from.model, kind, number - 1);
    from.host.lines.SetLine(3, number - 1, "tria 0 1m 1m 3 0 0 0");
    from.host.files.names[number - 1] = "in.wav";
    // Changes the coefficient set of filter slot 1, the slot of designator 2.
    if (kind == kKindDigitalFilter) from.model.FilterCoefs[1].imag[5] = 0.5;
    from.SelectAll();

    const IntPoint at{400, 300};
    // The reference equals the part's position, so the stored offset is zero and the pasted part
    // lands on the drop point.
    const auto floating = from.transfer.SerializeSelection(kBlockModeSelection, &at, true);
    BlockBench to;
    const IntPoint drop{1000, 900};
    ASSERT_TRUE(to.transfer.PasteBlock(floating, kBlockModeSelection, &drop, true));
    ASSERT_EQ(to.model.SelectedPartCount, 1);
    const PartRecord& pasted = to.model.PartCopy[0];
    // SelectedParts -1 marks a floating part with no entry in Parts.
    EXPECT_EQ(to.model.SelectedParts[0], -1);
    EXPECT_EQ(pasted.kind, kind);
    EXPECT_EQ(pasted.x, 1000);
    EXPECT_EQ(pasted.y, 900);
    EXPECT_EQ(RecordText(pasted.value_text), "2k");
    // The floating paste starts one drag, recorded as mode 2.
    EXPECT_EQ(to.window.drags, std::vector<int>{2});
    if (kind == kKindGenerator) {
      // Floating parts take spare designators: generator 9 (slot 8), filter 6 (slot 5), other
      // kinds 501 (slot 500), and their lines, files, coefficients and parameters move to those
      // slots.
      EXPECT_EQ(pasted.DesignatorNumber(), 9);
      EXPECT_EQ(to.host.lines.Line(3, 8), "tria 0 1m 1m 3 0 0 0");
      EXPECT_EQ(to.host.files.GetFileName(8), "in.wav");
    } else if (kind == kKindDigitalFilter) {
      EXPECT_EQ(pasted.DesignatorNumber(), 6);
      EXPECT_EQ(to.model.FilterCoefs[5], from.model.FilterCoefs[1]);
      EXPECT_EQ(RecordText(to.model.FilterNames[5]), "lpf.tap");
    } else {
      EXPECT_EQ(pasted.DesignatorNumber(), 501);
      // Parameter records compare by stored image, so the marked word and value must both carry
      // over.
      EXPECT_EQ(ParamImage(to.model, kind, 500), ParamImage(from.model, kind, number - 1));
    }

    // Item mode without header replaces the circuit; writing the result again must give identical
    // bytes, and the kind's highest number stays the source's designator.
    const auto items = from.transfer.SerializeSelection(kBlockModeItems, &kOrigin, false);
    BlockBench replaced;
    ASSERT_TRUE(replaced.transfer.PasteBlock(items, kBlockModeItems, &kOrigin, false));
    EXPECT_EQ(replaced.model.PartCount, 1);
    EXPECT_EQ(replaced.transfer.SerializeSelection(kBlockModeItems, &kOrigin, false), items);
    EXPECT_EQ(replaced.model.PartsNum.GetMaxNum(kind), number);
  }
}

// A replace compares the block with the circuit and selects what differs; pasting the same block
// again finds no difference.
TEST(SelectionBlockPaste, SecondReplaceWithTheSameBlockLeavesNoDifference) {
  BlockBench from;
  from.AddPart(kKindResistor, 1, 100, 100);
  from.AddPart(kKindDiode, 1, 200, 100);
  from.AddWire(100, 200, 300, 200, 4);
  from.AddWire(300, 200, 300, 400, 4);
  from.AddJunction(300, 200);
  const auto bytes = from.transfer.SerializeSelection(kBlockModeItems, &kOrigin, false);

  BlockBench to;
  to.AddPart(kKindCapacitor, 1, 100, 100);  // replaced at the same place
  ASSERT_TRUE(to.transfer.PasteBlock(bytes, kBlockModeItems, &kOrigin, false));
  // The old capacitor's entry stands for the changed part, the diode joined.
  EXPECT_EQ(to.model.SelectedPartCount, 2);
  EXPECT_EQ(to.model.PartCopy[0].kind, kKindCapacitor);
  EXPECT_EQ(to.model.PartCopy[1].kind, kKindDiode);
  EXPECT_EQ(to.model.SelectedWireCount, 2);
  EXPECT_EQ(to.model.SelectedJunctionCount, 1);
  // The first replace resets the circuit once.
  EXPECT_EQ(to.model.CircuitResetCount, 1);

  ASSERT_TRUE(to.transfer.PasteBlock(bytes, kBlockModeItems, &kOrigin, false));
  EXPECT_EQ(to.model.SelectedPartCount, 0);
  EXPECT_EQ(to.model.SelectedWireCount, 0);
  EXPECT_EQ(to.model.SelectedJunctionCount, 0);
  // With nothing different, no full repaint is requested.
  EXPECT_FALSE(to.selection.repaint_all);
}

// Three generators in one floating paste take designators 9, 10 and 11 in order, and their files
// move to slots 8, 9 and 10.
TEST(SelectionBlockPaste, ThreeGeneratorsFloatAsNineTenAndEleven) {
  BlockBench from;
  for (int g = 1; g <= 3; ++g) {
    from.AddPart(kKindGenerator, g, 100 * g, 100, "sin");
    from.host.files.names[g - 1] = "g" + std::to_string(g) + ".wav";
  }
  from.SelectAll();
  const auto bytes = from.transfer.SerializeSelection(kBlockModeSelection, &kOrigin, true);
  BlockBench to;
  ASSERT_TRUE(to.transfer.PasteBlock(bytes, kBlockModeSelection, &kOrigin, true));
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(to.model.PartCopy[g].DesignatorNumber(), 9 + g);
    EXPECT_EQ(to.host.files.GetFileName(8 + g), "g" + std::to_string(g + 1) + ".wav");
  }
  EXPECT_EQ(to.model.GeneratorCount, 0);  // counted when the set is placed
}

// Floating objects are created parked out of view while the selection holds their drop place:
// offset (0, 0) from the reference plus drop (500, 600) gives 500..550 x 600..612, the parked
// rectangle 0..50 x -1000..-988.
TEST(SelectionBlockPaste, FloatingObjectsAreParkedAndTheirPlacesSelected) {
  BlockBench from;
  from.window.AddObject(kKindTextBox, {100, 100, 150, 112}, "abc");
  from.selection.objects.push_back({from.window.objects[0].get(), {100, 100, 150, 112}});
  const IntPoint at{100, 100};
  const auto bytes = from.transfer.SerializeSelection(kBlockModeSelectedObjects, &at, true);
  BlockBench to;
  const IntPoint drop{500, 600};
  ASSERT_TRUE(to.transfer.PasteBlock(bytes, kBlockModeSelectedObjects, &drop, true));
  ASSERT_EQ(to.window.objects.size(), 1u);
  const test::FakeSheetObject& made = *to.window.objects[0];
  EXPECT_EQ(made.text, "abc");
  EXPECT_EQ(made.rect, (IntRect{0, -1000, 50, -988}));
  ASSERT_EQ(to.selection.objects.size(), 1u);
  EXPECT_EQ(to.selection.objects[0].rect, (IntRect{500, 600, 550, 612}));
  EXPECT_EQ(to.selection.paste_anchor, (IntPoint{0, 0}));
}

// An object replace restores moved and changed objects, recreates deleted ones at the end of the
// list and removes added ones; the selection then lists the areas to repaint or refresh.
TEST(SelectionBlockPaste, ReplacedObjectsComeBackAndTheDifferenceIsKept) {
  BlockBench b;
  test::FakeSheetObject& box = b.window.AddObject(kKindTextBox, {10, 10, 60, 22}, "box");
  b.window.AddObject(kKindPicture, {100, 100, 150, 150}, "2 pic.bmp");
  test::FakeSheetObject& graph =
      b.window.AddObject(kKindGraph, {200, 200, 320, 300}, "120,100,0,0");
  const auto bytes = b.transfer.SerializeSelection(kBlockModeObjects, &kOrigin, false);

  box.rect = {40, 40, 90, 52};                                          // moved
  b.window.Remove(b.window.objects[1].get());                           // picture deleted
  graph.marker = 9;                                                     // changed
  b.window.AddObject(kKindTextBox, {0, 0, 5, 5}, "new").shown = false;  // added, hidden
  ASSERT_TRUE(b.transfer.PasteBlock(bytes, kBlockModeObjects, &kOrigin, false));

  ASSERT_EQ(b.window.objects.size(), 3u);
  EXPECT_EQ(box.rect, (IntRect{10, 10, 60, 22}));
  EXPECT_EQ(graph.marker, 0);
  const test::FakeSheetObject& picture = *b.window.objects.back();
  EXPECT_EQ(picture.WindowId(), kKindPicture);
  // The recreated picture has its kind as window id and identifier 1.
  EXPECT_EQ(picture.Identifier(), 1);
  // The whole paste restacks the objects once.
  EXPECT_EQ(b.window.restacks, 1);
  // In block order: the new picture to repaint, the changed graph to
  // refresh; then the removed hidden text box to repaint.
  ASSERT_EQ(b.selection.objects.size(), 3u);
  // A null object means only its rectangle is repainted.
  EXPECT_EQ(b.selection.objects[0].object, nullptr);
  EXPECT_EQ(b.selection.objects[0].rect, (IntRect{100, 100, 150, 150}));
  EXPECT_EQ(b.selection.objects[1].object, &graph);
  EXPECT_EQ(b.selection.objects[2].object, nullptr);
  EXPECT_EQ(b.selection.objects[2].rect, (IntRect{0, 0, 5, 5}));
}

// A floating paste needs the spare slots from 501 up; a diode at 501 already owns parameter slot
// 500, so the paste is refused with kPendingSlotsTakenText and changes neither that record nor the
// selection.
TEST(SelectionBlockPaste, FloatingRecordsMayNotOverwriteHighNumberedParts) {
  BlockBench b;
  b.AddPart(kKindDiode, 501, 100, 100);  // numbers up to 700 come from files
  b.model.DiodeParams[500].word = 5;
  BlockBench from;
  from.AddPart(kKindZener, 1, 300, 300);
  from.SelectAll();
  const auto bytes = from.transfer.SerializeSelection(kBlockModeSelection, &kOrigin, true);
  EXPECT_FALSE(b.transfer.PasteBlock(bytes, kBlockModeSelection, &kOrigin, true));
  EXPECT_EQ(b.host.messages, std::vector<std::string>{std::string(kPendingSlotsTakenText)});
  EXPECT_EQ(b.model.DiodeParams[500].word, 5);
  EXPECT_EQ(b.model.SelectedPartCount, 0);

  // A resistor numbered 501 has no record to lose.
  BlockBench r;
  r.AddPart(kKindResistor, 501, 100, 100);
  EXPECT_TRUE(r.transfer.PasteBlock(bytes, kBlockModeSelection, &kOrigin, true));
}

// ParseBlockHeader returns true for an empty or single-item block (kind 0 when empty) and false
// for two or more items. For a single part it also fills the spare slots, as a floating paste
// does: diode parameters at 500, filter coefficients at 5.
TEST(SelectionBlockPaste, ParseBlockHeaderTakesOneItem) {
  struct Case {
    const char* name;
    std::function<void(BlockBench&)> build;
    bool single;
    std::int32_t kind;
  } cases[] = {
      {"empty", [](BlockBench&) {}, true, 0},
      {"diode", [](BlockBench& b) { b.AddPart(kKindDiode, 4, 10, 10); }, true, kKindDiode},
      {"generator", [](BlockBench& b) { b.AddPart(kKindGenerator, 3, 10, 10); }, true,
       kKindGenerator},
      {"filter", [](BlockBench& b) { b.AddPart(kKindDigitalFilter, 2, 10, 10); }, true,
       kKindDigitalFilter},
      {"wire", [](BlockBench& b) { b.AddWire(0, 0, 50, 0, 3); }, true, kBlockItemWire},
      {"junction", [](BlockBench& b) { b.AddJunction(5, 5); }, true, kBlockItemJunction},
      {"two parts",
       [](BlockBench& b) {
         b.AddPart(kKindResistor, 1, 10, 10);
         b.AddPart(kKindResistor, 2, 20, 10);
       },
       false, 0},
      {"part and wire",
       [](BlockBench& b) {
         b.AddPart(kKindResistor, 1, 10, 10);
         b.AddWire(0, 0, 50, 0, 3);
       },
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockBench from;
    c.build(from);
    from.SelectAll();
    const auto bytes = from.transfer.SerializeSelection(kBlockModeSelection, &kOrigin, true);
    BlockBench to;
    BlockItem item;
    ASSERT_EQ(to.transfer.ParseBlockHeader(bytes, true, item), c.single);
    // On false the item is not inspected.
    if (!c.single) continue;
    EXPECT_EQ(item.kind, c.kind);
    if (c.kind == kKindDiode) {
      EXPECT_EQ(item.part.DesignatorNumber(), 501);
      EXPECT_EQ(ParamImage(to.model, kKindDiode, 500), ParamImage(from.model, kKindDiode, 3));
    }
    if (c.kind == kKindGenerator) {
      EXPECT_EQ(item.part.DesignatorNumber(), 9);
    }
    if (c.kind == kKindDigitalFilter) {
      EXPECT_EQ(item.part.DesignatorNumber(), 6);
      // A coefficient set holds 64 points.
      EXPECT_EQ(to.model.FilterCoefs[5].real.size(), 64u);
    }
    if (c.kind == kBlockItemWire) {
      EXPECT_EQ(item.wire, (WireRecord{0, 0, 50, 0, 3, 0}));
    }
    if (c.kind == kBlockItemJunction) {
      EXPECT_EQ(item.junction, (JunctionRecord{5, 5}));
    }
  }
}

}  // namespace
}  // namespace zb
