// The digital tester on the real schematic window offscreen: the guide
// circuit read from the delivered file, a tester made by command 806 with
// its probes on the divider's middle node and on ground, stepped by the
// instrument tick until the analysis has answered; its picture (PNG under
// the build folder), the printed readout, its menu and commands, the
// step-time prompt, the mouse, the record and the probe drag.
#include "sources/ui/dg_tester.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "common/standard_messages.h"
#include "common/ui/face_fonts.h"
#include "common/zoom_geometry.h"
#include "model/circuit_file_reader.h"
#include "model/record_text.h"
#include "model/stored_records.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/ui/input_parameter_dlg.h"
#include "platform/message_box_recorder.h"
#include "schematic/fake_instrument_numbers.h"
#include "schematic/tester_readout_paint.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_instruments.h"
#include "schematic/ui/circuit_win_reader_host.h"
#include "schematic/ui/guide_fixture.h"
#include "schematic/ui/indicate_window.h"
#include "schematic/ui/qt_circuit_painter.h"
#include "sources/source_ids.h"
#include "sources/tester_texts.h"
#include "support/text_ledger.h"

namespace zb {
namespace {

namespace fs = std::filesystem;
namespace id = source_id;

QColor Q(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The divider's middle wire and the ground symbol's point.
constexpr SheetPoint kMiddle{220, 140};
constexpr SheetPoint kGround{200, 220};
// The placement point of the 1 k resistor.
constexpr SheetPoint kResistor1{180, 140};

class DgTesterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    win_.resize(500, 400);
    win_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(win_.LoadSymbols(false));
    palette_ = test::ShellPalette("DspColor.REF");
    win_.SetPalette(palette_);
    InstrumentWindowFactory factory;
    factory.Tester = TesterWindowMaker();
    win_.SetInstrumentFactory(std::move(factory));
    win_.SetInstrumentNumbers(&numbers_);
    CircuitWinReaderHost host(win_);
    CoursewareHost courseware;
    CircuitFileReader reader(win_.Model(), records_, state_, host, courseware);
    const fs::path guide = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm";
    ASSERT_EQ(reader.Read(guide, false), CircuitReadResult::kRead);
    win_.BuildNetlist(0);
    win_.show();
  }
  // Where a tester window goes beside a Plus probe at the window's zoom.
  QPoint Beside(SheetPoint plus) const {
    const IntPoint o = win_.GetScrollOrigin(false);
    const int z = win_.ZoomValue();
    return {((plus.x - o.x + 21) * z + 5) / 10, ((plus.y - o.y + 9) * z + 5) / 10};
  }

  // Command 806 with the probes moved as the user drags them.
  TDgTester* NewTester(SheetPoint plus, SheetPoint minus) {
    if (!win_.EvCommand(kCmTester)) return nullptr;
    TDgTester* tester = nullptr;
    for (TBaseZolveryWindow* w : win_.TesterWindows) {
      if (auto* t = dynamic_cast<TDgTester*>(w); t && !seen_.count(t)) tester = t;
    }
    if (!tester) return nullptr;
    seen_.insert(tester);
    const int slot = 2 * tester->Number();
    win_.Model().TesterProbes[slot].x = plus.x;
    win_.Model().TesterProbes[slot].y = plus.y;
    win_.Model().TesterProbes[slot + 1].x = minus.x;
    win_.Model().TesterProbes[slot + 1].y = minus.y;
    win_.Model().CircuitChanged = 1;
    win_.BuildNetlist(1);
    win_.PlaceTesterWindow(slot, true);
    return tester;
  }
  // The instrument tick until the tester shows `line` (at most 2 s of it).
  bool TickUntil(const TDgTester& tester, const std::string& line) {
    for (int i = 0; i < 40; ++i) {
      win_.Tick().OnTimer(kInstrumentTimerId);
      if (tester.State().Lines[0] == line) return true;
    }
    return false;
  }
  static void Save(const QImage& image, const char* name) {
    // Each test its own folder, so parallel runs never share one.
    const fs::path dir = fs::path(ZB_BUILD_DIR) / "tester_renders" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string())));
  }

  platform::MessageBoxRecorder boxes_;
  test::FakeInstrumentNumbers numbers_;
  StoredInstrumentRecords records_;
  CircuitFileState state_;
  ProgramPalette palette_{};
  std::set<TDgTester*> seen_;
  TCircuitWin win_;
};

