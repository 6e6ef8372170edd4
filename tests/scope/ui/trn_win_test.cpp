// The oscilloscope window in the schematic window: command 803 opens it,
// closing gives its number back, its face is rendered at two scales with and
// without the floating panels, the face answers the mouse, and the undo
// history and the circuit reader go through its record.
#include "scope/ui/trn_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "app/color_palette.h"
#include "app/ui/program_palette.h"
#include "common/standard_messages.h"
#include "common/ui/face_fonts.h"
#include "model/net_tracing.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "platform/open_document.h"
#include "schematic/fake_instrument_numbers.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_instruments.h"
#include "schematic/ui/guide_fixture.h"
#include "schematic/ui/indicate_window.h"
#include "scope/ui/scope_test_environment.h"
#include "scope/ui/simu_cond_set.h"
#include "scope/ui/trn_panels.h"
#include "support/text_ledger.h"

namespace zb {
namespace {

using Kind = InstrumentKind;

// The program's display colours, as the shell hands them to the schematic.
ProgramPalette DisplayPalette() {
  PaletteTable table = InitialPalette();
  const std::filesystem::path file = std::filesystem::path(ZB_SOURCE_DATA_DIR) / "DspColor.REF";
  LoadColorPaletteInto(table, &file, kColorCodeDefault, ColorFileNames(ZB_SOURCE_DATA_DIR));
  return ToProgramPalette(table);
}

class TrnWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    env_.numbers = &numbers_;
    win_.resize(600, 400);
    win_.SetPalette(DisplayPalette());
    InstrumentWindowFactory factory;
    factory.Oscilloscope = [this](InstrumentOwner& owner, const QString& caption,
                                  int number) -> TBaseZolveryWindow* {
      return new TTrnWin(owner, caption, number, env_);
    };
    win_.SetInstrumentFactory(factory);
    win_.SetInstrumentNumbers(&numbers_);
  }
  TTrnWin* Scope(int n) { return dynamic_cast<TTrnWin*>(win_.ScopeWindows[n]); }
  TTrnWin* Open() {
    EXPECT_TRUE(win_.EvCommand(kCmOscilloscope));
    TTrnWin* scope = Scope(0);
    if (scope) QCoreApplication::processEvents();
    return scope;
  }
  // A click in the middle of a control of the face.
  static void Click(QWidget* w, const FaceRect& r) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(r.x + r.w / 2, r.y + r.h / 2));
  }
  // The netlist as the builder writes it, set here directly.
  void LoadNetlist(const std::vector<std::string>& lines) {
    CircuitModel& m = win_.Model();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      m.NetlistLines[i].fill('\0');
      lines[i].copy(m.NetlistLines[i].data(), m.NetlistLines[i].size() - 1);
      m.NetlistLinePart[i] = -1;
    }
    m.NetlistLineCount = static_cast<std::int32_t>(lines.size());
    m.NetlistReady = 1;
    ++m.NetlistGeneration;
    ++m.ProbeNetGeneration;
  }
  // A 1 kHz sine into R = 1k, C = 0.1u, the supply and the capacitor probed.
  void LoadRcCircuit() {
    LoadNetlist({"ee1 1 0 0 2", ".sin ee1 0 1000 0 0 0", "rr1 1 2 0 1000", "cc1 2 0 0 1e-7",
                 ".vout 1 0", ".vout 0 1", ".vout 2 2", ".vout 0 3"});
  }
  static QString FacePath(const char* name) {
    QDir().mkpath(QStringLiteral(ZB_BUILD_DIR "/scope_faces"));
    return QStringLiteral(ZB_BUILD_DIR "/scope_faces/") + QString::fromUtf8(name) + ".png";
  }

  platform::MessageBoxRecorder boxes_;
  test::FakeInstrumentNumbers numbers_;
  test::ScopeTestEnvironment env_;
  TCircuitWin win_;
};

TEST_F(TrnWinTest, Command803OpensAScopeAndClosingFreesItsNumber) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(scope->isVisible());
  EXPECT_TRUE(scope->isWindow());
  EXPECT_EQ(scope->windowTitle(), "4CH OscilloScope.1");
  // The stored placement's 240 x 172 outer size holds the plain face at 1.0.
  EXPECT_DOUBLE_EQ(scope->FaceZoom(), 1.0);
  EXPECT_EQ(scope->size(), QSize(233, 135));
  EXPECT_EQ(scope->pos(), QPoint(200, 150));
  EXPECT_NE(win_.Model().ScopeProbes[0].net, kNetProbeUnused);

  QPointer<TTrnWin> gone = scope;
  scope->close();
  EXPECT_EQ(win_.ScopeWindows[0], nullptr);
  EXPECT_EQ(numbers_.free[Kind::kScope], (std::set<int>{0, 1}));
  for (int slot = 0; slot < 8; ++slot)
    EXPECT_EQ(win_.Model().ScopeProbes[slot].net, kNetProbeUnused);
  // The frame keeps the placement and the panel word for the next one.
  EXPECT_EQ(env_.placements[0].normal, (IntRect{200, 150, 200 + 233 + 8, 150 + 135 + 34}));
  EXPECT_EQ(env_.words[0], 1500);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());

  // The lowest free number comes first again.
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(win_.ScopeWindows[0]->windowTitle(), "4CH OscilloScope.1");
}

