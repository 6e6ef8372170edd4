// The analyser window on the schematic window: command 804 makes it through
// the factory, the tick sweeps an RC low pass onto its graph, its markers
// are XOR lines on the image, the floating panels open beside it, and
// closing it gives its number back and parks its probes.
#include "analyser/ui/frq_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>

#include "analyser/frq_axis_labels.h"
#include "analyser/ui/frq_panels.h"
#include "common/graph_layout.h"
#include "common/standard_messages.h"
#include "common/ui/face_fonts.h"
#include "platform/message_box_recorder.h"
#include "schematic/fake_instrument_numbers.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_instruments.h"
#include "schematic/ui/circuit_win_undo_host.h"
#include "schematic/ui/guide_fixture.h"
#include "support/text_ledger.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

class FakeFrqEnvironment : public FrqEnvironment {
 public:
  explicit FakeFrqEnvironment(InstrumentNumberSource& numbers) : numbers_(numbers) {}
  int ScreenWidth() const override { return 1280; }
  int ScreenHeight() const override { return 1024; }
  WindowPlacement StoredPlacement(int) const override { return placement; }
  std::int32_t StoredPanelWord(int) const override { return word; }
  void StorePlacement(int, const WindowPlacement& p, std::int32_t w) override {
    placement = p;
    word = w;
  }
  void GiveNumberBack(int number) override { numbers_.GiveBack(InstrumentKind::kAnalyzer, number); }
  WindowPlacement placement;
  std::int32_t word = 1500;

 private:
  InstrumentNumberSource& numbers_;
};

class FrqWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    win_.SetPalette(test::ShellPalette("DspColor.REF"));
    win_.resize(600, 400);
    win_.SetInstrumentNumbers(&numbers_);
    InstrumentWindowFactory factory;
    factory.Analyzer = MakeFrqWindowMaker(env_);
    win_.SetInstrumentFactory(std::move(factory));
    test::AddGuideCircuit(win_.Model());
    test::MakeGuideLowPass(win_.Model());
  }
  // Command 804, then the input probe on the supply and channel 1 on the
  // capacitor, as the user would drag them.
  TFrqWin* OpenAnalyser() {
    EXPECT_TRUE(win_.EvCommand(kCmAnalyzer));
    auto* frq = dynamic_cast<TFrqWin*>(win_.AnalyzerWindows[0]);
    if (!frq) return nullptr;
    CircuitModel& m = win_.Model();
    m.AnalyzerProbes[0].x = 120;
    m.AnalyzerProbes[0].y = 140;
    m.AnalyzerProbes[1].x = 220;
    m.AnalyzerProbes[1].y = 140;
    win_.BuildNetlist(1);
    return frq;
  }
  void Sweep(TFrqWin& frq) {
    for (int tick = 0; tick < 200; ++tick) {
      frq.Step();
      if (frq.Analyser().SweepState() == FrqSweepState::kIdle && frq.Analyser().Plot().WriteIndex())
        break;
    }
  }
  void Save(const QImage& image, const std::string& name) {
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "analyser_renders";
    fs::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string())));
  }

  platform::MessageBoxRecorder boxes_;
  test::FakeInstrumentNumbers numbers_;
  FakeFrqEnvironment env_{numbers_};
  TCircuitWin win_;
};

int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return n;
}

TEST_F(FrqWinTest, CommandOpensTheAnalyserWhichSweepsARcLowPassIntoABodePlot) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  EXPECT_EQ(frq->windowTitle(), "4CH FrequencyAnalyzer.1");
  EXPECT_FALSE(frq->isHidden());
  // The normal 232 x 134 client at scale 1.
  EXPECT_EQ(frq->size(), QSize(232, 134));
  EXPECT_DOUBLE_EQ(frq->Layout().Scale, 1.0);
  Sweep(*frq);
  ASSERT_EQ(frq->Analyser().Plot().WriteIndex(), 121);
  EXPECT_TRUE(frq->Settings().MarkersShown);
  EXPECT_TRUE(boxes_.boxes().empty());
  // Channel 1's gain curve is on the graph, in the first trace colour.
  const QImage& image = frq->FaceImage();
  const QRgb gain = QColor(win_.PaletteColor(0) & 0xFF, (win_.PaletteColor(0) >> 8) & 0xFF,
                           (win_.PaletteColor(0) >> 16) & 0xFF)
                        .rgb();
  EXPECT_GT(CountColour(image, gain), 100);
  // At 10 Hz the gain is 0 dB: the curve starts two divisions below the
  // top line (20 dB top, 10 dB a division, 10 pixels a division).
  const FrqLayout& l = frq->Layout();
  EXPECT_EQ(image.pixel(l.GraphLeft + 1, l.GraphTop + 20) & 0xFFFFFF, gain & 0xFFFFFF);
  Save(image, "frq_inline.png");
}

