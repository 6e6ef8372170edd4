// The schematic window's view and editing commands on the real window,
// offscreen: zooms with their checks and limits, zoom mode with its cursors,
// the instrument windows by command and by mask with stand-in instruments,
// their faces in the circuit picture, undo and redo, group codes, colours,
// tools and the text-box limit. Screens at zoom 20 and 6 with a zoom cursor
// are written under the build folder, one folder per test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <filesystem>
#include <map>
#include <utility>

#include "common/standard_messages.h"
#include "guide_fixture.h"
#include "model/net_tracing.h"
#include "model/part_registration.h"
#include "model/record_text.h"
#include "platform/message_box_recorder.h"
#include "schematic/circuit_commands.h"
#include "schematic/edit_command_rules.h"
#include "schematic/fake_instrument_numbers.h"
#include "schematic/fixed_messages.h"
#include "schematic/sheet_object.h"
#include "schematic/sheet_object_window.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/instrument_face_drawing.h"
#include "stand_in_instruments.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// An oscilloscope whose face is a red block of its own size.
class FacedInstrument : public test::StandInInstrument, public InstrumentFaceDrawing {
 public:
  using StandInInstrument::StandInInstrument;
  // The face's zoom is whatever SetZoom last stored; it starts at 1.0.
  double FaceZoom() const override { return zoom; }
  QPoint PanelOffset() const override { return offset; }
  // Records each requested zoom in call order and returns the previous one through std::exchange,
  // so a caller can put the old zoom back; the two flags are ignored. The picture test expects 0.5
  // and then 1.0, the second being the returned value put back.
  double SetZoom(double z, bool, bool) override {
    zooms.push_back(z);
    return std::exchange(zoom, z);
  }
  void SetPrinting(bool on) override { print = on; }
  bool Printing() const override { return print; }
  // Fails the test if the window draws its panel while printing is off. It fills from the origin a
  // block the window's size times the zoom, so a 60 x 40 window at zoom 0.5 gives a 30 x 20 red
  // block.
  void DrawPanel(QPainter& painter, int) override {
    EXPECT_TRUE(print);
    painter.fillRect(QRectF(0, 0, width() * zoom, height() * zoom), Qt::red);
  }
  // Starting at 1.0 makes the first SetZoom return 1.0, which is the second value the picture test
  // expects.
  double zoom = 1.0;
  bool print = false;
  // Stays (0, 0) until the test sets it to check that the face shifts by the panel offset.
  QPoint offset;
  std::vector<double> zooms;
};

// A courseware text box: a child of the drawing area the window counts,
// with an edit field.
class FakeTextBox : public QWidget, public SheetObject, public SheetObjectWindow {
 public:
  // The fixed 80 x 30 widget size matches the default sheet rect below.
  explicit FakeTextBox(QWidget* parent) : QWidget(parent) { resize(80, 30); }
  // Reports the text-box kind, so the window counts this box towards the text-box limit.
  std::int32_t WindowId() const override { return kKindTextBox; }
  bool HasWindow() const override { return true; }
  bool IsSheetObject() const override { return true; }
  IntRect SheetRect() const override { return rect; }
  bool SelectableFlag() const override { return true; }
  // The box deletes itself; as a Qt child it also leaves its parent's children.
  void DestroyAndDelete() override { delete this; }
  std::int32_t Identifier() const override { return 0; }
  void SetIdentifier(std::int32_t) override {}
  // Stores an all-zero record and empty text, so nothing of this box is saved.
  void SaveRecord(SheetObjectImage& record, std::string& text) override {
    record.fill(0);
    text.clear();
  }
  void LoadRecord(const SheetObjectImage&, std::string_view) override {}
  bool IsShown() const override { return true; }
  // Stores the rect as given; SheetRect returns it unchanged.
  void SetSheetRect(const IntRect& r) override { rect = r; }
  IntRect rect{0, 0, 80, 30};
};

class CircuitWinCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before each test so no startup state carries over from an earlier test in the process.
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    win_.SetPalette(test::ShellPalette("DspColor.REF"));
    win_.SetInstrumentFactory(test::StandInFactory());
    win_.SetInstrumentNumbers(&numbers_);
    TCircuitWin::FrameServices frame;
    // Counts the calls, so the reset-tool test can expect exactly one more.
    frame.reset_tool_state = [this] { ++tool_resets_; };
    // map::operator[] inserts 0 for a command not seen before, so a button nobody set reads as
    // state 0.
    frame.get_instrument_button = [this](int command) { return buttons_[command]; };
    frame.set_instrument_button = [this](int command, int state) { buttons_[command] = state; };
    win_.SetFrameServices(std::move(frame));
    TCircuitWin::EditServices edit;
    // Only the wire tool gets a cursor here, a cross; the zoom-mode test expects that cross back
    // when zoom mode ends with the wire tool active.
    edit.tool_cursor = [](int tool) -> std::optional<QCursor> {
      if (tool == kToolWire) return QCursor(Qt::CrossCursor);
      return std::nullopt;
    };
    win_.SetEditServices(std::move(edit));
    win_.resize(640, 480);
    win_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win_));
    win_.UpdateScrollRange();
  }
  CircuitModel& M() { return win_.Model(); }
  // False both when the window gives no state for the command and when the state carries no check.
  bool Checked(int command) {
    const std::optional<CommandState> s = win_.CommandEnable(command);
    return s && s->checked.value_or(false);
  }
  // A command the window gives no state for counts as disabled.
  bool Enabled(int command) {
    const std::optional<CommandState> s = win_.CommandEnable(command);
    return s && s->enabled;
  }
  // Only the return value of GetPoints is used and the three points are dropped. Tests compare it
  // before and after an action to see whether a history step was added.
  int Newest() {
    int oldest, current, newest;
    return win_.UndoHistory().GetPoints(oldest, current, newest);
  }
  // Custom pixmap cursors report Qt::BitmapCursor; the zoom cursors are checked that way.
  Qt::CursorShape ViewCursor() { return win_.viewport()->cursor().shape(); }
  // The guide circuit, traced, with its first checkpoint.
  void Guide() {
    // Every wire end is passed to CheckConnections so the traced nets are complete. The build with
    // the changed flag set then makes the first checkpoint, so undo is still disabled right after.
    test::AddGuideCircuit(M());
    std::vector<SheetPoint> ends;
    for (int w = 0; w < M().WireCount; ++w) {
      ends.push_back({M().Wires[w].x1, M().Wires[w].y1});
      ends.push_back({M().Wires[w].x2, M().Wires[w].y2});
    }
    CheckConnections(M(), ends);
    M().CircuitChanged = 1;
    win_.BuildNetlist(1);
  }
  fs::path Folder() {
    // Uses the running test's name, so each test writes into its own folder; create_directories
    // does nothing if the folder exists.
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "schematic_renders" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    return dir;
  }

  platform::MessageBoxRecorder boxes_;
  test::FakeInstrumentNumbers numbers_;
  std::map<int, int> buttons_;
  int tool_resets_ = 0;
  TCircuitWin win_;
};