// A stored place partly past the screen's edge opens the window on the
// screen, at its size.
TEST_F(TrnWinTest, AScopeOpensOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const int left = area.right() - 100, top = area.bottom() - 50;
  env_.placements[0].normal = {left, top, left + 240, top + 172};
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(area.contains(scope->frameGeometry()));
  EXPECT_EQ(scope->size(), QSize(233, 135));
  scope->close();
}

TEST_F(TrnWinTest, FacesAtTwoScalesWithAndWithoutPanels) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  const QImage small = scope->FaceImage();
  ASSERT_TRUE(small.save(FacePath("face_zoom_1")));
  const ScopeLayout& l = scope->Layout();
  // The screen's colour at its centre (between graticule lines).
  EXPECT_EQ(small.pixelColor(l.ScreenOriginX + 3, l.ScreenOriginY + 3), scope->Colors().screen);
  EXPECT_EQ(small.pixelColor(l.NewButton.x + 1, l.NewButton.y + l.NewButton.h / 2 + 2).rgb() !=
                scope->Colors().face.rgb(),
            true);

  scope->resize(464, 300);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(scope->FaceZoom(), 2.0);
  EXPECT_EQ(scope->Layout().ScreenWidth, 240);
  const QImage large = scope->FaceImage();
  ASSERT_TRUE(large.save(FacePath("face_zoom_2")));
  EXPECT_EQ(large.width(), 464);

  // The panels take the controls and the readouts; the face keeps the screen.
  scope->resize(233, 135);
  QCoreApplication::processEvents();
  scope->TogglePanels();
  QCoreApplication::processEvents();
  ASSERT_NE(scope->OperatePanel(), nullptr);
  ASSERT_NE(scope->CheckPanel(), nullptr);
  EXPECT_EQ(scope->Layout().ScreenWidth, LayoutUnits(180, scope->FaceZoom()));
  ASSERT_TRUE(scope->FaceImage().save(FacePath("face_panels_zoom_1")));
  ASSERT_TRUE(scope->OperatePanel()->grab().save(FacePath("operate_panel")));
  ASSERT_TRUE(scope->CheckPanel()->grab().save(FacePath("check_panel")));
  // At the default factor 15 (scale 1.5): the window sizes 124 x 246 and
  // 190 x 63 less the frame they allow for (7 x 24), and a pixel for the
  // controls' closing edges.
  EXPECT_EQ(scope->OperatePanel()->size(), QSize(118, 223));
  EXPECT_EQ(scope->CheckPanel()->size(), QSize(184, 40));
}

TEST_F(TrnWinTest, FaceControlsAnswerTheMouse) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  Click(scope, scope->Layout().FreezeButton);
  EXPECT_EQ(scope->State().RunState, kFreezeRequested);
  Click(scope, scope->Layout().FftButton);
  EXPECT_TRUE(scope->State().FftMode);
  ASSERT_TRUE(scope->FaceImage().save(FacePath("face_fft_zoom_1")));
  Click(scope, scope->Layout().FftButton);
  // Held buttons repeat by the window's timers.
  scope->State().TriggerSetupShown = 1;
  const FaceRect& level = scope->Layout().TriggerMarkerButtons[0];
  QTest::mousePress(scope, Qt::LeftButton, {}, QPoint(level.x + 4, level.y + 4));
  EXPECT_TRUE(scope->TimerActive(kRepeatDelayTimer));
  QTest::mouseRelease(scope, Qt::LeftButton, {}, QPoint(level.x + 4, level.y + 4));
  EXPECT_FALSE(scope->TimerActive(kRepeatDelayTimer));
  // With the operate panel shown the window's own face takes no clicks.
  scope->TogglePanels();
  const int run = scope->State().RunState;
  Click(scope, ComputeScopeLayout(scope->FaceZoom(), false, false).FreezeButton);
  EXPECT_EQ(scope->State().RunState, run);
}

// The operate panel passes real clicks to the face's controls: the FFT
// button lays the face out anew while the panel paints the press (which
// once dropped the image the panel was painting into), the dB button steps
// the scale, and the panels button closes the pair on its release.
TEST_F(TrnWinTest, OperatePanelButtonsAnswerTheMouse) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  scope->TogglePanels();
  QCoreApplication::processEvents();
  QPointer<TrnOperateWin> operate = scope->OperatePanel();
  ASSERT_NE(operate, nullptr);
  auto click = [&operate](const char* name, FaceRect ScopeLayout::*control) {
    SCOPED_TRACE(name);
    ScopeLayout l = ComputeScopeLayout(operate->PanelScale(), true, false);
    SetPanelValues(l, operate->ButtonPositions());
    const FaceRect& r = l.*control;
    QTest::mouseClick(
        operate, Qt::LeftButton, {},
        QPoint(r.x + r.w / 2 - operate->AreaOffset().x, r.y + r.h / 2 - operate->AreaOffset().y));
    QCoreApplication::processEvents();
  };
  ScopeState& s = scope->State();
  click("FFT", &ScopeLayout::FftButton);
  EXPECT_EQ(s.FftMode, 1);
  const int scale = s.FftDbScale;
  click("dB", &ScopeLayout::SpButton);
  EXPECT_NE(s.FftDbScale, scale);
  click("FFT", &ScopeLayout::FftButton);
  EXPECT_EQ(s.FftMode, 0);
  click("S", &ScopeLayout::PanelButton);
  EXPECT_FALSE(scope->PanelsShown());
}