TEST_F(DgTesterTest, GuideCircuitShowsTheDividersMiddleVoltage) {
  TDgTester* tester = NewTester(kMiddle, kGround);
  ASSERT_NE(tester, nullptr);
  EXPECT_EQ(tester->windowTitle(), "0ﾃﾞｨｼﾞﾀﾙﾃｽﾀ");
  EXPECT_TRUE(tester->isVisible());
  EXPECT_EQ(win_.Model().AutoAnalysis, 1);
  EXPECT_EQ(win_.Model().TesterCount, 1);
  ASSERT_TRUE(TickUntil(*tester, " 3.333V")) << tester->State().Lines[0];
  EXPECT_TRUE(boxes_.boxes().empty());
  // Beside its Plus probe at zoom 10, one line of 4 digits: the rule's
  // 61 x 13 at least (wider and deeper where the readings of 4 digits
  // need it).
  ASSERT_EQ(win_.ZoomValue(), 10);
  EXPECT_EQ(tester->pos(), Beside(kMiddle));
  EXPECT_GE(tester->width(), 61);
  EXPECT_GE(tester->height(), 13);
  const QSize at_10 = tester->size();
  // A voltmeter's marker shows no arrow.
  EXPECT_FALSE(win_.Markers()[kFirstTesterMarker].Shown());

  const QImage shot = tester->grab().toImage();
  Save(shot, "tester_guide_3v333.png");
  const QColor back = Q(palette_[kPaletteReadoutText]);
  const QColor ink = Q(palette_[kPaletteReadoutFill]);
  int back_pixels = 0, ink_pixels = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      back_pixels += shot.pixelColor(x, y) == back;
      ink_pixels += shot.pixelColor(x, y) == ink;
    }
  }
  EXPECT_GT(back_pixels, shot.width() * shot.height() / 2);
  EXPECT_GT(ink_pixels, 20);
  Save(win_.viewport()->grab(QRect(0, 0, 400, 300)).toImage(), "tester_on_guide.png");

  // At zoom 20 the window follows, about twice as large.
  win_.Zoom(20);
  win_.Tick().OnTimer(kInstrumentTimerId);
  EXPECT_EQ(tester->pos(), Beside(kMiddle));
  EXPECT_GE(tester->width(), 122);
  EXPECT_GE(tester->height(), 26);
  EXPECT_LE(tester->width(), 2 * at_10.width() + 4);
  EXPECT_LE(tester->height(), 2 * at_10.height() + 4);
  Save(tester->grab().toImage(), "tester_guide_zoom20.png");
}

TEST_F(DgTesterTest, CommandIsEnabledWhileANumberIsFreeWhateverThePageHolds) {
  TCircuitWin::FrameServices frame;
  frame.get_instrument_button = [](int) { return 2; };  // as the frame answers for 806
  win_.SetFrameServices(std::move(frame));
  EXPECT_TRUE(win_.CommandEnable(kCmTester)->enabled);
  for (int i = 0; i < kTesters; ++i) ASSERT_NE(NewTester(kMiddle, kGround), nullptr);
  EXPECT_FALSE(win_.CommandEnable(kCmTester)->enabled);
}

TEST_F(DgTesterTest, PrintedPageCarriesTheReadout) {
  TDgTester* tester = NewTester(kMiddle, kGround);
  ASSERT_NE(tester, nullptr);
  ASSERT_TRUE(TickUntil(*tester, " 3.333V"));
  const QImage page = win_.RenderSheet({0, 0, 400, 300}, 10, PaintMode::kPrint, false);
  Save(page, "tester_printed.png");
  // The box at (x + 21, y + 9) of the Plus probe in the readout fill colour,
  // drawn from sheet point (1, 1) on; its text in the readout text colour.
  const QColor fill = Q(palette_[kPaletteReadoutFill]);
  const QColor text = Q(palette_[kPaletteReadoutText]);
  EXPECT_EQ(page.pixelColor(kMiddle.x + 21 - 1 + 1, kMiddle.y + 9 - 1 + 1), fill);
  int text_pixels = 0;
  for (int y = kMiddle.y + 9; y < kMiddle.y + 22; ++y) {
    for (int x = kMiddle.x + 21; x < kMiddle.x + 80; ++x)
      text_pixels += page.pixelColor(x, y) == text;
  }
  EXPECT_GT(text_pixels, 20);
  // The screen shows the window itself, not a readout.
  const QImage screen = win_.RenderSheet({0, 0, 400, 300}, 10, PaintMode::kScreen, false);
  EXPECT_NE(screen.pixelColor(kMiddle.x + 21, kMiddle.y + 10), fill);
}

