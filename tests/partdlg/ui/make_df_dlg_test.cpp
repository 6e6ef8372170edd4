// The filter designer on its real widgets: the controls reach the rules,
// OK answers by the changed flag, the graphs are drawn (and saved as a
// picture to look at), the channel chooser runs modally from the import,
// and a design taken with OK reaches the continuous analysis.
#include "partdlg/ui/make_df_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/standard_messages.h"
#include "model/circuit_file_fixture.h"
#include "model/circuit_file_reader.h"
#include "partdlg/filter_design_ids.h"
#include "partdlg/frq_response_fixture.h"
#include "partdlg/tap_file.h"
#include "partdlg/ui/make_df_painter.h"
#include "partdlg/ui/preset_df_dlg.h"
#include "platform/file_chooser.h"
#include "platform/message_box_recorder.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_reader_host.h"
#include "support/text_ledger.h"

namespace zb {
namespace {

namespace id = filter_id;
namespace fs = std::filesystem;

// Counts the pixels in area whose colour equals colour exactly, so antialiased edge pixels in a
// blended shade are not counted. QRect's right() and bottom() are the last pixels inside the rect,
// which is why both loops use <=. An empty rect gives 0.
int CountColour(const QImage& image, const QRect& area, QColor colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == colour;
  }
  return n;
}

// Each test gets its own folder under the test temp dir, named after the test. The dialog edits
// work_ itself: a typed rate or a tap step shows up in work_.record straight away, which is how
// the tests read the rules back.
class MakeDfDlgTest : public ::testing::Test {
 protected:
  MakeDfDlgTest() {
    dir_ = fs::path(::testing::TempDir()) / "make_df_dlg" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run of the same test left, so a stale file cannot stand in for one
    // the test writes.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Every Open hands this same starting design to the dialog. The second half of the first test
    // reopens on whatever the first dialog left in work_.
    work_.record = FilterCoefRecord::NewFilter(4098, 0.1, 1e6);
    work_.start_decade = -1;
    work_.end_decade = 6;
    folder_ = "FrqData";
  }

  // The dialog is shown, not exec'd, so the test can click and type into it without blocking. The
  // new dialog is constructed before the one already in dlg_ is destroyed.
  TMakeDFDlg& Open() {
    dlg_ = std::make_unique<TMakeDFDlg>(nullptr, work_, FilterDialogContext{&folder_, dir_});
    dlg_->show();
    return *dlg_;
  }
  // Looks the widget up in the dialog's own control table by id, not by object name as the shared
  // helpers do. qobject_cast gives null if the id names a widget of another type.
  template <typename W>
  W* Control(int control) {
    return qobject_cast<W*>(dlg_->Controls().Widget(control));
  }
  // setText does not emit editingFinished, so the signal is emitted by hand. The dialog reacts to
  // that signal, which is why work_ has changed by the line after a Type.
  void Type(int control, const char* text) {
    auto* edit = Control<QLineEdit>(control);
    edit->setText(QString::fromUtf8(text));
    emit edit->editingFinished();
  }
  void Click(int control) { QTest::mouseClick(Control<QAbstractButton>(control), Qt::LeftButton); }
  // Written in binary so the bytes reach the file unchanged. The path it returns is what the
  // scripted chooser is told to answer.
  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }

  fs::path dir_;
  fs::path folder_;
  FilterDesignWork work_;
  std::unique_ptr<TMakeDFDlg> dlg_;
  // Message boxes are recorded instead of shown, so an empty list means no error was raised. Each
  // file choice returns the answer set with Answer just before the click.
  platform::MessageBoxRecorder boxes_;
  platform::ScriptedFileChooser chooser_;
};