// A click on the operate panel finds its control where the panel shows it,
// at the panel's scale, and acts at the face's own: after each click the
// per-volt scales fill the face's screen, the time base counts the face's
// dots, and every trigger marker stands where its fractions of the face's
// screen put it.
TEST_F(TrnWinTest, PanelClicksActAtTheFacesOwnScale) {
  using Control = std::function<FaceRect(const ScopeLayout&)>;
  using Watched = std::function<double(const ScopeState&)>;
  auto span = [](int c) {
    return [c](const ScopeState& st) { return st.RangeTop[c] - st.RangeBottom[c]; };
  };
  const Watched sweep_time = [](const ScopeState& st) { return st.SweepTime; };
  const Watched channels = [](const ScopeState& st) { return st.LastChannel; };
  const Watched trigger_mode = [](const ScopeState& st) { return st.TriggerMode; };
  const Watched fft = [](const ScopeState& st) { return st.FftMode; };
  const struct {
    const char* name;
    Control control;
    Watched changes;  // shows that the click hit its control
  } presses[] = {
      {"V/DIV up CH1", [](const ScopeLayout& l) { return l.ChannelBlocks[0].scale_up; }, span(0)},
      {"V/DIV down CH2", [](const ScopeLayout& l) { return l.ChannelBlocks[1].scale_down; },
       span(1)},
      {"POS up CH1", [](const ScopeLayout& l) { return l.ChannelBlocks[0].trace_up; },
       [](const ScopeState& st) { return st.RangeTop[0]; }},
      {"POS down CH2", [](const ScopeLayout& l) { return l.ChannelBlocks[1].trace_down; },
       [](const ScopeState& st) { return st.RangeTop[1]; }},
      {"T/DIV up", [](const ScopeLayout& l) { return l.TimeBaseUp; }, sweep_time},
      {"T/DIV down", [](const ScopeLayout& l) { return l.TimeBaseDown; }, sweep_time},
      {"two channels", [](const ScopeLayout& l) { return l.ChannelCountButton; }, channels},
      {"one channel", [](const ScopeLayout& l) { return l.ChannelCountButton; }, channels},
      {"four channels", [](const ScopeLayout& l) { return l.ChannelCountButton; }, channels},
      {"NORM", [](const ScopeLayout& l) { return l.NormButton; }, trigger_mode},
      {"trigger source", [](const ScopeLayout& l) { return l.TriggerSourceButton; },
       [](const ScopeState& st) { return st.TriggerSource; }},
      {"level up", [](const ScopeLayout& l) { return l.TriggerMarkerButtons[0]; },
       [](const ScopeState& st) { return st.TriggerLevelPos[st.TriggerSource]; }},
      {"point right", [](const ScopeLayout& l) { return l.TriggerMarkerButtons[3]; },
       [](const ScopeState& st) { return st.TriggerPointPos[st.TriggerSource]; }},
      {"AUTO", [](const ScopeLayout& l) { return l.AutoButton; }, trigger_mode},
      {"FFT", [](const ScopeLayout& l) { return l.FftButton; }, fft},
      {"FFT length up", [](const ScopeLayout& l) { return l.TimeBaseUp; },
       [](const ScopeState& st) { return st.FftSize; }},
      {"FFT rate up", [](const ScopeLayout& l) { return l.FftRateUp; },
       [](const ScopeState& st) { return st.FftSampleRate; }},
      {"FFT off", [](const ScopeLayout& l) { return l.FftButton; }, fft},
  };
  // The panels opened by the face's button at the default factor 15, and
  // opened with the window at factor 30 beside the compact face.
  for (const int word : {1500, 3011}) {
    SCOPED_TRACE(word);
    env_.words[0] = word;
    TTrnWin* scope = Open();
    ASSERT_NE(scope, nullptr);
    if (!scope->PanelsShown()) scope->TogglePanels();
    QCoreApplication::processEvents();
    QPointer<TrnOperateWin> operate = scope->OperatePanel();
    ASSERT_NE(operate, nullptr);
    // The panels' scale is far from the face's beside them.
    ASSERT_GT(std::abs(operate->PanelScale() - scope->FaceZoom()), 0.2);
    ScopeState& s = scope->State();
    for (const auto& press : presses) {
      SCOPED_TRACE(press.name);
      ScopeLayout at_panel = ComputeScopeLayout(operate->PanelScale(), true, s.FftMode != 0);
      SetPanelValues(at_panel, operate->ButtonPositions());
      const FaceRect r = press.control(at_panel);
      const double before = press.changes(s);
      QTest::mouseClick(
          operate, Qt::LeftButton, {},
          QPoint(r.x + r.w / 2 - operate->AreaOffset().x, r.y + r.h / 2 - operate->AreaOffset().y));
      QCoreApplication::processEvents();
      ASSERT_NE(press.changes(s), before);
      const ScopeLayout& l = scope->Layout();
      EXPECT_EQ(s.DotsPerScreen, l.ScreenWidth);
      EXPECT_NEAR(s.SweepTime / s.TimePerDot, l.ScreenWidth, 1e-6);
      for (std::size_t c = 0; c < kScopeChannels; ++c) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(s.PixelsPerUnit[c] * (s.RangeTop[c] - s.RangeBottom[c]), l.ScreenHeight, 1e-9);
        EXPECT_NEAR(s.TriggerPointPos[c] * l.ScreenWidth, s.TriggerMarkerPx[c].x, 0.5);
        // A marker held at the screen's edge waits there while its level
        // goes on beyond.
        const int y = s.TriggerMarkerPx[c].y;
        if (y > 2 && y < l.ScreenHeight - 2) {
          EXPECT_NEAR(s.TriggerMarkerYPos[c] * l.ScreenHeight, y, 0.5);
        }
      }
    }
    scope->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The FFT button on the operate panel: the time trace above the spectra
// keeps to the face's screen.
TEST_F(TrnWinTest, FftFromThePanelKeepsTheTraceOnTheScreen) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  LoadRcCircuit();
  scope->TogglePanels();
  QCoreApplication::processEvents();
  TrnOperateWin* operate = scope->OperatePanel();
  ASSERT_NE(operate, nullptr);
  ScopeLayout at_panel = ComputeScopeLayout(operate->PanelScale(), true, false);
  SetPanelValues(at_panel, operate->ButtonPositions());
  const FaceRect& r = at_panel.FftButton;
  QTest::mouseClick(
      operate, Qt::LeftButton, {},
      QPoint(r.x + r.w / 2 - operate->AreaOffset().x, r.y + r.h / 2 - operate->AreaOffset().y));
  ASSERT_EQ(scope->State().FftMode, 1);
  for (int tick = 0; tick < 400 && !scope->State().FftDataReady; ++tick) scope->Step();
  ASSERT_TRUE(scope->State().FftDataReady);
  const QImage face = scope->FaceImage();
  ASSERT_TRUE(face.save(FacePath("face_panels_fft_from_panel")));
  const ScopeLayout& l = scope->Layout();
  const QColor trace = scope->Colors().trace[0];
  int on_screen = 0, beyond = 0;
  for (int y = l.ScreenOriginY; y <= l.ScreenOriginY + l.ScreenHeight; ++y) {
    for (int x = l.ScreenOriginX; x < face.width(); ++x) {
      if (face.pixelColor(x, y) != trace) continue;
      ++(x <= l.ScreenRight() ? on_screen : beyond);
    }
  }
  EXPECT_GT(on_screen, 50);
  EXPECT_EQ(beyond, 0);
}