TEST_F(DgTesterTest, MenuCommandsAndTheirStates) {
  TDgTester* tester = NewTester(kMiddle, kGround);
  ASSERT_NE(tester, nullptr);
  ASSERT_TRUE(TickUntil(*tester, " 3.333V"));
  std::unique_ptr<QMenu> menu(tester->MakePopupMenu(nullptr));
  EXPECT_EQ(menu->title(), "ﾃﾞｨｼﾞﾀﾙﾃｽﾀ");
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text();
  EXPECT_EQ(texts, (QStringList{"表示桁数の設定(&S)", "電流/電圧の切替(&E)", "ｽﾃｯﾌﾟ実行(&S)",
                                "解析ｽﾃｯﾌﾟ時間の設定...(&T)", "表示をﾎｰﾙﾄﾞ(&H)", "解析のﾘｾｯﾄ(&R)",
                                "使用を終了する(&X)"}));
  const QList<QAction*> digits = menu->actions()[0]->menu()->actions();
  ASSERT_EQ(digits.size(), 5);
  EXPECT_EQ(digits[0]->text(), "3桁表示(&3)");
  EXPECT_TRUE(digits[1]->isChecked());  // 4 digits

  // Seven digits: one line of the rule's 81 units at least, wider than
  // four digits took.
  const int four_digits = tester->width();
  ASSERT_TRUE(tester->EvCommand(id::kCmTesterDigits7));
  ASSERT_TRUE(TickUntil(*tester, " 3.333333V"));
  EXPECT_GE(tester->width(), 81);
  EXPECT_GT(tester->width(), four_digits);

  // Hold: grey, the meter switch off, the reading frozen.
  ASSERT_TRUE(tester->EvCommand(id::kCmTesterHold));
  EXPECT_EQ(tester->DisplayBackground(), QColor(230, 230, 230));
  EXPECT_FALSE(tester->CommandEnabled(id::kCmTesterMeter));
  EXPECT_EQ(tester->CommandChecked(id::kCmTesterHold), true);
  Save(tester->grab().toImage(), "tester_held.png");
  ASSERT_TRUE(tester->EvCommand(id::kCmTesterHold));

  // Single step, shared by every tester: yellow.
  TDgTester* other = NewTester({320, 170}, kGround);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(tester->EvCommand(id::kCmTesterSingleStep));
  EXPECT_TRUE(win_.Model().SingleStepMode);
  EXPECT_EQ(other->DisplayBackground(), QColor(255, 255, 0));
  EXPECT_EQ(other->CommandChecked(id::kCmTesterSingleStep), true);
  ASSERT_TRUE(tester->EvCommand(id::kCmTesterSingleStep));

  // The meter: an ammeter puts its resistor into the netlist.
  const std::int32_t generation = win_.Model().NetlistGeneration;
  ASSERT_TRUE(tester->EvCommand(id::kCmTesterMeter));
  EXPECT_EQ(tester->State().Mode, kTesterAmmeter);
  EXPECT_NE(win_.Model().NetlistGeneration, generation);
  EXPECT_EQ(win_.Tester(1).mode, ModelHost::kTesterCurrentMode);

  // Reset: the analysis rebuilds and steps at once.
  win_.CirAnalysis().RebuildRequest = 0;
  ASSERT_TRUE(tester->EvCommand(id::kCmTesterReset));
  EXPECT_EQ(win_.CirAnalysis().RebuildRequest, 0);  // taken by the step
  EXPECT_TRUE(other->State().UpdateFlag);
  EXPECT_FALSE(tester->EvCommand(14044));
}