TEST_F(MakeDfDlgTest, ControlsReachTheRulesAndOkAnswersByTheChange) {
  TMakeDFDlg& d = Open();
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("ディジタルフィルタの設定"));
  // The flag stays 1 while the dialog exists and drops back to 0 once it is destroyed, as the end
  // of this test checks.
  EXPECT_EQ(DialogOpenFlag, 1);
  EXPECT_EQ(d.PollTimer().interval(), 3000);
  EXPECT_TRUE(d.PollTimer().isActive());
  EXPECT_EQ(Control<QLineEdit>(id::kRateEdit)->text(), "20k");
  EXPECT_EQ(d.Bar(id::kRateBar)->value(), 46);
  EXPECT_EQ(d.Bar(id::kTapBar)->value(), 256);
  EXPECT_EQ(d.Bar(id::kTapBar)->maximum(), 1024);
  EXPECT_TRUE(Control<QRadioButton>(id::kWindowHanning)->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(id::kAutoGain)->isChecked());
  // The gain edit's top is 250 pixels down: the graphs' scale is 1.
  EXPECT_EQ(d.Graphs().characteristic, (IntRect{40, 30, 420, 150}));

  // Looking only: display mode, the response and back, the gain.
  Click(id::kShowRealImag);
  // Only the display settings and the gain change in this first half, and OK then answers 2. After
  // the design edits in the second half, OK answers 1.
  EXPECT_EQ(d.Rules().DisplayMode(), 1);
  Click(id::kShowCoefResponse);
  EXPECT_EQ(d.Rules().Source(), 0);
  Click(id::kShowTarget);
  // Moving the gain bar by hand takes the gain off automatic, so the checkbox is cleared.
  d.Bar(id::kGainBar)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_FALSE(Control<QCheckBox>(id::kAutoGain)->isChecked());
  Click(id::kOk);
  EXPECT_EQ(d.result(), 2);

  Open();
  // The typed rate goes into the record as 44100 Hz and moves the rate bar from 46 to 48.
  Type(id::kRateEdit, "44.1k");
  EXPECT_EQ(work_.record.sampling_frequency, 44100.0);
  EXPECT_EQ(dlg_->Bar(id::kRateBar)->value(), 48);
  // One single step on the tap bar takes the count from 256 to 260, and the tap edit is rewritten
  // to match.
  dlg_->Bar(id::kTapBar)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(work_.record.tap_count, 260);
  EXPECT_EQ(Control<QLineEdit>(id::kTapEdit)->text(), "260");
  Click(id::kWindowHamming);
  EXPECT_EQ(work_.record.window, 2);
  Click(id::kOk);
  EXPECT_EQ(dlg_->result(), 1);
  dlg_.reset();
  EXPECT_EQ(DialogOpenFlag, 0);
}

TEST_F(MakeDfDlgTest, ALowPassAndItsCoefficientsAreDrawn) {
  TMakeDFDlg& d = Open();
  // The low-pass fixture gives 202 points, and the record's point count is checked against that
  // below.
  chooser_.Answer(Write("lowpass.txt", test::LowPass().Text()));
  Click(id::kLoadFrequencyFile);
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_EQ(work_.record.point_count, 202);
  Type(id::kTapEdit, "64");
  // Lets queued paint events run, so the grab shows the graphs drawn for 64 taps.
  QApplication::processEvents();
  const QImage shot = d.grab().toImage();
  const fs::path out = fs::path(ZB_BUILD_DIR) / "partdlg_renders";
  fs::create_directories(out);
  shot.save(QString::fromStdString((out / "make_df_lowpass.png").string()));

  // grab() is in device pixels and the graph rects are in logical ones, so each rect is scaled by
  // the ratio. At a ratio of 2, a graph whose left edge is 40 starts at pixel column 80.
  const qreal dpr = shot.devicePixelRatio();
  auto area = [dpr](const IntRect& r) {
    return QRect(int(r.left * dpr), int(r.top * dpr), int(r.Width() * dpr), int(r.Height() * dpr));
  };
  // The gain curve in navy and the phase in dark green over the upper
  // graph, red stems in the lower one.
  EXPECT_GT(CountColour(shot, area(d.Graphs().characteristic), QColor(0, 0, 128)), 100);
  EXPECT_GT(CountColour(shot, area(d.Graphs().characteristic), QColor(0, 128, 0)), 100);
  // The thresholds are low. They show that a curve and some stems were drawn, without pinning
  // their shape.
  EXPECT_GT(CountColour(shot, area(d.Graphs().coefficients), QColor(255, 0, 0)), 20);

  // The coefficients written from the dialog read back.
  chooser_.Answer(dir_ / "lowpass.tap");
  Click(id::kSaveTapFile);
  TapFile f;
  // The tap count of 64 must match what was typed. The coefficient is compared to within 1e-6, not
  // exactly.
  ASSERT_EQ(ReadTapFile(dir_ / "lowpass.tap", f), TapFileStatus::kRead);
  EXPECT_EQ(f.tap_count, 64);
  EXPECT_NEAR(f.re[3], d.Rules().CoefficientsRe()[3], 1e-6);
}