TEST_F(TrnWinTest, ClosingOnePanelClosesBoth) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  const double zoom = scope->FaceZoom();
  scope->TogglePanels();
  ASSERT_TRUE(scope->PanelsShown());
  QPointer<TrnOperateWin> operate = scope->OperatePanel();
  scope->CheckPanel()->close();
  EXPECT_FALSE(scope->PanelsShown());
  EXPECT_EQ(scope->OperatePanel(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(operate.isNull());
  // The face is laid out again without panels.
  EXPECT_EQ(scope->Layout().ScreenWidth, LayoutUnits(120, scope->FaceZoom()));
  EXPECT_NEAR(scope->FaceZoom(), zoom, 0.1);
}

TEST_F(TrnWinTest, PanelWordOpensThePanelsWithTheWindow) {
  env_.words[0] = 2010;  // factor 20 (scale 2.0), panels attached
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  ASSERT_TRUE(scope->PanelsShown());
  EXPECT_DOUBLE_EQ(scope->OperatePanel()->PanelScale(), 2.0);
  EXPECT_EQ(scope->OperatePanel()->width(), 163 - 7 + 1);
  scope->close();
  EXPECT_EQ(env_.words[0], 2010);
}

TEST_F(TrnWinTest, UndoHistoryRestoresAClosedScope) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  scope->State().SweepTime = 0.02;
  scope->move(300, 260);
  win_.Model().ScopeProbes[2].x = 130;
  win_.UndoHistory().TakeSnapshot();
  scope->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(win_.ScopeWindows[0], nullptr);
  ASSERT_TRUE(win_.Undo());
  TTrnWin* back = Scope(0);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isVisible());
  EXPECT_DOUBLE_EQ(back->State().SweepTime, 0.02);
  EXPECT_EQ(back->pos(), QPoint(300, 260));
  EXPECT_EQ(win_.Model().ScopeProbes[2].x, 130);
  EXPECT_EQ(numbers_.free[Kind::kScope], (std::set<int>{1}));
}

TEST_F(TrnWinTest, ReaderShowsAScopeFromItsRecord) {
  StoredInstrumentRecords records;
  win_.UndoPorts().SetInstrumentRecords(&records);
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  scope->State().TriggerMode = kTriggerNorm;
  scope->move(400, 300);
  win_.InstrumentLinks().SaveRecords(records);
  scope->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_NE(win_.CreateOscilloscope(0), nullptr);
  win_.InstrumentLinks().SetPlacedFromFile(Kind::kScope, 0);
  win_.InstrumentLinks().ShowFromRecord(Kind::kScope, 0, records);
  TTrnWin* read = Scope(0);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->isVisible());
  EXPECT_EQ(read->State().TriggerMode, kTriggerNorm);
  // The record's rectangle, not the settings' placement.
  EXPECT_EQ(read->pos(), QPoint(400, 300));
  win_.UndoPorts().SetInstrumentRecords(nullptr);
}