// Each fixed command sets its zoom, and exactly one of the six commands is then checked.
TEST_F(CircuitWinCommandsTest, FixedZoomsStepsAndTheStandardZoom) {
  const std::pair<int, int> fixed[] = {{kCmZoom200, 20}, {kCmZoom140, 14}, {kCmZoom100, 10},
                                       {kCmZoom80, 8},   {kCmZoom60, 6},   {kCmZoom40, 4}};
  for (const auto& [command, zoom] : fixed) {
    ASSERT_TRUE(win_.EvCommand(command));
    EXPECT_EQ(win_.ZoomValue(), zoom) << command;
    for (const auto& [other, other_zoom] : fixed) EXPECT_EQ(Checked(other), other_zoom == zoom);
  }
  // Stepping stays within 4 and 30: 5 smaller gives 4, 29 larger gives 30, and from 10 the steps
  // are 12 and 8.
  struct Step {
    int from, command, to;
  } steps[] = {{4, kCmZoomSmaller, 4},  {30, kCmZoomLarger, 30}, {5, kCmZoomSmaller, 4},
               {29, kCmZoomLarger, 30}, {10, kCmZoomLarger, 12}, {10, kCmZoomSmaller, 8}};
  for (const Step& s : steps) {
    win_.RestoreView(s.from, {0, 0});
    win_.EvCommand(s.command);
    EXPECT_EQ(win_.ZoomValue(), s.to) << s.from << " " << s.command;
  }
  win_.EvCommand(kCmZoom140);
  // Storing the standard zoom at 14 makes the status read 140%; resetting it goes back to 10, or
  // 100%.
  win_.EvCommand(kCmSetStandardZoom);
  EXPECT_NE(win_.StatusText().find("標準表示倍率 = 140%"), std::string::npos);
  win_.EvCommand(kCmZoom100);
  EXPECT_FALSE(Checked(kCmZoomStandard));
  win_.EvCommand(kCmZoomStandard);
  EXPECT_EQ(win_.ZoomValue(), 14);
  EXPECT_TRUE(Checked(kCmZoomStandard));
  win_.EvCommand(kCmResetStandardZoom);
  EXPECT_EQ(win_.StandardZoom, 10);
  EXPECT_NE(win_.StatusText().find("標準表示倍率 = 100%"), std::string::npos);
  EXPECT_FALSE(Checked(kCmZoomStandard));
}

