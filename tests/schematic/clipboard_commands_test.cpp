// The edit commands over a fake clipboard and the real copy-buffer files:
// copy and paste float a set under the mouse, cut keeps the set on the
// clipboard and in the deleted-set buffer for 818, a selection takes the
// single item's attributes or warns, copy buffers are checked before use,
// a tool change drops a floating set and gives back its slots, and the
// clipboard is cleared only as its mode says.
#include "schematic/clipboard_commands.h"

#include <gtest/gtest.h>

#include "block_fixture.h"
#include "edit_fixture.h"
#include "partlib/temp_folder.h"
#include "schematic/copy_buffers.h"
#include "schematic/selection_editing.h"

namespace zb {
namespace {

// Put stores its own copy of the block and Clear empties it, and both set other to false, so a
// test that sets other to true and then finds it false knows Put or Clear ran. Get returns the
// stored bytes, and Has is true only while a block is held.
class FakeClipboard : public ClipboardPort {
 public:
  void Put(std::span<const std::uint8_t> block) override {
    own.emplace(block.begin(), block.end());
    other = false;
  }
  std::optional<std::vector<std::uint8_t>> Get() const override { return own; }
  bool Has() const override { return own.has_value(); }
  void Clear() override {
    own.reset();
    other = false;
  }
  // Holds the last block given to Put. Nullopt means the clipboard holds nothing of this
  // program's, which is how ClearClipboardModes stands for another program's data.
  std::optional<std::vector<std::uint8_t>> own;
  bool other = false;  // another program's data
};

// The model's window with the generator lines and sound slots a paste uses.
class ClipboardEditWindow : public test::FakeEditWindow {
 public:
  GeneratorLines* SourceLines() override { return &lines; }
  SignalFileSlots* SignalFiles() override { return &files; }
  // The paste copies sound files and generator data into these. The tool-change test reads slots 8
  // to 15 through files to see them filled and then emptied.
  GeneratorLines lines;
  test::FakeSignalFiles files;
};

// The block transfer's window: the mouse and the edit state are the
// controller's, a pasted set floats through the selection editing.
class ClipboardBlockWindow : public test::FakeWindow {
 public:
  // Placement follows the controller's snapped point, so the fixture's MouseAt, which sends a
  // mouse move to the controller, decides where Paste centres the set. SetUp sets edit before any
  // of these can be called.
  IntPoint SnappedMousePoint() const override { return edit->SnappedPoint; }
  bool EditSelectionState() const override { return edit->IsEditSelecting(); }
  void BeginSelectionDrag(int mode) override { edit->Selection().BeginSelectionDrag(mode); }
  EditController* edit = nullptr;
};

// The selection editing's window: the copy buffers are the commands', the
// floating set's sheet objects go back to the block window that made them.
class ClipboardSelectionHost : public SelectionHost {
 public:
  // Records which buffer was asked for before forwarding to the commands, so the cut test can
  // check that only the deleted-set buffer was written.
  void WriteCopyBuffer(int which) override {
    writes.push_back(which);
    commands->WriteCopyBuffer(which);
  }
  // Removes a floating set's sheet object from the block window, which takes
  // blocks_window_.objects from two back to one after a tool change.
  void DeleteSheetObject(SheetObject* object) override { object->DestroyAndDelete(); }
  ClipboardCommands* commands = nullptr;
  std::vector<int> writes;
};

class ClipboardCommandsTest : public ::testing::Test {
 protected:
  // The order matters: the model is built over the window, and the controller over the model. The
  // block window is linked to the controller before BlockTransfer is made. Commands join
  // controller, transfer and clipboard, with the user folder pointed at the temp folder so buffer
  // files land there. Only then does the host get the commands and become the selection's host.
  void SetUp() override {
    model_ = std::make_unique<CircuitModel>(win_);
    edit_ = std::make_unique<EditController>(*model_, selection_, win_.symbols, win_, win_);
    blocks_window_.edit = edit_.get();
    blocks_ = std::make_unique<BlockTransfer>(*model_, selection_, blocks_window_);
    commands_ = std::make_unique<ClipboardCommands>(*edit_, *blocks_, clipboard_);
    commands_->SetUserFolder(folder_.path());
    selection_host_.commands = commands_.get();
    edit_->Selecting().SetHost(&selection_host_);
  }
  CircuitModel& m() { return *model_; }
  // Writes a fresh record at PartCount with every terminal unconnected and registers its
  // designator number with PartsNum, so later numbering sees it as used. Returns the new index and
  // bumps the count.
  int AddPart(PartKind kind, int number, int x, int y, std::string_view value) {
    PartRecord& p = m().Parts[m().PartCount];
    p = PartRecord{};
    p.kind = kind;
    p.SetDesignatorNumber(number);
    p.x = x;
    p.y = y;
    p.nets.fill(kNetNoTerminal);
    SetRecordText(p.value_text, value);
    m().PartsNum.CollectUseNum(kind, number);
    return m().PartCount++;
  }
  // Builds a selection by hand: each listed part is copied into PartCopy and its index stored in
  // SelectedParts, in list order. Wire and junction selections are left as they are.
  void Select(std::initializer_list<int> parts) {
    int k = 0;
    for (int i : parts) {
      m().PartCopy[k] = m().Parts[i];
      m().SelectedParts[k++] = i;
    }
    m().SelectedPartCount = k;
  }
  // Updates the controller's snapped point, which ClipboardBlockWindow hands to the block transfer
  // as the paste position.
  void MouseAt(int x, int y) { edit_->EvMouseMove({x, y}, 0, false); }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes_.boxes()) texts.push_back(b.text);
    return texts;
  }