TEST_F(TrnWinTest, WriteAsksForANewFileThroughTheSaveChooser) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  env_.sound_folder = std::filesystem::path(ZB_BUILD_DIR) / "scope_sound" /
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
  platform::ScriptedFileChooser chooser;
  chooser.Answer(std::nullopt);
  scope->State().CursorPanel = false;
  Click(scope, scope->Layout().SoundWriteButton);
  ASSERT_EQ(chooser.requests().size(), 1u);
  const platform::FileChooserRequest& r = chooser.requests()[0];
  EXPECT_TRUE(r.save);
  EXPECT_TRUE(r.ask_overwrite);
  EXPECT_FALSE(r.must_exist);
  EXPECT_EQ(r.filter, "ｻｳﾝﾄﾞﾌｧｲﾙ (*.wav)|*.wav|");
  EXPECT_EQ(r.folder, env_.sound_folder);
  EXPECT_TRUE(std::filesystem::is_directory(env_.sound_folder));
  EXPECT_EQ(scope->State().SoundOutput, 0);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST_F(TrnWinTest, PrintDrawsTheFaceAtItsScaleAndLeavesTheSweep) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  scope->State().SampleIndex = 37;
  scope->State().TriggerMarkerShown = true;
  const double own = scope->FaceZoom();
  // As a print lays the face out: flag, scale, drawing, scale back, flag.
  scope->SetPrinting(true);
  const double kept = scope->SetZoom(2.0, false, false);
  QImage page(600, 400, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    scope->DrawFace(p);
  }
  const IntPoint m = scope->State().TriggerMarkerPx[0];
  scope->SetZoom(kept, false, false);
  scope->SetPrinting(false);
  EXPECT_DOUBLE_EQ(kept, own);
  EXPECT_EQ(scope->State().SampleIndex, 37);
  // The face at twice the scale, its screen in the screen colour.
  const ScopeLayout twice = ComputeScopeLayout(2.0, false, false);
  EXPECT_EQ(page.pixelColor(twice.ScreenOriginX + 5, twice.ScreenOriginY + 5),
            scope->Colors().screen);
  // The marker is copied, not inverted, into a print.
  EXPECT_EQ(page.pixelColor(twice.ScreenOriginX + m.x, twice.ScreenOriginY + m.y),
            scope->Colors().marker);
  ASSERT_TRUE(page.save(FacePath("printed_face_zoom_2")));
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// A 1 kHz sine into R = 1k, C = 0.1u: the scope's own run draws both
// channels on the screen.
TEST_F(TrnWinTest, StepsDrawTheRunsTracesOnTheScreen) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  LoadRcCircuit();
  scope->State().SweepTime = 0.002;  // two periods
  for (int tick = 0; tick < 30; ++tick) scope->Step();
  EXPECT_EQ(scope->Run().ProbeLineCount, 4);
  EXPECT_GT(scope->State().SweepHistoryCount, 100);

  const QImage face = scope->FaceImage();
  ASSERT_TRUE(face.save(FacePath("face_rc_traces")));
  const ScopeLayout& l = scope->Layout();
  std::array<int, 2> pixels{};
  for (int y = l.ScreenOriginY; y <= l.ScreenOriginY + l.ScreenHeight; ++y) {
    for (int x = l.ScreenOriginX; x < l.ScreenOriginX + l.ScreenWidth; ++x) {
      const QColor c = face.pixelColor(x, y);
      for (int ch = 0; ch < 2; ++ch) pixels[ch] += c == scope->Colors().trace[ch];
    }
  }
  EXPECT_GT(pixels[0], 100);
  EXPECT_GT(pixels[1], 100);

  // The FFT view: a record of N samples, then both spectra below the trace.
  Click(scope, scope->Layout().FftButton);
  ASSERT_EQ(scope->State().FftMode, 1);
  const int n = scope->State().FftSize;
  for (int tick = 0; tick < 400 && !scope->State().FftDataReady; ++tick) scope->Step();
  ASSERT_TRUE(scope->State().FftDataReady) << n;
  EXPECT_EQ(scope->Spectra().ComputedSize, n);
  const QImage fft = scope->FaceImage();
  ASSERT_TRUE(fft.save(FacePath("face_rc_fft")));
  int spectrum_pixels = 0;
  for (int y = l.SpectrumTop; y <= l.SpectrumTop + l.ScreenHeight; ++y) {
    for (int x = l.ScreenOriginX; x < l.ScreenOriginX + l.ScreenWidth; ++x) {
      spectrum_pixels += fft.pixelColor(x, y) == scope->Colors().trace[0];
    }
  }
  EXPECT_GT(spectrum_pixels, 20);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

TEST_F(TrnWinTest, RightButtonOpensTheConditionsDialog) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  bool seen = false;
  QTimer::singleShot(0, [&seen] {
    auto* dialog = qobject_cast<TSimuCondSet*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    dialog->Controls().SetText(kSimuCondSubPoints, "3");
    dialog->accept();
  });
  QTest::mouseClick(scope, Qt::RightButton, {}, QPoint(40, 40));
  EXPECT_TRUE(seen);
  EXPECT_EQ(scope->State().SubPointsForced, 3);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// MF asks for an export; the next step writes the text under the chosen