TEST_F(CircuitWinCommandsTest, ZoomModeCursorsAndTheRememberedTool) {
  win_.EvCommand(kCmWireTool);
  ASSERT_EQ(win_.CurrentTool(), kToolWire);
  win_.EvCommand(kCmZoomIn);
  EXPECT_EQ(win_.ZoomMode(), 1);
  EXPECT_TRUE(Checked(kCmZoomIn) && Checked(kCmZoomModeToggle) && !Checked(kCmZoomOut));
  // The zoom-in cursor is a pixmap with its hot spot at (12, 12); zoom-out must use a different
  // picture.
  ASSERT_EQ(ViewCursor(), Qt::BitmapCursor);
  const QImage in = win_.viewport()->cursor().pixmap().toImage();
  EXPECT_EQ(win_.viewport()->cursor().hotSpot(), QPoint(12, 12));
  win_.EvCommand(kCmZoomOut);
  EXPECT_EQ(win_.ZoomMode(), -1);
  ASSERT_EQ(ViewCursor(), Qt::BitmapCursor);
  EXPECT_NE(win_.viewport()->cursor().pixmap().toImage(), in);
  win_.EvCommand(kCmZoomEnd);
  EXPECT_EQ(win_.ZoomMode(), 0);
  // Ending zoom mode brings back the tool that was active before it, with that tool's cursor.
  EXPECT_EQ(win_.CurrentTool(), kToolWire);
  EXPECT_EQ(ViewCursor(), Qt::CrossCursor);

  // The toggle goes back to the arrow tool first; a click in zoom mode zooms.
  win_.EvCommand(kCmZoomModeToggle);
  EXPECT_EQ(win_.ZoomMode(), 1);
  EXPECT_EQ(win_.CurrentTool(), kToolEdit);
  // A click in zoom-in mode at zoom 10 gives 12, the same step as the Larger command.
  QTest::mouseClick(win_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
  EXPECT_EQ(win_.ZoomValue(), 12);
  win_.EvCommand(kCmZoomModeToggle);
  EXPECT_EQ(win_.ZoomMode(), 0);
  EXPECT_FALSE(Checked(kCmZoomModeToggle));
}

// With a part selected, Larger leaves the zoom at 10, and after Enter the part ends 10 units
// higher, going from y 200 to 190.
TEST_F(CircuitWinCommandsTest, ZoomLargerWithASelectionMovesItUp) {
  ASSERT_EQ(RegisterPart(M(), -1, false, {kKindResistor, 200, 200}), kRegisterDone);
  win_.BuildNetlist(1);
  QTest::mouseMove(win_.viewport(), QPoint(200, 200));
  QTest::mouseClick(win_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  ASSERT_TRUE(win_.Editing().HasSelection());
  win_.EvCommand(kCmZoomLarger);
  win_.Editing().EvKeyDown(kKeyEnter, 1, 0);
  EXPECT_EQ(win_.ZoomValue(), 10);
  EXPECT_EQ(M().Parts[0].y, 190);
}

TEST_F(CircuitWinCommandsTest, ShowHideAndMasksOfInstruments) {
  TBaseZolveryWindow* first = win_.CreateOscilloscope(-1);
  TBaseZolveryWindow* second = win_.CreateOscilloscope(-1);
  TBaseZolveryWindow* tester = win_.CreateTester(-1);
  ASSERT_TRUE(first && second && tester);
  // Show-hide flips each scope on its own: the shown one is hidden and the hidden one is shown.
  first->show();
  second->hide();
  win_.EvCommand(kCmShowHideScopes);
  EXPECT_TRUE(first->isHidden());
  EXPECT_FALSE(second->isHidden());

  // No bit 1: the first oscilloscope goes and the command is withheld while
  // no number is free; bit 2 shows the second.
  win_.ShowInstrumentsByMask(2, 0, false);
  EXPECT_TRUE(first->isHidden());
  EXPECT_FALSE(second->isHidden());
  EXPECT_TRUE(tester->isHidden());
  EXPECT_EQ(buttons_[kCmOscilloscope], 1);
  EXPECT_EQ(buttons_[kCmAnalyzer], 2);
  EXPECT_FALSE(Enabled(kCmAnalyzer));
  // Mask 16 hides the second scope and shows the tester, and the scope button becomes state 2 with
  // its command disabled.
  win_.ShowInstrumentsByMask(16, 0, false);
  EXPECT_TRUE(second->isHidden());
  EXPECT_FALSE(tester->isHidden());
  EXPECT_EQ(buttons_[kCmOscilloscope], 2);
  EXPECT_FALSE(Enabled(kCmOscilloscope));

  // -1 makes every command available; kept instruments stay as they are.
  win_.ShowInstrumentsByMask(-1, 3, false);
  EXPECT_TRUE(first->isHidden() && second->isHidden());
  EXPECT_EQ(buttons_[kCmOscilloscope], 0);
  EXPECT_EQ(buttons_[kCmAnalyzer], 0);
  EXPECT_TRUE(Enabled(kCmAnalyzer));
  EXPECT_FALSE(Enabled(kCmOscilloscope));  // both numbers are held
}

TEST_F(CircuitWinCommandsTest, InstrumentEnablersTakeANumberAndGiveItBack) {
  // The check takes a scope number and hands it back at once, so both scope numbers stay free.
  EXPECT_TRUE(Enabled(kCmOscilloscope));
  EXPECT_EQ(numbers_.journal, (std::vector<std::string>{"take 0", "back 0"}));
  EXPECT_EQ(numbers_.free[InstrumentKind::kScope].size(), 2u);
  // With no free tester number the command is off until its button state is 1; a button state of 2
  // turns the analyzer off.
  numbers_.free[InstrumentKind::kTester].clear();
  EXPECT_FALSE(Enabled(kCmTester));
  buttons_[kCmTester] = 1;
  EXPECT_TRUE(Enabled(kCmTester));
  buttons_[kCmAnalyzer] = 2;
  EXPECT_FALSE(Enabled(kCmAnalyzer));
  // The analysis interval's check follows the interval.
  win_.EvCommand(kCmInterval500);
  EXPECT_TRUE(Checked(kCmInterval500));
  EXPECT_FALSE(Checked(kCmInterval200));
}

TEST_F(CircuitWinCommandsTest, TheCircuitPictureCarriesTheVisibleFaces) {
  InstrumentWindowFactory factory = test::StandInFactory();
  factory.Oscilloscope = [](InstrumentOwner& owner, const QString& caption,
                            int number) -> TBaseZolveryWindow* {
    return new FacedInstrument(owner, caption, number);
  };
  win_.SetInstrumentFactory(std::move(factory));
  // dynamic_cast gives null if the window did not build the scope through the replaced factory,
  // which the assert catches.
  auto* shown = dynamic_cast<FacedInstrument*>(win_.CreateOscilloscope(-1));
  auto* hidden = dynamic_cast<FacedInstrument*>(win_.CreateOscilloscope(-1));
  ASSERT_TRUE(shown && hidden);
  win_.EvCommand(kCmZoom200);
  shown->move(100, 50);
  shown->show();
  hidden->move(300, 300);
  hidden->hide();
  // At zoom 20 the 60 x 40 window covers (50, 25)-(80, 45) of the sheet.
  const QImage picture = win_.CircuitPicture({0, 0, 200, 200});
  // Reads the pixel one before the given point on each axis, so (52, 27) and (78, 43) test just
  // inside the 50..80 by 25..45 face, and (82, 43) and (78, 47) just outside it.
  const auto red = [&picture](int x, int y) { return picture.pixelColor(x - 1, y - 1) == Qt::red; };
  EXPECT_TRUE(red(52, 27));
  EXPECT_TRUE(red(78, 43));
  EXPECT_FALSE(red(82, 43));
  EXPECT_FALSE(red(78, 47));
  // The hidden scope at (300, 300) would cover about (150, 150) and must leave no face there.
  EXPECT_FALSE(red(152, 152));
  // The picture drew the face at 0.5 and put the old zoom back; printing is off again afterwards.
  EXPECT_EQ(shown->zooms, (std::vector<double>{0.5, 1.0}));
  EXPECT_FALSE(shown->print);
  EXPECT_TRUE(hidden->zooms.empty());
  picture.save(QString::fromStdString((Folder() / "picture_with_face.png").string()));
  // In panel mode the window shows face point p at p - offset: the face
  // moves up and left by the offset's 10 x 5 sheet units.
  shown->offset = {20, 10};
  const QImage shifted = win_.CircuitPicture({0, 0, 200, 200});
  const auto red_at = [&shifted](int x, int y) {
    return shifted.pixelColor(x - 1, y - 1) == Qt::red;
  };
  // With a 20 x 10 offset at zoom 0.5 the face spans (40, 20) to (70, 40); the four points test
  // just inside and just outside it.
  EXPECT_TRUE(red_at(42, 22));
  EXPECT_TRUE(red_at(68, 38));
  EXPECT_FALSE(red_at(72, 38));
  EXPECT_FALSE(red_at(68, 42));
}

TEST_F(CircuitWinCommandsTest, UndoAndRedoThroughTheCommands) {
  Guide();
  // Right after the first checkpoint there is no earlier step to undo.
  EXPECT_FALSE(Enabled(kCmUndo));
  M().Parts[2].y = 260;
  M().CircuitChanged = 1;
  win_.BuildNetlist(1);
  ASSERT_TRUE(Enabled(kCmUndo));
  EXPECT_FALSE(Enabled(kCmRedo));

  // Cleared first, so the -1 after undo shows that undo set it.
  M().AnalysisResetBits = 0;
  const int generation = M().NetlistGeneration;
  win_.EvCommand(kCmUndo);
  EXPECT_EQ(M().Parts[2].y, 140);
  EXPECT_EQ(M().AnalysisResetBits, -1);
  EXPECT_GT(M().NetlistGeneration, generation);
  EXPECT_EQ(M().SelectedPartCount, 0);
  EXPECT_FALSE(Enabled(kCmUndo));
  EXPECT_TRUE(Enabled(kCmRedo));

  M().AnalysisResetBits = 0;
  win_.EvCommand(kCmRedo);
  EXPECT_EQ(M().Parts[2].y, 260);
  EXPECT_EQ(M().AnalysisResetBits, -1);
  EXPECT_FALSE(Enabled(kCmRedo));

  // Nothing left to redo: the selected objects still go.
  win_.Selection().objects.push_back({nullptr, {10, 10, 50, 50}, -1});
  win_.EvCommand(kCmRedo);
  EXPECT_TRUE(win_.Selection().objects.empty());
  EXPECT_EQ(M().Parts[2].y, 260);
}

TEST_F(CircuitWinCommandsTest, CtrlZInAFocusedEditUndoesItsTypingOnly) {
  Guide();
  M().Parts[2].y = 260;
  M().CircuitChanged = 1;
  win_.BuildNetlist(1);
  auto* box = new FakeTextBox(win_.viewport());
  auto* edit = new QLineEdit(box);
  box->show();
  win_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&win_));
  edit->setFocus();
  QTest::keyClicks(edit, "abc");
  ASSERT_EQ(QApplication::focusWidget(), edit);
  // With the line edit focused, Undo removes its typed "abc" and leaves the circuit's y at 260.
  win_.EvCommand(kCmUndo);
  EXPECT_EQ(edit->text(), "");
  EXPECT_EQ(M().Parts[2].y, 260);

  // Leaving the text for the window makes what changed meanwhile a step.
  const int newest = Newest();
  SetRecordText(M().Parts[2].value_text, "3.3k");
  // The focus move counts: the value change made while the edit had focus becomes one new step.
  win_.setFocus();
  EXPECT_EQ(Newest(), newest + 1);
}