// A response over the analyser's widest sweep, 1 mHz to 100 GHz: the
// frequency labels under the characteristic stand apart, both ends kept.
TEST_F(MakeDfDlgTest, AWideSweepKeepsBothEndsOfItsFrequencyLabels) {
  TMakeDFDlg& d = Open();
  test::FrqFixture wide;
  wide.start = 1e-3;
  wide.end = 1e11;
  test::FrqChannel low_pass;
  // 703 points at 50 per decade. j = 1 lands on 1 mHz and j = 701 on 10^11 Hz, so the first and
  // last points lie one step beyond the sweep's ends. Each z is a first-order low pass with its
  // corner at 1 kHz: at hz = 1000 it is 1/(1+i), magnitude about 0.707.
  for (int j = 0; j < 14 * 50 + 3; ++j) {
    const double hz = std::pow(10.0, -3.0 + (j - 1) * 0.02);
    low_pass.z.push_back(1.0 / std::complex<double>(1.0, hz / 1000.0));
  }
  wide.channels.push_back(low_pass);
  chooser_.Answer(Write("wide.txt", wide.Text()));
  Click(id::kLoadFrequencyFile);
  ASSERT_TRUE(boxes_.boxes().empty());
  QApplication::processEvents();
  const fs::path out = fs::path(ZB_BUILD_DIR) / "partdlg_renders";
  fs::create_directories(out);
  d.grab().toImage().save(QString::fromStdString((out / "make_df_wide.png").string()));
  // The characteristic is painted a second time into a ledger that records each drawn text and its
  // ink box. ExpectApart then checks that no two labels overlap.
  test::TextLedger ledger(d.size());
  {
    QPainter p(&ledger);
    PaintCharacteristic(p, d.Rules(), d.Graphs().characteristic,
                        DefaultMakeDfPaint(d.palette().color(QPalette::Button)));
  }
  ledger.ExpectApart("characteristic");
  std::vector<std::string> under;
  for (const test::DrawnText& t : ledger.Texts()) {
    // Only texts whose ink starts below the graph's bottom edge are frequency labels. The first
    // and last must be the sweep's two ends.
    if (t.ink.top() > d.Graphs().characteristic.bottom) under.push_back(t.text.toStdString());
  }
  ASSERT_FALSE(under.empty());
  EXPECT_EQ(under.front(), "1m");
  EXPECT_EQ(under.back(), "100G");
}