TEST_F(DgTesterTest, StepTimePromptSetsTheAnalysisStep) {
  TDgTester* tester = NewTester(kMiddle, kGround);
  ASSERT_NE(tester, nullptr);
  win_.CirAnalysis().SetTimeStep(0.2);
  QString caption, shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<InputParameterDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    caption = dialog->windowTitle();
    auto* edit = dialog->findChild<QLineEdit*>();
    shown = edit->text();
    edit->setText("50m");
    dialog->accept();
  });
  ASSERT_TRUE(tester->EvCommand(id::kCmTesterStepTime));
  EXPECT_EQ(caption, "パラメータ値の入力");
  EXPECT_EQ(shown, "0.2");
  EXPECT_EQ(win_.CirAnalysis().TimeStep, 0.05);

  // A typed value that is no finite number follows the interval (0); Cancel
  // keeps the step.
  tester->SetStepTimePrompt([](const std::string&) { return std::string("1e999"); });
  tester->EvCommand(id::kCmTesterStepTime);
  EXPECT_EQ(win_.CirAnalysis().TimeStep, 0.0);
  win_.CirAnalysis().SetTimeStep(0.1);
  tester->SetStepTimePrompt([](const std::string&) { return std::nullopt; });
  tester->EvCommand(id::kCmTesterStepTime);
  EXPECT_EQ(win_.CirAnalysis().TimeStep, 0.1);
}