TEST_F(CircuitWinCommandsTest, GroupCodesThroughTheWindow) {
  // Seventeen switches, all selected with their copies filled in, so the group command sees a full
  // selection.
  for (int i = 0; i < 17; ++i) {
    ASSERT_EQ(RegisterPart(M(), -1, false, {kKindSwitch, 100 + 40 * i, 200}), kRegisterDone);
    SetRecordText(M().Parts[i].value_text, "0 1");
    M().SelectedParts[i] = i;
    M().PartCopy[i] = M().Parts[i];
  }
  M().SelectedPartCount = 17;
  win_.EvCommand(kCmGroupCode);
  // Seventeen members are refused with a warning box, and the selection and values are left as
  // they were.
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, TooManyGroupMembersText());
  EXPECT_EQ(boxes_.boxes()[0].caption, kGroupCodeCaption);
  EXPECT_EQ(M().SelectedPartCount, 17);
  EXPECT_EQ(RecordText(M().Parts[0].value_text), "0 1");

  // Two members are accepted: part 1's value becomes "0 1 0", the selection is cleared and the
  // circuit is marked modified.
  M().SelectedPartCount = 2;
  M().Modified = 0;
  win_.EvCommand(kCmGroupCode);
  EXPECT_EQ(RecordText(M().Parts[1].value_text), "0 1 0");
  EXPECT_EQ(M().SelectedPartCount, 0);
  EXPECT_EQ(M().Modified, 1);
}