  // Collects every message box shown. An empty list shows a command ran without a warning.
  platform::MessageBoxRecorder boxes_;
  test::TempFolder folder_{"clipboard_commands"};
  ClipboardEditWindow win_;
  ClipboardBlockWindow blocks_window_;
  FakeClipboard clipboard_;
  ClipboardSelectionHost selection_host_;
  // Members are destroyed in reverse order, so commands_, blocks_ and edit_ go before model_,
  // selection_ and the windows they refer to.
  std::unique_ptr<CircuitModel> model_;
  SelectionSet selection_;
  std::unique_ptr<EditController> edit_;
  std::unique_ptr<BlockTransfer> blocks_;
  std::unique_ptr<ClipboardCommands> commands_;
};

TEST_F(ClipboardCommandsTest, CopyThenPasteFloatsTheSetUnderTheMouse) {
  AddPart(kKindResistor, 1, 100, 100, "10k");
  AddPart(kKindCapacitor, 1, 200, 100, "1u");
  Select({0, 1});
  MouseAt(120, 100);
  ASSERT_TRUE(commands_->CanCutOrCopy());
  // Copy puts the block on the clipboard and writes the same bytes to the moved-set buffer file,
  // then ends the selection.
  commands_->Copy();
  ASSERT_TRUE(clipboard_.own);
  EXPECT_TRUE(CheckCopyBlock(*clipboard_.own));
  EXPECT_EQ(folder_.Read("_zbobjc.cpb"),
            std::string(clipboard_.own->begin(), clipboard_.own->end()));
  EXPECT_FALSE(edit_->HasSelection());
  EXPECT_TRUE(commands_->CanPaste());

  MouseAt(400, 300);
  commands_->Paste();
  // Stored about the selection's centre (150, 100), placed about the mouse.
  ASSERT_EQ(m().SelectedPartCount, 2);
  // The resistor sits at x 100, 50 left of the centre 150, so with the mouse at x 400 it lands at
  // 350. The capacitor at 200 lands at 450, and both take the mouse's y of 300.
  EXPECT_EQ((IntPoint{m().PartCopy[0].x, m().PartCopy[0].y}), (IntPoint{350, 300}));
  EXPECT_EQ((IntPoint{m().PartCopy[1].x, m().PartCopy[1].y}), (IntPoint{450, 300}));
  EXPECT_EQ(m().PartCopy[1].DesignatorNumber(), 502);
  // A floating part has no place in Parts yet, which is also why PartCount stays at 2.
  EXPECT_EQ(m().SelectedParts[0], -1);
  EXPECT_EQ(edit_->PendingState, kPendingFloating);
  EXPECT_EQ(edit_->DragKind, kDragPastedSet);
  EXPECT_EQ(m().PartCount, 2);
  // While it floats no command of the set runs.
  EXPECT_FALSE(commands_->CanPasteCommand());
  EXPECT_TRUE(Boxes().empty());
}