// name made a ".txt" and opens it.
TEST_F(TrnWinTest, ExportRequestWritesTheTextAndOpensIt) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  const std::filesystem::path folder =
      std::filesystem::path(ZB_BUILD_DIR) / "scope_export" /
      ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  LoadNetlist({"ee1 1 0 0 2", "rr1 1 0 0 1000", ".vout 1 0", ".vout 0 1"});
  std::vector<std::string> opened;
  auto previous = platform::SetDocumentLauncher([&opened](const platform::DocumentTarget& t) {
    opened.push_back(t.target);
    return true;
  });
  platform::ScriptedFileChooser chooser;
  chooser.Answer(folder / "run.bat");
  scope->State().CursorPanel = false;
  Click(scope, scope->Layout().ExportButton);
  ASSERT_EQ(scope->State().ExportRequest, 1);
  for (int tick = 0; tick < 40 && scope->State().ExportRequest; ++tick) scope->Step();
  platform::SetDocumentLauncher(previous);
  EXPECT_EQ(scope->State().ExportRequest, 0);
  ASSERT_EQ(chooser.requests().size(), 1u);
  EXPECT_EQ(chooser.requests()[0].filter, "ｵｼﾛ解析ﾌｧｲﾙ (*.txt)|*.txt|");
  EXPECT_EQ(chooser.requests()[0].initial_name, "*.txt");
  EXPECT_TRUE(chooser.requests()[0].ask_overwrite);
  EXPECT_FALSE(std::filesystem::exists(folder / "run.bat"));
  ASSERT_TRUE(std::filesystem::exists(folder / "run.txt"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::filesystem::path(opened[0]), folder / "run.txt");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// Each step hands the run's words to this scope's eight probe markers: a
// voltage probe (arrow word 3) and a parked slot both hide their marker.
TEST_F(TrnWinTest, StepsRefreshTheProbeMarkersFromTheRun) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  CircuitModel& m = win_.Model();
  LoadNetlist({"ee1 1 0 0 2", "rr1 1 0 0 1000", ".vout 1 0", ".vout 0 1"});
  m.ScopeProbes[0] = ProbeSlot{};
  m.ScopeProbes[0].x = 100;
  m.ScopeProbes[0].y = 100;
  m.ScopeProbes[0].net = 1;
  for (int i = 0; i < 8; ++i) win_.Markers()[i].ShowMarker();
  win_.Markers()[8].ShowMarker();  // the other scope's
  scope->Step();
  std::int32_t o = 0, d = 0;
  scope->MarkerWords(0, o, d);
  EXPECT_EQ(o, 3);
  EXPECT_EQ(o, scope->Run().ProbeArrowKind[0]);
  EXPECT_EQ(d, scope->Run().ProbeCurrentSign[0]);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(win_.Markers()[i].Shown()) << i;
  EXPECT_TRUE(win_.Markers()[8].Shown());
  win_.Markers()[8].HideMarker();
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// A current channel on the lead wire of each resistor of a divider: 5 V
// through R1 (1k) into node A, R2 (1k) and R3 (2k) from A to ground, R3
// through R4 (0 ohm, one node with ground in the analysed circuit). Each wire
// carries its resistor's current (3, 2, 1 and 1 mA), positive along the
// wire's direction, and the probe's marker shows the arrow of that flow.
TEST_F(TrnWinTest, CurrentChannelsReadTheCurrentOfTheProbedWire) {
  win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
  ASSERT_TRUE(win_.LoadSymbols(false));
  CircuitModel& m = win_.Model();
  const PartRecord parts[] = {
      test::Part(m, kKindDcSupply, 100, 200, "5"),  test::Part(m, kKindResistor, 180, 140, "1k"),
      test::Part(m, kKindResistor, 300, 140, "1k"), test::Part(m, kKindResistor, 300, 80, "2k"),
      test::Part(m, kKindResistor, 360, 80, "0"),   test::Part(m, kKindGround, 200, 220, "")};
  for (const PartRecord& p : parts) m.Parts[m.PartCount++] = p;
  const WireRecord wires[] = {
      {80, 140, 80, 200, -1, 0},   {80, 140, 160, 140, -1, 0},  {200, 140, 240, 140, -1, 0},
      {240, 140, 280, 140, -1, 0}, {240, 80, 240, 140, -1, 0},  {240, 80, 280, 80, -1, 0},
      {320, 140, 320, 200, -1, 0}, {320, 80, 340, 80, -1, 0},   {380, 80, 380, 200, -1, 0},
      {120, 200, 200, 200, -1, 0}, {200, 200, 320, 200, -1, 0}, {320, 200, 380, 200, -1, 0},
      {200, 200, 200, 220, -1, 0},
  };
  for (const WireRecord& w : wires) m.Wires[m.WireCount++] = w;
  for (const SheetPoint j : {SheetPoint{240, 140}, SheetPoint{200, 200}, SheetPoint{320, 200}}) {
    m.Junctions[m.JunctionCount++] = {j.x, j.y};
  }
  std::vector<SheetPoint> ends;
  for (const WireRecord& w : wires) {
    ends.push_back({w.x1, w.y1});
    ends.push_back({w.x2, w.y2});
  }
  CheckConnections(m, ends);
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  // Plus probes on the lead wires of R1, R2, R3 and R4; the minus probes
  // touch nothing.
  const SheetPoint plus[] = {{220, 140}, {260, 140}, {260, 80}, {330, 80}};
  for (int c = 0; c < 4; ++c) {
    ProbeSlot& p = m.ScopeProbes[static_cast<std::size_t>(2 * c)];
    ProbeSlot& n = m.ScopeProbes[static_cast<std::size_t>(2 * c + 1)];
    p.x = plus[c].x;
    p.y = plus[c].y;
    n.x = 500 + 20 * c;
    n.y = 400;
    scope->State().ChannelKind[static_cast<std::size_t>(c)] = kChannelCurrent;
  }
  win_.BuildNetlist(0);
  ASSERT_EQ(m.NetlistReady, 1);
  for (int tick = 0; tick < 3; ++tick) scope->Step();
  ASSERT_EQ(scope->Run().ProbeLineCount, 8);

  const double expected[] = {3e-3, 2e-3, 1e-3, 1e-3};
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_NEAR(scope->Run().ChannelValue(c), expected[c], 1e-9);
    std::int32_t o = 0, d = 0;
    scope->MarkerWords(2 * c, o, d);
    EXPECT_EQ(MarkerAxis(o), kMarkerHorizontal);
    EXPECT_EQ(d, 1);
    scope->Step();
    EXPECT_TRUE(win_.Markers()[2 * c].Shown());
    EXPECT_EQ(win_.Markers()[2 * c].Shape(), MarkerShape::kArrowRight);
  }
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// The default face (scale 1), plain and in FFT mode: no caption or readout
// runs over the edges of its control. A text cut by its control's edge
// leaves its strokes in the control's outermost columns, which otherwise
// hold one colour from top to bottom. The texts themselves, painted into a
// ledger in every state of the measurement area and the trigger strip, and
// beside and on the floating panels: each stands whole inside its control's
// frame and the window, none smaller than the legible size.
TEST_F(TrnWinTest, DefaultFaceKeepsEveryCaptionInsideItsControl) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  ASSERT_DOUBLE_EQ(scope->FaceZoom(), 1.0);
  auto check = [](const QImage& face, const char* name, const FaceRect& r) {
    SCOPED_TRACE(name);
    for (const int x : {r.x, r.x + r.w}) {
      int marked = 0;
      for (int y = r.y + 3; y <= r.y + r.h - 2; ++y) {
        marked += face.pixelColor(x, y) != face.pixelColor(x, r.y + 2);
      }
      EXPECT_EQ(marked, 0) << "column " << x;
    }
  };
  auto texts = [scope](const char* state) {
    test::TextLedger ledger(scope->FaceImage().size());
    {
      QPainter p(&ledger);
      scope->DrawPanel(p, -1);
    }
    EXPECT_FALSE(ledger.Texts().empty()) << state;
    ledger.ExpectWholeAndAtLeast(kLegibleFacePixels, state);
    ledger.ExpectApart(state);
  };
  ScopeState& s = scope->State();
  for (const bool fft : {false, true}) {
    if (fft) Click(scope, scope->Layout().FftButton);
    ASSERT_EQ(s.FftMode, fft ? 1 : 0);
    const ScopeLayout& l = scope->Layout();
    const QImage face = scope->FaceImage();
    ASSERT_TRUE(face.save(FacePath(fft ? "default_fft_captions" : "default_captions")));
    check(face, "FFT", l.FftButton);
    check(face, "4CH", l.ChannelCountButton);
    check(face, "NEW", l.NewButton);
    check(face, "FREEZE", l.FreezeButton);
    check(face, "time per division", l.TimeBaseValue);
    check(face, "S/P", l.SpButton);
    check(face, "MF", l.ExportButton);
    if (!fft) {
      check(face, "SINGL", l.SingleButton);
      check(face, "NORM", l.NormButton);
      check(face, "AUTO", l.AutoButton);
    }
    texts(fft ? "FFT view" : "time view");
    s.CursorPanel = !s.CursorPanel;
    texts(fft ? "FFT view, sound controls" : "time view, sound controls");
    s.CursorPanel = !s.CursorPanel;
    s.DisplayHeld = true;
    texts(fft ? "FFT view held" : "time view held");
    s.DisplayHeld = false;
    if (!fft) {
      s.TriggerSetupShown = 1;
      texts("trigger set-up");
      s.TriggerSetupShown = 0;
    }
  }

  // The floating panels at their default size take the controls; the face
  // beside them shows the screens at a reduced scale, its small texts at
  // the layout's size.
  for (const bool fft : {true, false}) {
    scope->TogglePanels();
    QCoreApplication::processEvents();
    ASSERT_NE(scope->OperatePanel(), nullptr);
    ASSERT_LT(scope->FaceZoom(), 1.0);
    test::TextLedger ledger(QSize(2000, 2000));
    {
      QPainter p(&ledger);
      p.translate(1000, 1000);
      scope->DrawPanelsForPrint(p, 10);
    }
    EXPECT_FALSE(ledger.Texts().empty());
    ledger.ExpectWholeAndAtLeast(kLegibleFacePixels, fft ? "FFT panels" : "panels");
    // Each panel window holds the frames of its controls whole.
    ScopeLayout at_panel = ComputeScopeLayout(scope->OperatePanel()->PanelScale(), true, fft);
    SetPanelValues(at_panel, scope->OperatePanel()->ButtonPositions());
    const auto inside = [](const OperateWin& panel, const char* name, const FaceRect& r) {
      const QRect frame(r.x - panel.AreaOffset().x, r.y - panel.AreaOffset().y, r.w + 1, r.h + 1);
      EXPECT_TRUE(panel.rect().contains(frame))
          << name << " at " << frame.x() << ", " << frame.y() << " to " << frame.right() << ", "
          << frame.bottom();
    };
    for (const auto& [name, r] :
         {std::pair{"FREEZE", at_panel.FreezeButton}, std::pair{"4CH", at_panel.ChannelCountButton},
          std::pair{"S", at_panel.PanelButton}, std::pair{"FFT", at_panel.FftButton},
          std::pair{"channel block 2", at_panel.ChannelBlocks[1].block}}) {
      inside(*scope->OperatePanel(), name, r);
    }
    inside(*scope->CheckPanel(), "readouts", at_panel.ReadoutArea);
    inside(*scope->CheckPanel(), "cursor panel", at_panel.MeasurePanel);
    test::TextLedger beside(scope->FaceImage().size());
    {
      QPainter p(&beside);
      scope->DrawPanel(p, -1);
    }
    beside.ExpectWholeAndAtLeast(kLegibleFacePixels,
                                 fft ? "FFT view beside the panels" : "beside the panels");
    scope->TogglePanels();
    QCoreApplication::processEvents();
    if (fft) Click(scope, scope->Layout().FftButton);
  }
}