TEST_F(FrqWinTest, MarkersOnOneColumnLeaveOneLineOnTheImage) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  // Marker 2 between grid lines, at point 66 of 120.
  frq->Settings().Marker2 = 0.55;
  Sweep(*frq);
  const FrqLayout& l = frq->Layout();
  const int y = l.GraphTop + 5;  // above the curves
  const int x2 = l.GraphLeft + 66;
  // Marker 1 is moved onto marker 2's column by its right button.
  const FrqRect right = l.ControlRect(frq_control::kMarkerRight, true);
  QPoint at(l.Origin.x + right.x + 2, l.Origin.y + right.y + 2);
  QPainter none;
  for (int i = 0; i < 66; ++i) {
    frq->PanelMouseDown(none, at);
    frq->PanelMouseUp(none, at);
  }
  EXPECT_EQ(frq->Analyser().Plot().MarkerIndex(1), 66);
  const QImage& image = frq->FaceImage();
  auto rgb = [&](int entry) {
    const ColorRef c = win_.PaletteColor(entry);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  };
  const QColor screen = image.pixelColor(x2 + 1, y);
  const QColor m1 = rgb(60);
  // One line, marker 1's, XORed onto the screen.
  EXPECT_EQ(image.pixelColor(x2, y).rgb(),
            QColor(screen.red() ^ m1.red(), screen.green() ^ m1.green(), screen.blue() ^ m1.blue())
                .rgb());
  // Its old column shows the decade line as the next decade's does.
  EXPECT_EQ(image.pixelColor(l.GraphLeft, y).rgb(), image.pixelColor(l.GraphLeft + 30, y).rgb());
  Save(image, "frq_markers_together.png");
}

TEST_F(FrqWinTest, FloatingPanelsOpenBesideTheWindow) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  frq->move(300, 300);
  Sweep(*frq);
  frq->OpenPanels();
  ASSERT_TRUE(frq->PanelsOpen());
  FrqCheckWin* check = frq->CheckPanel();
  FrqOperateWin* operate = frq->OperatePanel();
  // Panel scale 1.5 from the frame's word 1500.
  EXPECT_EQ(check->size(), QSize(FrqPanelClientSize(FrqPanel::kCheck, 1.5).x,
                                 FrqPanelClientSize(FrqPanel::kCheck, 1.5).y));
  EXPECT_EQ(operate->width(), FrqPanelClientSize(FrqPanel::kOperate, 1.5).x);
  EXPECT_TRUE(frq->Layout().Floating);
  Sweep(*frq);
  Save(frq->FaceImage(), "frq_floating_window.png");
  Save(check->Render(), "frq_floating_check.png");
  Save(operate->Render(), "frq_floating_operate.png");
  // The owner's own position is kept one lower: (-1, -1).
  check->move(frq->frameGeometry().topLeft());
  EXPECT_EQ(frq->StoredCheckPosition(), (IntPoint{-1, -1}));
  frq->ClosePanels();
  EXPECT_FALSE(frq->PanelsOpen());
  EXPECT_FALSE(frq->Layout().Floating);
}