TEST_F(CircuitWinCommandsTest, JunctionSizeBackgroundColourAndTools) {
  const int size = win_.JunctionSize();
  // Two presses bring the size back, so the command switches between two sizes.
  win_.EvCommand(kCmJunctionSize);
  EXPECT_NE(win_.JunctionSize(), size);
  win_.EvCommand(kCmJunctionSize);
  EXPECT_EQ(win_.JunctionSize(), size);

  Guide();
  QColor answer;
  // A default QColor is invalid, which the window takes as a cancelled chooser.
  win_.SetColorChooser([&answer](const QColor&, QWidget*) { return answer; });
  const int newest = Newest();
  win_.EvCommand(kCmBackColor);  // cancelled
  EXPECT_EQ(win_.GetBackColor(false), kColorWhite);
  answer = QColor(10, 20, 30);
  M().Modified = 0;
  // The checkpoint makes a change made meanwhile a step.
  M().Parts[2].y = 300;
  win_.EvCommand(kCmBackColor);
  EXPECT_EQ(win_.GetBackColor(false), RgbColor(10, 20, 30));
  EXPECT_EQ(M().Modified, 1);
  // One new history step, holding the y change made before the colour command.
  EXPECT_EQ(Newest(), newest + 1);

  win_.EvCommand(kCmJunctionTool);
  EXPECT_EQ(win_.CurrentTool(), kToolJunction);
  const int resets = tool_resets_;
  // Reset goes back to the edit tool and asks the frame once to reset its tool state.
  win_.EvCommand(kCmResetTool);
  EXPECT_EQ(win_.CurrentTool(), kToolEdit);
  EXPECT_EQ(tool_resets_, resets + 1);
  win_.CirAnalysis().RebuildRequest = 0;
  win_.EvCommand(kCmAnalysisReset);
  EXPECT_EQ(win_.CirAnalysis().RebuildRequest, 1);
  EXPECT_FALSE(Enabled(kCmNothing));
}

