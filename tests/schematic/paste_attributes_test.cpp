// Paste of attributes by kind: one item is copied out of the circuit as the
// clipboard would carry it, read back into the spare slots, and given to
// the selected items. Parts on the shipped symbols (logic parts change their
// pins), sheet objects as fakes whose record marks its settings at byte 100.
#include "schematic/paste_attributes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "block_fixture.h"
#include "model/net_tracing.h"
#include "model/sample_hold_chain.h"
#include "schematic/part_terminals.h"
#include "schematic/symbol_file.h"

namespace zb {
namespace {

struct AttributeBench : test::BlockBench {
  AttributeBench() {
    // Reads the shipped symbols from ZB_SOURCE_DATA_DIR. A failed read only marks the test as
    // failed and the bench is still built, so later checks fail on missing geometry rather than
    // stopping here.
    EXPECT_TRUE(ReadSymbolFile(symbols, ZB_SOURCE_DATA_DIR, false));
    // Part terminals in the pastes below come from this symbol-backed geometry, which logic parts
    // need for their new pins.
    host.geometry = &geometry;
  }
  // The item of the circuit's part `source` (or of `object`) as Paste reads
  // it from the clipboard.
  BlockItem Item(int source, SheetObject* object = nullptr) {
    // The selection is emptied first so that only the one source is serialized. An object goes in
    // with its sheet rectangle; a part is copied into PartCopy[0], and its index becomes the only
    // selected part.
    ClearSelectionSet(model, selection);
    if (object) {
      selection.objects.push_back({object, object->SheetRect()});
    } else {
      model.PartCopy[0] = model.Parts[source];
      model.SelectedParts[0] = source;
      model.SelectedPartCount = 1;
    }
    const IntPoint origin{0, 0};
    // The block is serialized against the origin (0, 0), in the same form a clipboard copy of the
    // selection would have.
    const std::vector<std::uint8_t> block =
        transfer.SerializeSelection(kBlockModeSelection, &origin, true);
    BlockItem item;
    // The header is parsed back into the item Paste reads. The selection is then cleared again, so
    // PasteOnto starts from an empty set.
    EXPECT_TRUE(transfer.ParseBlockHeader(block, true, item));
    ClearSelectionSet(model, selection);
    return item;
  }
  // Does not clear the selection itself and relies on Item having done so. The parts are copied
  // and selected in the order given, with k counting them. The objects are appended with their
  // current rectangles. Returns whatever PasteAttributes reports as changed.
  bool PasteOnto(const BlockItem& item, std::initializer_list<int> parts,
                 std::initializer_list<SheetObject*> objects = {}) {
    int k = 0;
    for (int i : parts) {
      model.PartCopy[k] = model.Parts[i];
      model.SelectedParts[k++] = i;
    }
    model.SelectedPartCount = k;
    for (SheetObject* o : objects) selection.objects.push_back({o, o->SheetRect()});
    return PasteAttributes(model, selection, item);
  }
  std::string Value(int i) const { return std::string(RecordText(model.Parts[i].value_text)); }
  test::FakeSheetObject& Object(std::int32_t kind, IntRect rect, std::string text,
                                std::uint8_t marker) {
    // The marker is the fake's record of its settings. Sources get 9 and targets get 1, so a 9
    // afterwards shows the settings were taken.
    test::FakeSheetObject& o = window.AddObject(kind, rect, std::move(text));
    o.marker = marker;
    return o;
  }