TEST_F(MakeDfDlgTest, SeveralChannelsBringUpTheChooser) {
  test::FrqFixture f;
  // The channels are numbered 1 and 3, so only the first and third radios of the chooser are
  // enabled.
  f.channels.push_back(test::RampChannel(1, 53, 0.01));
  f.channels.push_back(test::RampChannel(3, 53, -0.02));
  TMakeDFDlg& d = Open();
  bool asked = false;
  // The click below opens the chooser modally and blocks in its event loop. This zero timer fires
  // inside that loop, checks the chooser, and picks the third radio and OK. Without it the test
  // would never return. A failed ASSERT here leaves only the lambda, so asked tells whether the
  // checks ran.
  QTimer::singleShot(0, [&] {
    auto* chooser = qobject_cast<TPresetDFDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    asked = true;
    WidgetControls& c = chooser->Controls();
    EXPECT_TRUE(c.Enabled(id::kChannelRadio1));
    EXPECT_FALSE(c.Enabled(id::kChannelRadio1 + 1));
    EXPECT_TRUE(c.Enabled(id::kChannelRadio1 + 2));
    EXPECT_FALSE(c.Enabled(id::kChannelRadio1 + 3));
    EXPECT_TRUE(c.Checked(id::kChannelRadio1));
    QTest::mouseClick(qobject_cast<QAbstractButton*>(c.Widget(id::kChannelRadio1 + 2)),
                      Qt::LeftButton);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(c.Widget(id::kOk)), Qt::LeftButton);
  });
  chooser_.Answer(Write("two.frq", f.Binary()));
  Click(id::kLoadFrequencyFile);
  EXPECT_TRUE(asked);
  EXPECT_EQ(work_.record.point_count, 52);
  // Choosing the third radio imports the second channel in the file, the one numbered 3.
  EXPECT_NEAR(work_.record.imag[10], f.channels[1].z[10].imag(), 1e-12);
  EXPECT_EQ(d.Rules().CharacteristicFile(), dir_ / "two.frq");

  // An OK without a channel keeps the chooser open; Cancel ends the import.
  ChannelList list{2, 4, 0, 0, 0};
  // accept() is called straight on the dialog, so its own OK handling runs. With no channel
  // checked, it keeps the dialog visible and raises one box.
  TPresetDFDlg chooser(nullptr, list);
  chooser.Controls().SetChecked(id::kChannelRadio1 + 1, false);
  chooser.show();
  chooser.accept();
  EXPECT_TRUE(chooser.isVisible());
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  chooser.reject();
  EXPECT_EQ(chooser.result(), 2);
}

// A 1 V supply drives digital filter 1, which drives a resistor to ground.
test::CircuitFileBuilder SupplyFilterLoad() {
  // Each part's nets list its pins' nets. Net 1 joins the supply to the filter's input, net 2
  // joins the filter to the resistor, and 0 is ground.
  test::CircuitFileBuilder file("4.032", 200);
  auto part = [](int kind, int x, int y, const char* value, std::vector<int> nets) {
    test::CircuitFileBuilder::Part p;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.value = value;
    p.nets = std::move(nets);
    return p;
  };
  test::CircuitFileBuilder::FilterSet set;
  set.index = 0;
  set.state = -2;
  set.taps = 256;
  set.fs = 20000.0;
  set.window = 1;
  set.mode = 1;
  set.low = 0.1;
  set.high = 1e6;
  set.flag = 1;
  // The stored response is a flat 1, which is why the element built from it at first has a value
  // of 1.0.
  set.real.assign(402, 1.0);
  set.imag.assign(402, 0.0);
  file.FilterSets({set});
  file.PartSection(part(kKindDcSupply, 100, 200, "1", {1, 0}));
  file.PartSection(part(kKindDigitalFilter, 200, 140, "", {1, 2}));
  file.PartSection(part(kKindResistor, 300, 140, "1k", {2, 0}));
  file.PartSection(part(kKindGround, 200, 260, "", {0}));
  return file;
}