// The position buttons move a channel's zero marker: each press erases the
// marker where it stood and draws it at its new place, so the margin left
// of the screen holds, after every press, just what a whole repaint of the
// face puts there (the flags of the four channels with their numbers, the
// dB labels, the S/P and MF buttons below).
TEST_F(TrnWinTest, MovedZeroMarkerLeavesNothingBehindInTheMargin) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  auto margin_matches_a_repaint = [scope](const char* step) {
    SCOPED_TRACE(step);
    const QImage& face = scope->FaceImage();
    QImage whole(face.size(), face.format());
    whole.fill(Qt::black);
    {
      QPainter p(&whole);
      scope->DrawPanel(p, -1);
    }
    const ScopeLayout& l = scope->Layout();
    int differing = 0;
    for (int y = l.BlockY; y < l.FaceHeight() - l.BlockY; ++y) {
      for (int x = l.BlockX; x < l.ScreenOriginX - 1; ++x) {
        differing += face.pixel(x, y) != whole.pixel(x, y);
      }
    }
    EXPECT_EQ(differing, 0);
    if (differing) face.save(FacePath("marker_trail"));
  };
  margin_matches_a_repaint("opened");
  for (const bool fft : {false, true}) {
    if (fft) Click(scope, scope->Layout().FftButton);
    ASSERT_EQ(scope->State().SelectedChannel, 0);
    // The selected channel (a white number on its filled flag) and another,
    // up past the screen's top edge and back down past its bottom.
    for (const int c : {0, 1}) {
      const ChannelBlockRects& block = scope->Layout().ChannelBlocks[c];
      for (int i = 0; i < 12; ++i) {
        Click(scope, block.trace_up);
        margin_matches_a_repaint("up");
      }
      for (int i = 0; i < 24; ++i) {
        Click(scope, block.trace_down);
        margin_matches_a_repaint("down");
      }
    }
    // Choosing a channel fills its flag and empties the one chosen before.
    Click(scope, scope->Layout().ChannelBlocks[1].title);
    ASSERT_EQ(scope->State().SelectedChannel, 1);
    margin_matches_a_repaint("chosen");
    Click(scope, scope->Layout().ChannelBlocks[0].title);
    // A new time base clears the traces (in the FFT view the dB labels'
    // column with them).
    Click(scope, scope->Layout().TimeBaseUp);
    margin_matches_a_repaint("time base");
    // The dB button (S/P in the time view) steps the dB scale: new labels.
    Click(scope, scope->Layout().SpButton);
    margin_matches_a_repaint("dB scale");
    Click(scope, scope->Layout().SpButton);
  }
}

}  // namespace
}  // namespace zb
namespace zb {
namespace {

// The zero markers stand where the channels' positions put them; in the
// FFT view the dB labels beside the spectrum keep clear of them: a label a
// flag would touch moves down a pixel or two, one it would lie on is left
// out. (Two channels at one position stack their flags, the top trace's
// last, as they always have.)
TEST_F(TrnWinTest, ZeroMarkersAndDbLabelsStandApart) {
  TTrnWin* scope = Open();
  ASSERT_NE(scope, nullptr);
  ScopeState& s = scope->State();
  ASSERT_EQ(s.LastChannel, 3);
  Click(scope, scope->Layout().FftButton);
  ASSERT_EQ(s.FftMode, 1);
  const int screen_left = scope->Layout().ScreenOriginX;
  auto paint = [scope] {
    auto ledger = std::make_unique<test::TextLedger>(scope->FaceImage().size());
    QPainter p(ledger.get());
    scope->DrawPanel(p, -1);
    return ledger;
  };
  // As it opens, every text apart.
  paint()->ExpectApart("FFT view");
  const double top = s.RangeTop[3], bottom = s.RangeBottom[3];
  // CH4's zero line from above the time screen down past its bottom edge.
  for (double shift = -3.0; shift <= 10.0; shift += 0.5) {
    SCOPED_TRACE(testing::Message() << "CH4 range top " << top + shift);
    s.RangeTop[3] = top + shift;
    s.RangeBottom[3] = bottom + shift;
    const auto ledger = paint();
    int db_labels = 0;
    for (const test::DrawnText& label : ledger->Texts()) {
      const bool db = label.ink.right() < screen_left &&
                      (label.text == "0" || (label.text.startsWith('-') && label.text.size() > 1));
      if (!db) continue;
      ++db_labels;
      for (const test::DrawnText& t : ledger->Texts()) {
        if (&t == &label) continue;
        EXPECT_FALSE(t.ink.intersects(label.ink)) << label << " under " << t;
      }
      for (const auto& flag : ledger->Shapes()) {
        // The flags: the small six-cornered outlines left of the screen.
        if (flag.corners == 6 && flag.box.width() < 16 && flag.box.right() < screen_left) {
          EXPECT_FALSE(flag.box.intersects(label.ink)) << label << " under a flag";
        }
      }
    }
    // A flag takes one label at most.
    EXPECT_GE(db_labels, 4);
  }
  s.RangeTop[3] = top;
  s.RangeBottom[3] = bottom;
}

}  // namespace
}  // namespace zb