// A click on a floating panel finds its control at the panel's scale and
// acts at the analyser's own: each click on the check panel's marker button
// moves the marker one sweep point, as on the window's own panel, whether
// the panels are drawn smaller or larger than the graph.
TEST_F(FrqWinTest, PanelClicksActAtTheAnalysersOwnScale) {
  for (const int word : {500, 1000, 2500}) {
    SCOPED_TRACE(word);
    env_.word = word;
    TFrqWin* frq = OpenAnalyser();
    ASSERT_NE(frq, nullptr);
    frq->OpenPanels();
    ASSERT_TRUE(frq->PanelsOpen());
    // A graph at about scale 1.4.
    frq->resize(2 * frq->width(), 2 * frq->height());
    QCoreApplication::processEvents();
    Sweep(*frq);
    const double sp = word / 1000.0;
    ASSERT_GT(std::abs(frq->Layout().Scale - sp), 0.3);
    FrqCheckWin* check = frq->CheckPanel();
    const FrqLayout at_panel = ComputeFrqLayout(sp, true);
    const FrqRect r = at_panel.ControlRect(frq_control::kMarkerRight, frq->Settings().LogSweep);
    const QPoint at(at_panel.Origin.x + r.x + r.w / 2 - check->ViewOrigin().x,
                    at_panel.Origin.y + r.y + r.h / 2 - check->ViewOrigin().y);
    const int from = frq->Analyser().Plot().MarkerIndex(1);
    for (int i = 0; i < 5; ++i) QTest::mouseClick(check, Qt::LeftButton, {}, at);
    EXPECT_EQ(frq->Analyser().Plot().MarkerIndex(1), from + 5);
    frq->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(FrqWinTest, NoPressOrCloseWhileTheSchematicLetsNoInstrumentAct) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  Sweep(*frq);
  const FrqLayout& l = frq->Layout();
  const FrqRect right = l.ControlRect(frq_control::kMarkerRight, true);
  QPoint at(l.Origin.x + right.x + 2, l.Origin.y + right.y + 2);
  const int marker = frq->Analyser().Plot().MarkerIndex(1);
  QPainter none;
  QPointer<TFrqWin> window = frq;
  // The print preview runs.
  win_.Model().InstrumentsOperable = false;
  frq->PanelMouseDown(none, at);
  frq->PanelMouseUp(none, at);
  EXPECT_EQ(frq->Analyser().Plot().MarkerIndex(1), marker);
  frq->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(window.isNull());
  EXPECT_EQ(win_.AnalyzerWindows[0], frq);
  // And has ended.
  win_.Model().InstrumentsOperable = true;
  frq->PanelMouseDown(none, at);
  frq->PanelMouseUp(none, at);
  EXPECT_EQ(frq->Analyser().Plot().MarkerIndex(1), marker + 1);
  frq->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(FrqWinTest, ClosingAnalyserTwoFreesItsNumberAndParksItsProbes) {
  ASSERT_TRUE(win_.EvCommand(kCmAnalyzer));
  ASSERT_TRUE(win_.EvCommand(kCmAnalyzer));
  auto* second = dynamic_cast<TFrqWin*>(win_.AnalyzerWindows[1]);
  ASSERT_NE(second, nullptr);
  QPointer<TFrqWin> gone = second;
  second->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  EXPECT_EQ(win_.AnalyzerWindows[1], nullptr);
  EXPECT_NE(win_.AnalyzerWindows[0], nullptr);
  EXPECT_TRUE(numbers_.free[InstrumentKind::kAnalyzer].contains(1));
  for (int i = 5; i < 10; ++i) EXPECT_EQ(win_.Model().AnalyzerProbes[i].net, kNetProbeUnused);
  EXPECT_NE(win_.Model().AnalyzerProbes[0].net, kNetProbeUnused);
  // The frame keeps its placement and panel word.
  EXPECT_EQ(env_.word, 1500);
  // The next analyser is number 1 again.
  ASSERT_TRUE(win_.EvCommand(kCmAnalyzer));
  EXPECT_NE(win_.AnalyzerWindows[1], nullptr);
}

TEST_F(FrqWinTest, TheWindowAndItsPanelsFollowTheProgramsColours) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  Sweep(*frq);
  const FrqLayout& l = frq->Layout();
  const QPoint curve(l.GraphLeft + 1, l.GraphTop + 20);
  // New colours for the first trace and the face, found nowhere else.
  ProgramPalette palette = test::ShellPalette("DspColor.REF");
  palette[0] = 0x0000FE;
  palette[24] = 0x123456;
  win_.SetPalette(palette);
  const QRgb trace = qRgb(0xFE, 0, 0), face = qRgb(0x56, 0x34, 0x12);
  EXPECT_NE(frq->FaceImage().pixel(curve) & 0xFFFFFF, trace & 0xFFFFFF);
  // The next tick takes them.
  frq->Step();
  EXPECT_EQ(frq->FaceImage().pixel(curve) & 0xFFFFFF, trace & 0xFFFFFF);
  EXPECT_GT(CountColour(frq->FaceImage(), face), 100);
  // The floating panels too.
  frq->OpenPanels();
  ASSERT_TRUE(frq->PanelsOpen());
  palette[24] = 0x654321;
  win_.SetPalette(palette);
  frq->Step();
  const QRgb face2 = qRgb(0x21, 0x43, 0x65);
  EXPECT_GT(CountColour(frq->FaceImage(), face2), 100);
  EXPECT_GT(CountColour(frq->CheckPanel()->Render(), face2), 100);
  EXPECT_GT(CountColour(frq->OperatePanel()->Render(), face2), 100);
}

TEST_F(FrqWinTest, AnAnalyserThatGoesLeavesOneUndoStep) {
  // Closed by the user, or deleted by the schematic (a new circuit).
  for (const bool by_user : {true, false}) {
    SCOPED_TRACE(by_user);
    ASSERT_TRUE(win_.EvCommand(kCmAnalyzer));
    QPointer<TFrqWin> frq = dynamic_cast<TFrqWin*>(win_.AnalyzerWindows[0]);
    ASSERT_FALSE(frq.isNull());
    win_.ClearUndoHistory();
    win_.TakeUndoSnapshot();
    ASSERT_FALSE(win_.UndoHistory().CanUndo());
    if (by_user) {
      frq->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
      win_.DeleteInstrument(InstrumentKind::kAnalyzer, 0);
    }
    ASSERT_TRUE(frq.isNull());
    EXPECT_TRUE(win_.UndoHistory().CanUndo());
    // The step holds the schematic without the analyser: undoing it brings
    // the analyser back.
    ASSERT_TRUE(win_.Undo());
    EXPECT_NE(win_.AnalyzerWindows[0], nullptr);
    EXPECT_FALSE(win_.UndoHistory().CanUndo());
    win_.DeleteInstrument(InstrumentKind::kAnalyzer, 0);
  }
}

TEST_F(FrqWinTest, TheRecordServesTheUndoHistoryAndTheSave) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  frq->Settings().MagnitudeScale = 1;
  frq->Settings().StopExponent = 7;
  UndoInstruments* undo = win_.UndoPorts().Instruments();
  ASSERT_NE(undo, nullptr);
  std::array<std::uint8_t, FrqRecord::kByteSize> bytes{};
  undo->SaveRecord(InstrumentKind::kAnalyzer, 0, bytes);
  frq->Settings().MagnitudeScale = 0;
  frq->Settings().StopExponent = 5;
  // The partial restore moves only the probes.
  undo->LoadRecord(InstrumentKind::kAnalyzer, 0, bytes, kFrqRestoreProbes);
  EXPECT_EQ(frq->Settings().StopExponent, 5);
  undo->LoadRecord(InstrumentKind::kAnalyzer, 0, bytes, kFrqRestoreFull);
  EXPECT_EQ(frq->Settings().MagnitudeScale, 1);
  EXPECT_EQ(frq->Settings().StopExponent, 7);
  EXPECT_EQ(frq->Number(), 0);
  // The save's slots take the same bytes.
  StoredInstrumentRecords records;
  win_.InstrumentLinks().SaveRecords(records);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), records.analyzer[0].begin()));
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// The default face (scale 1): the level labels stand inside the panel, the
// frequency labels stand apart, one under each decade line, and no caption
// runs over the edges of its control (a cut text leaves its strokes in the
// control's outermost columns, which otherwise hold one colour).
TEST_F(FrqWinTest, DefaultFaceKeepsItsLabelsApartAndInside) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  ASSERT_DOUBLE_EQ(frq->Layout().Scale, 1.0);
  const FrqLayout& l = frq->Layout();
  const QImage& face = frq->FaceImage();
  Save(face, "frq_default_labels.png");
  auto entry = [this](int i) {
    const ColorRef c = win_.PaletteColor(i);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  };

  // Level labels (palette entry 0, green on the grey face): nothing of
  // their hue left of the panel's inner edge.
  const QColor level = entry(0);
  ASSERT_GT(level.green(), level.red() + 60);
  int outside = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < l.InnerX; ++x) {
      const QColor c = face.pixelColor(x, y);
      outside += c.green() > c.red() + 60 && c.green() > c.blue() + 60;
    }
  }
  EXPECT_EQ(outside, 0);

  // Frequency labels: ink in the rows of their digits under the graph, in
  // runs parted by at least five clear columns, one run per label.
  const QColor face_colour = entry(24);
  const int bottom = l.GraphTop + l.GraphHeight;
  int runs = 0, clear = 5;
  for (int x = l.GraphLeft - 12; x <= l.GraphLeft + l.GraphWidth + 3; ++x) {
    bool ink = false;
    for (int y = bottom + 6; y <= bottom + 9; ++y)
      ink = ink || face.pixelColor(x, y) != face_colour;
    if (ink && clear >= 5) ++runs;
    clear = ink ? 0 : clear + 1;
  }
  EXPECT_EQ(runs, frq->Settings().DecadeCount() + 1);

  const struct {
    const char* name;
    FrqRect r;
  } captions[] = {{"G/P", l.DisplayToggle},
                  {"Gain", l.Curve1Toggle},
                  {"Frq", l.ModeToggle},
                  {"Phase", l.Curve2Toggle},
                  {"MakeFile", l.MakeFile}};
  for (const auto& c : captions) {
    SCOPED_TRACE(c.name);
    const int left = l.Origin.x + c.r.x, top = l.Origin.y + c.r.y;
    for (const int x : {left, left + c.r.w}) {
      int marked = 0;
      for (int y = top + 3; y <= top + c.r.h - 2; ++y) {
        marked += face.pixelColor(x, y) != face.pixelColor(x, top + 2);
      }
      EXPECT_EQ(marked, 0) << "column " << x;
    }
  }

  // Every text, painted into a ledger, of the face and, at their default
  // size, of the floating panels and the face beside them: whole inside its
  // control and the window, none smaller than the legible size, no two on
  // one spot.
  auto texts = [](const char* what, const std::function<void(QPainter&)>& draw, QSize size,
                  QPoint origin) {
    test::TextLedger ledger(size);
    {
      QPainter p(&ledger);
      p.translate(origin);
      draw(p);
    }
    EXPECT_FALSE(ledger.Texts().empty()) << what;
    ledger.ExpectWholeAndAtLeast(kLegibleFacePixels, what);
    ledger.ExpectApart(what);
  };
  texts("face", [frq](QPainter& p) { frq->DrawFace(p); }, face.size(), {});
  frq->OpenPanels();
  Sweep(*frq);
  ASSERT_TRUE(frq->PanelsOpen());
  // The window beside them keeps the graph with its labels.
  texts("floating face", [frq](QPainter& p) { frq->DrawFace(p); }, frq->FaceImage().size(), {});
  const int e = frq->PanelScaleTenths();
  for (FrqPanelWin* panel : {static_cast<FrqPanelWin*>(frq->CheckPanel()),
                             static_cast<FrqPanelWin*>(frq->OperatePanel())}) {
    texts(
        panel == frq->CheckPanel() ? "check panel" : "operate panel",
        [panel, e](QPainter& p) { panel->DrawForPrint(p, 10, e); }, QSize(2000, 2000),
        QPoint(1000, 1000));
  }
}

}  // namespace
}  // namespace zb
namespace zb {
namespace {

// S on the face opens the floating panels, S on the operate panel closes
// them: the face comes back at the size and scale it had, cycle after
// cycle, whatever the panel size; the size kept for the next start is the
// face's, and a window that starts with its panels open gives back the
// face it was saved with.
TEST_F(FrqWinTest, ClosingThePanelsGivesBackTheFace) {
  auto click_face_toggle = [](TFrqWin& frq) {
    const FrqLayout& l = frq.Layout();
    const FrqRect& t = l.PanelToggle;
    QTest::mouseClick(
        &frq, Qt::LeftButton, {},
        QPoint(l.Origin.x + t.x + t.w / 2, l.Origin.y + t.y + t.h / 2) - frq.PanelOffset());
    QCoreApplication::processEvents();
  };
  auto click_panel_toggle = [](TFrqWin& frq) {
    FrqOperateWin* operate = frq.OperatePanel();
    const double sp = frq.PanelScaleTenths() / 10.0;
    FrqLayout l = ComputeFrqLayout(sp, true);
    l.SetPanelValues(OperatePanelPlaces(sp));
    const FrqRect& t = l.PanelToggle;
    QTest::mouseClick(operate, Qt::LeftButton, {},
                      QPoint(l.Origin.x + t.x + t.w / 2 - operate->ViewOrigin().x,
                             l.Origin.y + t.y + t.h / 2 - operate->ViewOrigin().y));
    QCoreApplication::processEvents();
  };
  for (const int word : {1000, 1500, 2500}) {
    for (const int grow : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "panel word " << word << ", grown " << grow);
      env_.word = word;
      TFrqWin* frq = OpenAnalyser();
      ASSERT_NE(frq, nullptr);
      if (grow > 0) {
        frq->resize(232 + 97 * grow, 134 + 56 * grow);
        QCoreApplication::processEvents();
      }
      const QSize face = frq->size();
      const double scale = frq->Layout().Scale;
      if (grow == 0) {
        EXPECT_EQ(face, QSize(232, 134));
      }
      for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        click_face_toggle(*frq);
        ASSERT_TRUE(frq->PanelsOpen());
        EXPECT_LT(frq->width(), face.width());
        click_panel_toggle(*frq);
        ASSERT_FALSE(frq->PanelsOpen());
        EXPECT_EQ(frq->size(), face);
        EXPECT_DOUBLE_EQ(frq->Layout().Scale, scale);
      }
      // Kept with the panels open: the placement and the saved state hold
      // the face's size, and the analyser the saved state brings back gives
      // back that face when its panels close.
      click_face_toggle(*frq);
      ASSERT_TRUE(frq->PanelsOpen());
      ASSERT_TRUE(frq->CanClose());
      EXPECT_EQ(env_.placement.normal.Width() - 2 * env_.FrameHeight(), face.width());
      StoredInstrumentRecords records;
      win_.InstrumentLinks().SaveRecords(records);
      win_.DeleteInstrument(InstrumentKind::kAnalyzer, 0);
      ASSERT_TRUE(win_.InstrumentLinks().CreateInstrument(InstrumentKind::kAnalyzer, 0));
      win_.InstrumentLinks().ShowFromRecord(InstrumentKind::kAnalyzer, 0, records);
      auto* again = dynamic_cast<TFrqWin*>(win_.AnalyzerWindows[0]);
      ASSERT_NE(again, nullptr);
      QCoreApplication::processEvents();
      ASSERT_TRUE(again->PanelsOpen());
      click_panel_toggle(*again);
      ASSERT_FALSE(again->PanelsOpen());
      EXPECT_EQ(again->size(), face);
      EXPECT_DOUBLE_EQ(again->Layout().Scale, scale);
      win_.DeleteInstrument(InstrumentKind::kAnalyzer, 0);
      env_.placement = {};
    }
  }
}

}  // namespace
}  // namespace zb
namespace zb {
namespace {

// The frequency labels under the graph stand apart at every log sweep the
// buttons give (one decade to fourteen): where the rule puts them closer
// than they are wide, every other one, or as many as it takes, is left out.
TEST_F(FrqWinTest, FrequencyLabelsStandApartAtEverySweep) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  const int below = frq->Layout().GraphTop + frq->Layout().GraphHeight;
  for (int start = -3; start <= 10; ++start) {
    for (int stop = start + 1; stop <= 11; ++stop) {
      SCOPED_TRACE(testing::Message() << "10^" << start << " to 10^" << stop << " Hz");
      frq->Settings().StartExponent = start;
      frq->Settings().StopExponent = stop;
      test::TextLedger ledger(frq->FaceImage().size());
      {
        QPainter p(&ledger);
        frq->DrawFace(p);
      }
      ledger.ExpectApart("face");
      // The frequency labels: those clipped to the strip under the graph.
      int frequencies = 0;
      for (const test::DrawnText& t : ledger.Texts()) {
        frequencies += t.clip.top() > below && t.clip.left() == frq->Layout().InnerX;
      }
      EXPECT_GE(frequencies, 2);
    }
  }
  // Six decades, the rule's labels each a decade apart.
  frq->Settings().StartExponent = 0;
  frq->Settings().StopExponent = 6;
  Sweep(*frq);
  Save(frq->FaceImage(), "frq_six_decades.png");
}

}  // namespace
}  // namespace zb
namespace zb {
namespace {

// The axis labels of the face at every zoom it takes (inline, in the
// compact view and beside the floating panels), every sweep kind and range
// and every magnitude scale: each whole inside what the window shows of the
// panel, clear of every element the window draws (the bottom phase label
// beside the Log button, the top level label under the toggles row, a wide
// stop frequency), none on another; and from the default zoom up each row
// keeps the labels of both its ends.
TEST_F(FrqWinTest, AxisLabelsStandClearOfTheElementsAtEveryZoom) {
  TFrqWin* frq = OpenAnalyser();
  ASSERT_NE(frq, nullptr);
  Sweep(*frq);
  struct SweepCase {
    bool log;
    int start, stop;
    double from, to;
  };
  const SweepCase sweeps[] = {
      {true, 1, 5, 0, 0},        {true, -3, 11, 0, 0},
      {true, 0, 1, 0, 0},        {true, -3, 4, 0, 0},
      {true, 4, 11, 0, 0},       {false, 1, 5, 0, 100000},
      {false, 1, 5, 0, 1234567}, {false, 1, 5, 999.5, 1.0005e3},
  };
  struct ScaleCase {
    int kind;
    double top, per;
  };
  const ScaleCase scales[] = {
      {0, 20, 10}, {0, -35.5, 0.1}, {1, 1.6, 0.2}, {1, 1.2e6, 2e5}, {2, 100, 4}, {2, 1e20, 12},
  };
  const FrqSettings defaults = frq->Settings();
  auto check = [&](const char* mode, double scale, bool from_default) {
    const FrqLayout& l = frq->Layout();
    const int panel_mode = frq->Settings().PanelMode;
    // What the window shows of the panel's inside, and the elements on it.
    const QRectF inside =
        panel_mode != 0 ? QRectF(l.InnerX, l.PanelOffset.y,
                                 l.LeftMargin + l.GraphWidth + l.SweepGroup.x, l.LayoutHeight - 1)
                        : QRectF(l.InnerX, l.InnerY, l.LayoutWidth, l.LayoutHeight);
    std::vector<std::pair<const char*, QRectF>> elements;
    if (!frq->PanelsOpen()) {
      const std::pair<const char*, FrqRect> places[] = {{"DisplayToggle", l.DisplayToggle},
                                                        {"MagScaleCycle", l.MagScaleCycle},
                                                        {"Curve1Toggle", l.Curve1Toggle},
                                                        {"ModeToggle", l.ModeToggle},
                                                        {"Curve2Toggle", l.Curve2Toggle},
                                                        {"PanelToggle", l.PanelToggle},
                                                        {"FreqAxisToggle", l.FreqAxisToggle},
                                                        {"MarkerGroup", l.MarkerGroup},
                                                        {"SweepGroup", l.SweepGroup},
                                                        {"ScaleGroup", l.ScaleGroup},
                                                        {"MakeFile", l.MakeFile}};
      for (const auto& [name, r] : places) {
        elements.emplace_back(name, QRectF(l.Origin.x + r.x, l.Origin.y + r.y, r.w + 1, r.h + 1));
      }
    }
    test::TextLedger ledger(QSize(4000, 4000));
    {
      QPainter p(&ledger);
      frq->DrawPanel(p, 2);
    }
    SCOPED_TRACE(testing::Message() << mode << " at zoom " << scale);
    ledger.ExpectApart(mode);
    for (const test::DrawnText& t : ledger.Cut()) ADD_FAILURE() << "cut by its strip: " << t;
    for (const test::DrawnText& t : ledger.Texts()) {
      EXPECT_TRUE(inside.adjusted(1, 1, -1, -1).contains(t.ink)) << "outside the face: " << t;
      for (const auto& [name, box] : elements) {
        EXPECT_FALSE(t.ink.intersects(box)) << t << " on " << name;
      }
    }
    if (!from_default) return;
    // The ends of each row: under, left of and right of the graph.
    const GraphAxes axes = FrqGraphAxes(l, frq->Settings());
    auto row = [&](const std::function<bool(const QRectF&)>& in) {
      std::vector<std::string> texts;
      for (const test::DrawnText& t : ledger.Texts()) {
        if (in(t.ink)) texts.push_back(t.text.toStdString());
      }
      return texts;
    };
    auto expect_ends = [](const char* name, const std::vector<GraphLabel>& rule,
                          const std::vector<std::string>& drawn) {
      ASSERT_FALSE(rule.empty()) << name;
      for (const std::string& end : {rule.front().text, rule.back().text}) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), end), drawn.end())
            << name << " lost its end " << end;
      }
    };
    auto under = [&](const QRectF& r) { return r.top() > axes.bottom; };
    expect_ends("frequency", PanelLabels(axes), row(under));
    expect_ends("level", ScaleLabels(axes),
                row([&](const QRectF& r) { return !under(r) && r.center().x() < axes.left; }));
    if (!frq->Settings().RealImagDisplay) {
      expect_ends("phase", PhaseLabels(axes),
                  row([&](const QRectF& r) { return !under(r) && r.center().x() > axes.right; }));
    }
  };
  auto every_case = [&](const char* mode, double scale, bool from_default) {
    for (const SweepCase& c : sweeps) {
      frq->Settings().LogSweep = c.log;
      frq->Settings().StartExponent = c.start;
      frq->Settings().StopExponent = c.stop;
      frq->Settings().LinearStart = c.from;
      frq->Settings().LinearStop = c.to;
      SCOPED_TRACE(testing::Message() << (c.log ? "log " : "linear ") << c.start << " " << c.stop
                                      << " " << c.from << " " << c.to);
      check(mode, scale, from_default);
    }
    frq->Settings().LogSweep = defaults.LogSweep;
    frq->Settings().StartExponent = defaults.StartExponent;
    frq->Settings().StopExponent = defaults.StopExponent;
    for (const ScaleCase& c : scales) {
      frq->Settings().MagnitudeScale = c.kind;
      frq->Settings().DbTop = c.top;
      frq->Settings().DbPerDivision = c.per;
      frq->Settings().LinearTop = c.top;
      frq->Settings().LinearPerDivision = c.per;
      frq->Settings().LogTop = c.top;
      frq->Settings().LogDecades = c.per;
      SCOPED_TRACE(testing::Message() << "scale " << c.kind << " " << c.top << " " << c.per);
      check(mode, scale, from_default);
    }
    frq->Settings().MagnitudeScale = defaults.MagnitudeScale;
    frq->Settings().DbTop = defaults.DbTop;
    frq->Settings().DbPerDivision = defaults.DbPerDivision;
    frq->Settings().LinearTop = defaults.LinearTop;
    frq->Settings().LinearPerDivision = defaults.LinearPerDivision;
    frq->Settings().LogTop = defaults.LogTop;
    frq->Settings().LogDecades = defaults.LogDecades;
  };
  for (const int panel_mode : {0, 1}) {
    frq->Settings().PanelMode = panel_mode;
    for (int k = 1; k / 12.0 <= kFrqMaxScale; ++k) {
      frq->SetZoom(k / 12.0, true, false);
      every_case(panel_mode ? "compact view" : "face", k / 12.0, k >= 12);
    }
  }
  frq->Settings().PanelMode = 0;
  frq->OpenPanels();
  ASSERT_TRUE(frq->PanelsOpen());
  for (int k = 1; k / 15.0 <= kFrqMaxScale; ++k) {
    frq->SetZoom(k / 15.0, true, false);
    every_case("beside the panels", k / 15.0, k / 15.0 >= kFrqFloatingDefaultScale - 1e-9);
  }
}

}  // namespace
}  // namespace zb