  // Declared before geometry, which is built from it, so the store exists when geometry is
  // constructed.
  SymbolStore symbols;
  SymbolPartGeometry geometry{symbols};
};

// One part case. Each case builds its own circuit on a fresh bench, so no case sees another's
// parts.
struct Case {
  const char* name;
  // Builds the circuit, pastes and checks; `changed` is what the paste says.
  std::function<void(AttributeBench&)> run;
};

const Case kPartCases[] = {
    {"three resistors take 10k, a capacitor stays",
     [](AttributeBench& b) {
       // Part 0 is the source. Its label "{R}" must reach resistors 1 to 3 along with "10k", while
       // capacitor 4 keeps "1u". One paste records exactly one entry, 1, in host.builds and sets
       // CircuitChanged to 1.
       const int source = b.AddPart(kKindResistor, 1, 100, 100, "10k");
       SetRecordText(b.model.Parts[source].label_text, "{R}");
       b.AddPart(kKindResistor, 2, 200, 100, "1k");
       b.AddPart(kKindResistor, 3, 300, 100, "2k");
       b.AddPart(kKindResistor, 4, 400, 100, "3k");
       b.AddPart(kKindCapacitor, 1, 500, 100, "1u");
       EXPECT_TRUE(b.PasteOnto(b.Item(source), {1, 2, 3, 4}));
       for (int i = 1; i <= 3; ++i) {
         EXPECT_EQ(b.Value(i), "10k");
         EXPECT_EQ(RecordText(b.model.Parts[i].label_text), "{R}");
       }
       EXPECT_EQ(b.Value(4), "1u");
       EXPECT_EQ(b.host.builds, std::vector<int>{1});
       EXPECT_EQ(b.model.CircuitChanged, 1);
     }},
    {"a transistor takes the parameter record, not the number",
     [](AttributeBench& b) {
       const int source = b.AddPart(kKindNpn, 1, 100, 100, "2SC1815");
       // Parameter records are indexed by designator number minus one. The source, number 1, uses
       // record 0; the target, number 7, uses record 6. The target keeps its number 7 but takes
       // the source's value text.
       b.model.TransistorParams[0].values[3] = 123.0;
       b.AddPart(kKindNpn, 7, 200, 100, "2SC945");
       EXPECT_TRUE(b.PasteOnto(b.Item(source), {1}));
       EXPECT_EQ(b.model.TransistorParams[6], b.model.TransistorParams[0]);
       EXPECT_EQ(b.model.Parts[1].DesignatorNumber(), 7);
       EXPECT_EQ(b.Value(1), "2SC1815");
     }},
    {"sample-and-hold onto a delay keeps it a delay",
     [](AttributeBench& b) {
       const int source = b.AddPart(kKindDelay, 1, 100, 100, "20u");
       // The source has variant 1 and the target variant 6. The target ends at 0 with its own
       // value text "1m".
       b.model.Parts[source].variant = 1;
       b.AddPart(kKindDelay, 2, 200, 100, "1m");
       b.model.Parts[1].variant = 6;
       b.PasteOnto(b.Item(source), {1});
       EXPECT_EQ(b.model.Parts[1].variant, 0);
       EXPECT_EQ(b.Value(1), "1m");
     }},
    {"a delay onto a delay takes the whole variant",
     [](AttributeBench& b) {
       const int source = b.AddPart(kKindDelay, 1, 100, 100, "1m");
       // Variant 4 onto variant 2 gives 4, so every bit comes from the item.
       b.model.Parts[source].variant = 4;
       b.AddPart(kKindDelay, 2, 200, 100, "2m");
       b.model.Parts[1].variant = 2;
       b.PasteOnto(b.Item(source), {1});
       EXPECT_EQ(b.model.Parts[1].variant, 4);
     }},
    {"a generator takes the lines and swaps its signal file",
     [](AttributeBench& b) {
       const int source = b.AddPart(kKindGenerator, 1, 100, 100, "1k");
       // Signal files are kept by slot: the source in slot 0, the target in slot 1. After the
       // paste, slot 1 names the source's file, slot 0 still has it, and the generator line moves
       // from (0, 0) to (0, 1).
       b.model.Parts[source].variant = 1;
       b.host.lines.SetLine(0, 0, "sin 2 1k 0 0 0 0 0");
       b.host.files.OpenSignalFile("voice.wav", 0);
       b.AddPart(kKindGenerator, 2, 200, 100, "1k");
       b.host.files.OpenSignalFile("old.wav", 1);
       b.PasteOnto(b.Item(source), {1});
       EXPECT_EQ(b.host.files.GetFileName(1), "voice.wav");
       EXPECT_EQ(b.host.files.GetFileName(0), "voice.wav");
       EXPECT_EQ(b.host.lines.Line(0, 1), "sin 2 1k 0 0 0 0 0");
       EXPECT_EQ(b.model.Parts[1].variant, 1);
     }},
    {"a generator signal file that does not open is said once",
     [](AttributeBench& b) {
       const int source = b.AddPart(kKindGenerator, 1, 100, 100, "1k");
       b.host.files.OpenSignalFile("gone.wav", 0);
       b.AddPart(kKindGenerator, 2, 200, 100, "1k");
       b.AddPart(kKindGenerator, 3, 300, 100, "1k");
       // The item is read while the file still opens. Marking it missing afterwards makes every
       // target's open fail. Two targets still produce a single message, and target 1 is left with
       // no file name.
       const BlockItem item = b.Item(source);
       b.host.files.missing = {"gone.wav"};
       b.PasteOnto(item, {1, 2});
       EXPECT_EQ(b.host.files.GetFileName(1), "");
       EXPECT_EQ(b.host.messages,
                 std::vector<std::string>{"信号ファイル名 gone.wav\nのﾌｧｲﾙが開けません！"});
       b.host.messages.clear();  // the one box this case shows
     }},
    {"a filter's arrays are as long as its point count",
     [](AttributeBench& b) {
       const int source = b.AddPart(kKindDigitalFilter, 1, 100, 100, "");
       // A filter set of 100 points with a tap count of 64. Target number 2 uses set 1. Its two
       // arrays follow the point count (100), not the tap count.
       b.model.FilterCoefs[0] = FilterCoefRecord::NewFilter(100, 10.0, 1000.0);
       b.model.FilterCoefs[0].tap_count = 64;
       SetRecordText(b.model.FilterNames[0], "hpf.tap");
       b.AddPart(kKindDigitalFilter, 2, 200, 100, "");
       b.PasteOnto(b.Item(source), {1});
       const FilterCoefRecord& set = b.model.FilterCoefs[1];
       EXPECT_EQ(set.real.size(), 100u);
       EXPECT_EQ(set.imag.size(), 100u);
       EXPECT_EQ(set.tap_count, 64);
       EXPECT_EQ(RecordText(b.model.FilterNames[1]), "hpf.tap");
       // Set 5, which the spare slots use for a pending paste, ends not in use and with empty
       // arrays after the paste.
       EXPECT_FALSE(b.model.FilterCoefs[5].InUse());
       EXPECT_TRUE(b.model.FilterCoefs[5].real.empty());
     }},
    {"a logic part takes variant bit 2 and is joined to its new pins",
     [](AttributeBench& b) {
       const int source = b.AddPart(kKindAnd, 1, 100, 100, "");
       // The source has variant 4 (bit 2) and the target variant 1. The result 5 is 1 | 4, so only
       // bit 2 comes from the item. The logic record follows the designator as well: number 2 uses
       // record 1.
       b.model.Parts[source].variant = 4;
       b.model.LogicParams[0].values[0] = 7.0;
       b.AddPart(kKindAnd, 2, 300, 300, "");
       b.model.Parts[1].variant = 1;
       b.PasteOnto(b.Item(source), {1});
       const PartRecord& gate = b.model.Parts[1];
       EXPECT_EQ(gate.variant, 5);
       TerminalList pins;
       // Every terminal slot below the count must be joined to a traced net. Every slot at or
       // beyond the count must read kNetNoTerminal.
       const int count = PartTerminalPoints(b.model, gate, pins);
       ASSERT_GT(count, 0);
       for (int k = 0; k < kPartTerminalSlots; ++k) {
         SCOPED_TRACE(k);
         if (k < count) {
           EXPECT_NE(gate.nets[k], kNetNotTraced);
           EXPECT_NE(gate.nets[k], kNetNoTerminal);
         } else {
           EXPECT_EQ(gate.nets[k], kNetNoTerminal);
         }
       }
       EXPECT_EQ(b.model.LogicParams[1], b.model.LogicParams[0]);
     }},
    {"a switch takes its value text with the gang code",
     [](AttributeBench& b) {
       // The whole value text "0 1 3" replaces "1 1", while the target's label "{S}" stays.
       const int source = b.AddPart(kKindSwitch, 1, 100, 100, "0 1 3");
       b.AddPart(kKindSwitch, 2, 200, 100, "1 1");
       SetRecordText(b.model.Parts[1].label_text, "{S}");
       b.PasteOnto(b.Item(source), {1});
       EXPECT_EQ(b.Value(1), "0 1 3");
       EXPECT_EQ(RecordText(b.model.Parts[1].label_text), "{S}");
     }},
    {"a part of another kind is left alone",
     [](AttributeBench& b) {
       const int source = b.AddPart(kKindResistor, 1, 100, 100, "10k");
       b.AddPart(kKindCapacitor, 1, 200, 100, "1u");
       // A resistor item onto a capacitor changes nothing. PasteAttributes returns false and no
       // build is recorded.
       EXPECT_FALSE(b.PasteOnto(b.Item(source), {1}));
       EXPECT_EQ(b.Value(1), "1u");
       EXPECT_TRUE(b.host.builds.empty());
     }},
};

TEST(PasteAttributes, PartsByKind) {
  for (const Case& c : kPartCases) {
    SCOPED_TRACE(c.name);
    // A new bench per case keeps the model, host files and messages separate. Any message left
    // over after a case fails it, unless the case cleared it.
    auto bench = std::make_unique<AttributeBench>();
    c.run(*bench);
    EXPECT_TRUE(bench->host.messages.empty());
  }
}

// One sheet-object case: the item's and the target's rectangle and text, then the expected
// rectangle, text, marker and relayout count of the target.
struct ObjectCase {
  const char* name;
  std::int32_t kind;
  IntRect item_rect;
  std::string item_text;
  IntRect target_rect;
  std::string target_text;
  // Expected afterwards.
  IntRect rect;
  std::string text;
  std::uint8_t marker;  // 9 from the item, 1 the target's own
  int relayouts;
};

// Text boxes split at the backspace: the target keeps its part before it and takes the item's part
// from it. Buttons do the same at the semicolon. An answer box keeps its place and text and takes
// the item's size: 80 by 30 puts the corner at (90, 40). Pictures and graphs take text but not
// settings, since the marker stays 1. A graph replaces everything after its second comma and
// relays out once.
const ObjectCase kObjectCases[] = {
    {"text box: command part replaced",
     kKindTextBox,
     {0, 0, 90, 30},
     "Item\bnew",
     {10, 10, 60, 40},
     "Title\bold",
     {10, 10, 60, 40},
     "Title\bnew",
     9,
     0},
    {"text box: item without a backspace adds nothing",
     kKindTextBox,
     {0, 0, 90, 30},
     "Item",
     {10, 10, 60, 40},
     "Title\bold",
     {10, 10, 60, 40},
     "Title",
     9,
     0},
    {"text box: target without one keeps its text",
     kKindTextBox,
     {0, 0, 90, 30},
     "Item\bnew",
     {10, 10, 60, 40},
     "Plain",
     {10, 10, 60, 40},
     "Plain\bnew",
     9,
     0},
    {"button: caption stays, command taken",
     kKindCommandButton,
     {0, 0, 90, 30},
     "Go;page2.zvm",
     {10, 10, 60, 40},
     "Back;page1.zvm",
     {10, 10, 60, 40},
     "Back;page2.zvm",
     9,
     0},
    {"answer box: the item's size, its own text",
     kKindAnswerBox,
     {5, 5, 85, 35},
     "A1",
     {10, 10, 60, 40},
     "B2",
     {10, 10, 90, 40},
     "B2",
     9,
     0},
    {"picture: the item's file",
     kKindPicture,
     {0, 0, 90, 30},
     "pic\\new.bmp",
     {10, 10, 60, 40},
     "pic\\old.bmp",
     {10, 10, 60, 40},
     "pic\\new.bmp",
     1,
     0},
    {"graph: the part after the second comma",
     kKindGraph,
     {0, 0, 90, 30},
     "1,2,rr3,4",
     {10, 10, 60, 40},
     "5,6,qq7",
     {10, 10, 60, 40},
     "5,6,rr3,4",
     1,
     1},
    {"graph: one comma too few leaves it",
     kKindGraph,
     {0, 0, 90, 30},
     "1,2,rr3",
     {10, 10, 60, 40},
     "5,qq7",
     {10, 10, 60, 40},
     "5,qq7",
     1,
     0},
};

TEST(PasteAttributes, SheetObjectsByKind) {
  for (const ObjectCase& c : kObjectCases) {
    SCOPED_TRACE(c.name);
    AttributeBench b;
    test::FakeSheetObject& source = b.Object(c.kind, c.item_rect, c.item_text, 9);
    test::FakeSheetObject& target = b.Object(c.kind, c.target_rect, c.target_text, 1);
    // An object of another kind in the selection is left alone.
    const std::int32_t other_kind = c.kind == kKindTextBox ? kKindPicture : kKindTextBox;
    test::FakeSheetObject& other = b.Object(other_kind, c.target_rect, "Other\bkept", 1);
    // With an object given, the part index is not used.
    const BlockItem item = b.Item(-1, &source);
    // A change is expected when the text, the marker or any edge of the rectangle differs from the
    // target's start. Only the graph case with too few commas expects none.
    const bool expect_change =
        c.text != c.target_text || c.marker != 1 ||
        !(c.rect.left == c.target_rect.left && c.rect.top == c.target_rect.top &&
          c.rect.right == c.target_rect.right && c.rect.bottom == c.target_rect.bottom);
    const bool changed = b.PasteOnto(item, {}, {&target, &other});
    EXPECT_EQ(target.text, c.text);
    EXPECT_EQ(target.marker, c.marker);
    EXPECT_EQ(target.rect.left, c.rect.left);
    EXPECT_EQ(target.rect.right, c.rect.right);
    EXPECT_EQ(target.rect.bottom, c.rect.bottom);
    EXPECT_EQ(target.relayouts, c.relayouts);
    EXPECT_EQ(other.text, "Other\bkept");
    EXPECT_EQ(changed, expect_change);
    // A changed paste takes exactly one snapshot and sets Modified to 1. An unchanged paste does
    // neither.
    EXPECT_EQ(b.host.snapshots, changed ? 1 : 0);
    EXPECT_EQ(b.model.Modified, changed ? 1 : 0);
  }
}

TEST(PasteAttributes, JoinedTextsFitTheBuffer) {
  // The target has no separator, so the whole 3000 bytes is kept and the separator is appended.
  const std::string target(3000, 'a');
  // The cut never splits a double-byte character ("あ" is 0x82 0xA0).
  std::string item = "\b";
  for (int i = 0; i < 200; ++i) item += "\x82\xa0";
  // The item adds a separator and 400 bytes of double-byte characters. The join stops at 3199
  // bytes: 3001 bytes of target and separator, then 198 bytes, which is 99 whole characters.
  const std::string joined = JoinAtSeparator(target, item, '\b');
  EXPECT_EQ(joined.size(), 3199u);
  EXPECT_EQ(joined.substr(0, 3001), target + "\b");
  EXPECT_EQ((joined.size() - 3001) % 2, 0u);
}

}  // namespace
}  // namespace zb