TEST_F(DgTesterTest, MouseOnTheDisplay) {
  TDgTester* tester = NewTester(kMiddle, kGround);
  ASSERT_NE(tester, nullptr);
  ASSERT_EQ(win_.CurrentTool(), kToolEdit);
  // The arrow tool holds and releases.
  QTest::mouseClick(tester, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(tester->State().Held);
  QTest::mouseDClick(tester, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(tester->State().Held);
  // In single-step mode a click asks for one analysis step.
  win_.Model().SingleStepMode = true;
  QTest::mouseClick(tester, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(win_.Model().SingleStepRequest);
  EXPECT_FALSE(tester->State().Held);
  win_.Model().SingleStepMode = false;
  // A mouse move goes on to the schematic, at the sheet point under it.
  QTest::mouseMove(tester, QPoint(10, 4));
  EXPECT_EQ(win_.MousePoint, (IntPoint{kMiddle.x + 21 + 10, kMiddle.y + 9 + 4}));
  // The settings tool switches the meter, the delete tool closes it.
  win_.SetTool(QCursor(Qt::CrossCursor), kToolSettings, false);
  QTest::mouseClick(tester, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(tester->State().Mode, kTesterAmmeter);
  win_.SetTool(QCursor(Qt::CrossCursor), kToolDelete, false);
  QPointer<TDgTester> gone(tester);
  QTest::mouseClick(tester, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(win_.TesterWindows[0], nullptr);
  EXPECT_EQ(win_.Model().TesterCount, 0);
  EXPECT_EQ(win_.Model().TesterProbes[0].net, kNetProbeUnused);
  EXPECT_EQ(win_.Model().TesterProbes[1].net, kNetProbeUnused);
  EXPECT_EQ(numbers_.journal.back(), "back 0");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

TEST_F(DgTesterTest, RecordRoundTripThroughTheSaveAndTheReaderHook) {
  TDgTester* tester = NewTester(kMiddle, kGround);
  ASSERT_NE(tester, nullptr);
  tester->EvCommand(id::kCmTesterDigits3 + 2);  // 5 digits
  tester->EvCommand(id::kCmTesterMeter);
  win_.CirAnalysis().SetTimeStep(0.01);
  // The save's slots take every open tester's record.
  StoredInstrumentRecords saved;
  win_.InstrumentLinks().SaveRecords(saved);
  const TesterRecordBytes bytes = saved.tester[0];
  EXPECT_EQ(GetF64(bytes, record_offset::kTesterInterval), 0.01);

  // A second tester takes the record: probes, meter, digits, step.
  TDgTester* copy = NewTester({100, 300}, {100, 310});
  ASSERT_NE(copy, nullptr);
  copy->hide();
  win_.CirAnalysis().SetTimeStep(0.2);
  CircuitWinReaderHost host(win_);
  host.LoadTesterState(copy->Number(), bytes);
  EXPECT_TRUE(copy->isVisible());
  EXPECT_EQ(copy->State().Digits, 5);
  EXPECT_EQ(copy->State().Mode, kTesterAmmeter);
  EXPECT_EQ(win_.Model().TesterProbes[2].x, kMiddle.x);
  EXPECT_EQ(win_.Model().TesterProbes[3].y, kGround.y);
  EXPECT_EQ(win_.CirAnalysis().TimeStep, 0.01);
  EXPECT_EQ(copy->pos(), Beside(kMiddle));
  // A record too short, or an even mode, changes nothing.
  TesterRecordBytes three = bytes;
  SetI16(three, 28, 3);
  copy->LoadFromRecord(std::span(three).first(40), -1);
  copy->LoadFromRecord(three, 2);
  EXPECT_EQ(copy->State().Digits, 5);
}

TEST_F(DgTesterTest, UndoBringsBackAClosedTesterWithItsSettings) {
  TDgTester* tester = NewTester(kMiddle, kGround);
  ASSERT_NE(tester, nullptr);
  tester->EvCommand(id::kCmTesterDigits3 + 3);  // 6 digits
  tester->EvCommand(id::kCmTesterMeter);
  win_.UndoHistory().TakeSnapshot();
  tester->EvCommand(id::kCmTesterClose);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(win_.TesterWindows[0], nullptr);
  EXPECT_EQ(win_.Model().TesterCount, 0);

  ASSERT_TRUE(win_.Undo());
  auto* back = dynamic_cast<TDgTester*>(win_.TesterWindows[0]);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isVisible());
  EXPECT_EQ(back->State().Digits, 6);
  EXPECT_EQ(back->State().Mode, kTesterAmmeter);
  EXPECT_EQ(win_.Model().TesterProbes[0].x, kMiddle.x);
  EXPECT_EQ(win_.Model().TesterCount, 1);
  EXPECT_EQ(back->pos(), Beside(kMiddle));
}

TEST_F(DgTesterTest, DraggedProbeTakesTheWindowAlong) {
  TDgTester* tester = NewTester(kMiddle, kGround);
  ASSERT_NE(tester, nullptr);
  // The editing hides the window while the Plus probe is dragged and shows
  // it beside the probe where it is dropped.
  win_.EditingHost().PlaceTesterWindow(0, false);
  EXPECT_EQ(tester->pos().y(), -100);
  EXPECT_TRUE(win_.TesterOutOfSight(0));
  win_.Model().TesterProbes[0].x = 300;
  win_.Model().TesterProbes[0].y = 140;
  win_.EditingHost().PlaceTesterWindow(0, true);
  EXPECT_EQ(tester->pos(), Beside({300, 140}));
}

// The widest readings, seven digits with a prefix and a wide unit ("mW" of
// a resistor's power) and with a sign: the window holds every stroke of
// them, in the readout's font, and grows no wider than that needs.
TEST_F(DgTesterTest, SevenDigitReadingsStandWholeInTheWindow) {
  TDgTester* power = NewTester(kResistor1, kGround);
  ASSERT_NE(power, nullptr);
  ASSERT_TRUE(power->EvCommand(id::kCmTesterDigits7));
  // 5 V over 1 k and 2 k in series: 1 k takes (5 / 3 mA)^2 x 1 k.
  ASSERT_TRUE(TickUntil(*power, " 2.777778mW")) << power->State().Lines[0];
  TDgTester* negative = NewTester(kGround, kMiddle);
  ASSERT_NE(negative, nullptr);
  ASSERT_TRUE(negative->EvCommand(id::kCmTesterDigits7));
  ASSERT_TRUE(TickUntil(*negative, " -3.333333V")) << negative->State().Lines[0];
  for (TDgTester* tester : {power, negative}) {
    SCOPED_TRACE(tester->State().Lines[0]);
    test::TextLedger ledger(tester->size());
    tester->render(&ledger);
    ASSERT_EQ(ledger.Texts().size(), 1u);
    ledger.ExpectWholeAndAtLeast(kLegibleFacePixels, "tester");
    // Seven digits take 81 units; wider only by what the widest reading of
    // seven digits in the unit needs: a sign, the digits, the point and the
    // broadest prefix, "m".
    const QFontMetricsF metrics(ReadoutFaceFont(kTesterFontFace, ReadoutFontHeight(10)));
    const QString widest = QStringLiteral(" -8.888888m") + QChar(tester->State().Lines[0].back());
    EXPECT_LE(
        tester->width(),
        std::max(81, static_cast<int>(std::ceil(metrics.tightBoundingRect(widest).right())) + 5));
    Save(tester->grab().toImage(),
         tester == power ? "tester_7_digits_mW.png" : "tester_7_digits_negative.png");
  }
}

}  // namespace
}  // namespace zb
namespace zb {
namespace {

// The supply of the guide circuit steps through values whose readings
// change sign, prefix and length, as a changing circuit's do: each tester
// keeps its window's size from step to step (it changes with the digits,
// the meter and the zoom only), and every reading stands whole in it.
TEST_F(DgTesterTest, AChangingReadingKeepsTheWindowsSize) {
  TDgTester* middle = NewTester(kMiddle, kGround);
  TDgTester* negative = NewTester(kGround, kMiddle);
  TDgTester* power = NewTester(kResistor1, kGround);
  ASSERT_TRUE(middle && negative && power);
  ASSERT_TRUE(negative->EvCommand(id::kCmTesterDigits7));
  ASSERT_TRUE(TickUntil(*middle, " 3.333V"));
  CircuitModel& m = win_.Model();
  ASSERT_EQ(m.Parts[0].kind, kKindDcSupply);
  for (const int zoom : {10, 20}) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    win_.Zoom(zoom);
    std::map<const TDgTester*, std::set<std::string>> lines;
    std::map<const TDgTester*, std::set<std::pair<int, int>>> sizes;
    int step = 0;
    for (const char* supply : {"5", "0.5", "0.015", "12", "0.0003", "1.5", "900", "0.000002"}) {
      SCOPED_TRACE(supply);
      SetRecordText(m.Parts[0].value_text, supply);
      m.CircuitChanged = 1;
      win_.BuildNetlist(1);
      for (int i = 0; i < 12; ++i) win_.Tick().OnTimer(kInstrumentTimerId);
      for (TDgTester* tester : {middle, negative, power}) {
        const std::string& line = tester->State().Lines[0];
        SCOPED_TRACE(line);
        lines[tester].insert(line);
        sizes[tester].insert({tester->width(), tester->height()});
        test::TextLedger ledger(tester->size());
        tester->render(&ledger);
        ASSERT_EQ(ledger.Texts().size(), 1u);
        ledger.ExpectWholeAndAtLeast(kLegibleFacePixels, "tester");
      }
      if (zoom == 10) {
        const std::string name = "step_" + std::to_string(step++) + ".png";
        Save(win_.viewport()->grab(QRect(150, 120, 250, 130)).toImage(), name.c_str());
      }
    }
    for (const TDgTester* tester : {middle, negative, power}) {
      EXPECT_GE(lines[tester].size(), 6u);
      EXPECT_EQ(sizes[tester].size(), 1u)
          << *lines[tester].begin() << " .. " << *lines[tester].rbegin();
    }
  }
  Save(negative->grab().toImage(), "tester_7_digits_after_steps.png");
}

// The readout on a printed page or a copied picture stands whole in its box
// at every zoom the page is drawn at: the box is measured in the font the
// page writes it in, not the screen's.
TEST_F(DgTesterTest, APrintedReadoutStandsWholeInItsBox) {
  TDgTester* power = NewTester(kResistor1, kGround);
  TDgTester* negative = NewTester(kGround, kMiddle);
  ASSERT_TRUE(power && negative);
  for (TDgTester* tester : {power, negative}) {
    ASSERT_TRUE(tester->EvCommand(id::kCmTesterDigits7));
  }
  ASSERT_TRUE(TickUntil(*power, " 2.777778mW"));
  ASSERT_TRUE(TickUntil(*negative, " -3.333333V"));
  // Whatever zoom the screen shows.
  for (const int screen : {10, 4, 30}) {
    win_.Zoom(screen);
    win_.Tick().OnTimer(kInstrumentTimerId);
    for (const int zoom : {5, 6, 7, 8, 9, 10, 12, 15, 20, 25, 30, 40}) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " on a screen at " << screen);
      const QSize page(ZoomCoord(400, zoom), ZoomCoord(300, zoom));
      test::TextLedger ledger(page);
      {
        QPainter p(&ledger);
        const int saved = win_.SetZoom(zoom);
        win_.PaintCircuit(p, PaintMode::kPrint, {0, 0, page.width(), page.height()});
        win_.SetZoom(saved);
      }
      for (const SheetPoint plus : {kResistor1, kGround}) {
        const QPointF corner(ZoomCoord(plus.x + 21, zoom), ZoomCoord(plus.y + 9, zoom));
        const auto box = std::find_if(ledger.Shapes().begin(), ledger.Shapes().end(),
                                      [&](const auto& s) { return s.box.topLeft() == corner; });
        ASSERT_NE(box, ledger.Shapes().end());
        int inside = 0;
        for (const test::DrawnText& t : ledger.Texts()) {
          if (!box->box.contains(t.ink.topLeft())) continue;
          ++inside;
          EXPECT_TRUE(box->box.adjusted(0, 0, -1, -1).contains(t.ink)) << t;
        }
        EXPECT_EQ(inside, 1);
      }
    }
  }
}

}  // namespace
}  // namespace zb