TEST(MakeDfDispatchTest, ANewDesignReachesTheContinuousAnalysis) {
  // StartupStatus is reset first, before the window is built and the symbols are loaded.
  StartupStatus = 0;
  platform::MessageBoxRecorder boxes;
  platform::ScriptedFileChooser chooser;
  TCircuitWin win;
  win.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
  ASSERT_TRUE(win.LoadSymbols(false));
  CircuitWinReaderHost host(win);
  CoursewareHost courseware;
  StoredInstrumentRecords records;
  CircuitFileState state;
  CircuitFileReader reader(win.Model(), records, state, host, courseware);
  const fs::path file = SupplyFilterLoad().WriteTo("filter.zvm");
  ASSERT_EQ(reader.Read(file, false), CircuitReadResult::kRead);
  const fs::path dir = file.parent_path();
  win.BuildNetlist(0);
  ASSERT_EQ(win.Model().NetlistReady, 1);
  CircuitModel& m = win.Model();
  m.AnalysisInterval = 50;
  // One analysis step builds the element table that filter_element searches.
  win.CirAnalysis().Step();

  // Looked up again after each step, not kept, because the next step rebuilds the table the
  // pointer points into.
  auto filter_element = [&]() -> const ElementRecord* {
    for (const ElementRecord& e : win.CirAnalysis().Engine().Table().Records) {
      if (e.Letter() == 'm' && e.SubLetter() == 'f') return &e;
    }
    return nullptr;
  };
  ASSERT_NE(filter_element(), nullptr);
  EXPECT_DOUBLE_EQ(filter_element()->Value, 1.0);

  fs::path folder = "FrqData";
  // The part dialog calls this designer, so the real dialog runs modally with the file's folder as
  // its directory.
  win.PartDialogs().SetFilterDesigner([&](FilterDesignWork& work) {
    return RunMakeDfDlg(&win, work, {&folder, dir});
  });
  std::ofstream(dir / "half.txt", std::ios::binary) << test::LowPass(0.5).Text();
  chooser.Answer(dir / "half.txt");
  // As with the chooser, this zero timer drives the modal designer: it loads half.txt through the
  // scripted chooser, then presses OK.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TMakeDFDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(d->Controls().Widget(id::kLoadFrequencyFile)),
                      Qt::LeftButton);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(d->Controls().Widget(id::kOk)),
                      Qt::LeftButton);
  });
  // The generation is noted before the edit, so the check below shows that OK bumps it exactly
  // once.
  const int generation = m.NetlistGeneration;
  int filter = -1;
  // Picks the last digital filter in the part list. The circuit has only one.
  for (int i = 0; i < m.PartCount; ++i) {
    if (m.Parts[i].kind == kKindDigitalFilter) filter = i;
  }
  ASSERT_TRUE(win.EditPartProperties(3, filter, true));
  EXPECT_TRUE(boxes.boxes().empty());

  const FilterCoefRecord& rec = m.FilterCoefs[0];
  EXPECT_EQ(rec.point_count, 202);
  EXPECT_EQ(rec.low_frequency, 10.0);
  EXPECT_NEAR(rec.real[0], 0.5, 1e-6);
  // A design taken with OK resets the analysis, moves the netlist on by one generation and marks
  // the circuit modified.
  EXPECT_EQ(m.AnalysisResetBits, -1);
  EXPECT_EQ(m.NetlistGeneration, generation + 1);
  EXPECT_EQ(m.Modified, 1);

  // The next step rebuilds: the element's gain is the design's at DC, and
  // the filter's coefficients, designed anew, sum to it.
  win.CirAnalysis().Step();
  ASSERT_NE(filter_element(), nullptr);
  EXPECT_NEAR(filter_element()->Value, 0.5, 1e-6);
  const FilterState& running = win.CirAnalysis().Engine().History().Filters[0];
  ASSERT_EQ(running.Taps, 256);
  double sum = 0.0;
  for (double c : running.Coefficients) sum += c;
  // The coefficients are designed again from the new response. Their sum only comes near the 0.5
  // DC gain, hence the 0.03 tolerance.
  EXPECT_NEAR(sum, 0.5, 0.03);
  // Removes the folder that the builder wrote the circuit and half.txt into.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zb