// Pasting one copied item over a selection copies its value into the selected parts of its kind.
// Parts 1 and 2, both resistors, take "10k", while part 3, a capacitor, keeps "1u". The paste ends
// the selection, floats nothing and marks the model modified.
TEST_F(ClipboardCommandsTest, SelectionTakesTheSingleItemOrWarnsAboutSeveral) {
  const int source = AddPart(kKindResistor, 1, 100, 100, "10k");
  AddPart(kKindResistor, 2, 200, 100, "1k");
  AddPart(kKindResistor, 3, 300, 100, "2k");
  AddPart(kKindCapacitor, 1, 400, 100, "1u");
  Select({source});
  commands_->Copy();
  Select({1, 2, 3});
  commands_->Paste();
  EXPECT_EQ(RecordText(m().Parts[1].value_text), "10k");
  EXPECT_EQ(RecordText(m().Parts[2].value_text), "10k");
  EXPECT_EQ(RecordText(m().Parts[3].value_text), "1u");
  EXPECT_FALSE(edit_->HasSelection());
  EXPECT_EQ(edit_->PendingState, kPendingNone);
  EXPECT_EQ(m().Modified, 1);

  Select({0, 3});
  commands_->Copy();
  // Reset so the last check shows the refused paste marked nothing.
  m().Modified = 0;
  Select({1, 2});
  // Two items are on the clipboard now, so the paste only warns. Values, selection and Modified
  // stay as they were.
  commands_->Paste();
  EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(kMultipleItemsText)});
  EXPECT_EQ(boxes_.boxes()[0].caption, kBlockWarningCaption);
  EXPECT_EQ(RecordText(m().Parts[1].value_text), "10k");
  EXPECT_EQ(m().SelectedPartCount, 2);
  EXPECT_EQ(m().Modified, 0);
}

TEST_F(ClipboardCommandsTest, CutKeepsTheSetForPasteBufferD) {
  AddPart(kKindResistor, 1, 100, 100, "10k");
  AddPart(kKindCapacitor, 1, 200, 100, "1u");
  edit_->SetTool(kToolWire);
  Select({0, 1});
  EXPECT_FALSE(commands_->CanCutOrCopy());  // the arrow tool's commands
  // Set directly with no SetTool call, so nothing but the tool changes before Cut.
  edit_->CurrentTool = kToolEdit;
  commands_->Cut();
  EXPECT_EQ(selection_host_.writes, std::vector<int>{kCopyBufferDeleted});
  EXPECT_EQ(m().PartCount, 0);
  ASSERT_TRUE(clipboard_.own);
  ASSERT_TRUE(commands_->CanPasteCopyBuffer(kCopyBufferDeleted));
  EXPECT_FALSE(commands_->CanPasteCopyBuffer(kCopyBufferMoved));

  edit_->SetTool(kToolJunction);
  MouseAt(500, 500);
  // The buffer paste switches to the edit tool and keeps the junction tool in ToolAfterPaste. The
  // resistor, 50 left of the set's centre, floats at 450 with the mouse at 500.
  commands_->PasteCopyBuffer(kCopyBufferDeleted);
  EXPECT_EQ(edit_->CurrentTool, kToolEdit);
  EXPECT_EQ(edit_->ToolAfterPaste, kToolJunction);
  ASSERT_EQ(m().SelectedPartCount, 2);
  EXPECT_EQ(m().PartCopy[0].kind, kKindResistor);
  EXPECT_EQ((IntPoint{m().PartCopy[0].x, m().PartCopy[0].y}), (IntPoint{450, 500}));
  EXPECT_EQ(edit_->PendingState, kPendingFloating);
}

TEST_F(ClipboardCommandsTest, CopyBufferWithAWrongMagicIsOfferedButPastesNothing) {
  AddPart(kKindResistor, 1, 100, 100, "10k");
  Select({0});
  ASSERT_TRUE(commands_->WriteCopyBuffer(kCopyBufferMoved));
  // The buffer is read back as text so that one byte can be changed inside the word the
  // copy-buffer tests call the magic, at offset 8.
  std::string bytes = folder_.Read("_zbobjc.cpb");
  bytes[8] = 0x69;  // 42857
  folder_.Write("_zbobjc.cpb", bytes);
  edit_->SetTool(kToolWire);
  // The enabler still offers the damaged buffer, but the paste's full check refuses it. The tool
  // stays the wire tool, nothing floats and no box is shown.
  EXPECT_TRUE(commands_->CanPasteCopyBuffer(kCopyBufferMoved));
  commands_->PasteCopyBuffer(kCopyBufferMoved);
  EXPECT_EQ(edit_->CurrentTool, kToolWire);
  EXPECT_EQ(m().SelectedPartCount, 0);
  EXPECT_EQ(edit_->PendingState, kPendingNone);
  EXPECT_TRUE(Boxes().empty());
}