TEST_F(CircuitWinCommandsTest, TextBoxesStopAtTheLimit) {
  int made = 0;
  // Counts each box the window builds and fails the test if any other kind is asked for.
  win_.UndoPorts().SetSheetObjectFactory([this, &made](std::int32_t kind) -> SheetObject* {
    EXPECT_EQ(kind, kKindTextBox);
    ++made;
    return new FakeTextBox(win_.viewport());
  });
  // Made directly as children of the viewport, so the box the command makes is the 300th.
  for (int i = 0; i < 299; ++i) new FakeTextBox(win_.viewport());
  win_.MousePoint = {120, 80};
  M().Modified = 0;
  ASSERT_TRUE(Enabled(kCmNewText));
  // The first command makes one box; after it both text commands are off. Each later try shows the
  // limit box and makes nothing, giving two boxes.
  win_.EvCommand(kCmNewText);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(M().Modified, 1);
  EXPECT_FALSE(Enabled(kCmNewText));
  EXPECT_FALSE(Enabled(kCmTextMode));
  win_.EvCommand(kCmNewText);
  win_.EvCommand(kCmTextMode);
  EXPECT_EQ(made, 1);
  ASSERT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(boxes_.boxes()[0].text, kTextLimitText);
  EXPECT_EQ(boxes_.boxes()[0].caption, kTextLimitCaption);
}

TEST_F(CircuitWinCommandsTest, PlacingATextBoxFollowsTheMouse) {
  win_.UndoPorts().SetSheetObjectFactory(
      [this](std::int32_t) -> SheetObject* { return new FakeTextBox(win_.viewport()); });
  win_.EvCommand(kCmWireTool);
  // Text mode leaves the wire tool for the edit tool and starts dragging a new object with one
  // selected rect.
  win_.EvCommand(kCmTextMode);
  EXPECT_EQ(win_.CurrentTool(), kToolEdit);
  EXPECT_TRUE(win_.Editing().SetDragActive);
  EXPECT_EQ(win_.Editing().DragKind, kDragNewObject);
  ASSERT_EQ(win_.Selection().objects.size(), 1u);
  // The new box's 80 x 30 rect sits at x 0 and y -1000.
  EXPECT_EQ(win_.Selection().objects[0].rect, (IntRect{0, -1000, 80, -970}));
}

TEST_F(CircuitWinCommandsTest, ScreensAtZoom20And6WithAZoomCursor) {
  Guide();
  win_.EvCommand(kCmZoomIn);
  // Taken once in zoom-in mode; the later zoom commands leave zoom mode, so the stored pixmap is
  // drawn in by hand.
  const QPixmap cursor = win_.viewport()->cursor().pixmap();
  ASSERT_FALSE(cursor.isNull());
  for (const auto& [command, name] :
       {std::pair{kCmZoom200, "zoom20.png"}, {kCmZoom60, "zoom6.png"}}) {
    win_.EvCommand(command);
    QImage screen = win_.viewport()->grab().toImage();
    {
      // The painter is scoped, so painting ends before the image is saved.
      QPainter painter(&screen);
      // Drawing at (188, 138) puts the cursor's (12, 12) hot spot on viewport point (200, 150).
      painter.drawPixmap(200 - 12, 150 - 12, cursor);
    }
    EXPECT_TRUE(screen.save(QString::fromStdString((Folder() / name).string())));
  }
}

}  // namespace
}  // namespace zb