// The floating set's generator plays from sound slot 8, its filter holds set
// 5 and its text box exists; a tool change gives all of it back, the tool
// given stays, and the circuit is as it was.
TEST_F(ClipboardCommandsTest, ToolChangeDropsTheFloatingSetAndItsSlots) {
  AddPart(kKindGenerator, 1, 100, 100, "1k");
  win_.files.OpenSignalFile("voice.wav", 0);
  const int filter = AddPart(kKindDigitalFilter, 1, 200, 100, "");
  // Gives the source filter a 64-value coefficient set in set 0, the size later checked on the
  // pasted set 5 and on the untouched original.
  m().FilterCoefs[0] = FilterCoefRecord::NewFilter(64, 10.0, 1000.0);
  m().FilterCoefs[0].tap_count = 16;
  Select({0, filter});
  // A text box in the selection makes the copied set carry a sheet object, so the paste adds a
  // second one to the block window.
  test::FakeSheetObject& text = blocks_window_.AddObject(kKindTextBox, {50, 50, 150, 80}, "memo");
  selection_.objects.push_back({&text, text.rect});
  commands_->Copy();
  // Snapshot of the placed parts, compared after the floating set is dropped to show the circuit
  // is unchanged.
  const std::vector<PartRecord> before(m().Parts.begin(), m().Parts.begin() + m().PartCount);

  edit_->SetTool(kToolMove);
  commands_->Paste();
  ASSERT_EQ(m().SelectedPartCount, 2);
  EXPECT_EQ(win_.files.GetFileName(8), "voice.wav");
  EXPECT_EQ(m().FilterCoefs[5].real.size(), 64u);
  EXPECT_EQ(blocks_window_.objects.size(), 2u);

  edit_->SetTool(kToolWire);
  // Checks the whole range of slots, not only slot 8, so no slot stays filled after the drop.
  for (int slot = 8; slot < 16; ++slot) EXPECT_EQ(win_.files.GetFileName(slot), "") << slot;
  for (int set = 5; set < 10; ++set) {
    EXPECT_FALSE(m().FilterCoefs[set].InUse()) << set;
    EXPECT_TRUE(m().FilterCoefs[set].real.empty()) << set;
    EXPECT_EQ(RecordText(m().FilterNames[set]), "") << set;
  }
  EXPECT_EQ(blocks_window_.objects.size(), 1u);
  EXPECT_TRUE(selection_.objects.empty());
  EXPECT_EQ(edit_->CurrentTool, kToolWire);
  EXPECT_EQ(edit_->PendingState, kPendingNone);
  EXPECT_EQ(std::vector<PartRecord>(m().Parts.begin(), m().Parts.begin() + m().PartCount), before);
  EXPECT_EQ(win_.files.GetFileName(0), "voice.wav");
  EXPECT_EQ(m().FilterCoefs[0].real.size(), 64u);
}

TEST_F(ClipboardCommandsTest, SetupSelectionOpensTheFirstItemsDialog) {
  AddPart(kKindResistor, 1, 100, 100, "10k");
  m().Wires[0] = WireRecord{0, 0, 100, 0, 1, 0};
  m().WireCount = 1;
  Select({0});
  // Only one part is selected; the unselected wire in the model does not block the command.
  ASSERT_TRUE(commands_->CanSetupSelection());
  commands_->SetupSelection();
  ASSERT_FALSE(win_.dialog_asks.empty());
  EXPECT_EQ(win_.dialog_asks.back().mode, kDialogPart);
  EXPECT_EQ(win_.dialog_asks.back().index, 0);
  EXPECT_TRUE(win_.dialog_asks.back().open);
  EXPECT_FALSE(edit_->HasSelection());

  Select({0});
  // With a wire selected as well, setup is no longer offered.
  m().SelectedWires[0] = 0;
  m().SelectedWireCount = 1;
  EXPECT_FALSE(commands_->CanSetupSelection());
}

TEST_F(ClipboardCommandsTest, ClearClipboardModes) {
  AddPart(kKindResistor, 1, 100, 100, "10k");
  Select({0});
  // Serialized the same way as a copy, so it is a block this program accepts; damaged is the same
  // block with its last four bytes cut off.
  const std::vector<std::uint8_t> good =
      blocks_->SerializeSelection(kBlockModeSelection, nullptr, true);
  std::vector<std::uint8_t> damaged(good.begin(), good.end() - 4);
  struct Case {
    const char* name;
    std::optional<std::vector<std::uint8_t>> own;
    bool cleared[3];  // by mode 0, 1, 2
  } cases[] = {
      {"another program's data", std::nullopt, {true, false, false}},
      {"a good block", good, {true, true, false}},
      {"a damaged block", damaged, {true, true, true}},
  };
  for (const Case& c : cases) {
    // Modes run as consecutive ints from kClearAlways to kClearDamagedOwnData and index cleared
    // directly, so they must be 0 to 2. From the table, the first mode clears in every case, the
    // second clears any block of this program's but not another program's data, and the last
    // clears only a damaged block.
    for (int mode = kClearAlways; mode <= kClearDamagedOwnData; ++mode) {
      SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
      clipboard_.own = c.own;
      // Set before every call, so only a Clear during ClearClipboard turns it false.
      clipboard_.other = true;
      commands_->ClearClipboard(mode);
      EXPECT_EQ(!clipboard_.other, c.cleared[mode]);
    }
  }
}

}  // namespace
}  // namespace zb
