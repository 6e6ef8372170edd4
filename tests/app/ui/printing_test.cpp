// The printed circuit page and the print preview on Qt: the guide circuit
// with two stand-in instruments printed to PDF pages (portrait and
// landscape) and read back as pictures, a real oscilloscope and analyser
// printed in place with their floating panels, the ratio's effect on a
// rendered page, the preview's buttons, and the context-help filter on a
// real menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "analyser/ui/frq_panels.h"
#include "analyser/ui/frq_win.h"
#include "app/command_ids.h"
#include "app/ui/apx_print_out.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/circuit_win_printable.h"
#include "app/ui/context_help_filter.h"
#include "app/ui/preview_window.h"
#include "app/ui/qt_printer.h"
#include "app/zolvery_app.h"
#include "common/standard_messages.h"
#include "platform/message_box_recorder.h"
#include "platform/profile_file.h"
#include "schematic/fake_instrument_numbers.h"
#include "schematic/ui/circuit_win_instruments.h"
#include "schematic/ui/guide_fixture.h"
#include "scope/ui/scope_test_environment.h"
#include "scope/ui/trn_panels.h"
#include "scope/ui/trn_win.h"
#include "support/shell_folders_under.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

const QColor kScopeInk(0, 0, 200);
const QColor kAnalyserInk(200, 0, 0);

// An instrument face 250 x 150 units at scale 1, in its own colour; it
// checks that the printout puts back everything it changes.
class FakeInstrument : public PrintableInstrument {
 public:
  explicit FakeInstrument(QColor ink) : ink_(ink) {}
  bool IsShownForPrint() const override { return shown; }
  void TakeDrawingObjects() override { ++takes; }
  double SetZoom(double s, bool, bool) override {
    const double old = scale;
    scale = s;
    return old;
  }
  void DetachPanels() override { ++detached; }
  void AttachPanels() override { --detached; }
  void SetPrinting(bool on) override { printing = on; }
  void DrawPanel(QPainter& painter, int how) override {
    EXPECT_EQ(how, -1);
    EXPECT_TRUE(printing);
    painter.fillRect(QRectF(0, 0, 250 * scale, 150 * scale), ink_);
    ++faces;
  }
  bool shown = true;
  double scale = 1.0;
  bool printing = false;
  int detached = 0, takes = 0, faces = 0;

 private:
  QColor ink_;
};

// The schematic window's painting with stand-in instruments in its slots.
class Circuit : public PrintableCircuit {
 public:
  explicit Circuit(TCircuitWin& window) : window_(window) {}
  void PaintCircuitForPrint(QPainter& p, const QRect& r, bool grey) override {
    window_.PaintCircuitForPrint(p, r, grey);
  }
  bool InstrumentExists(bool analyser, int slot) const override {
    return Instrument(analyser, slot) != nullptr;
  }
  PrintableInstrument* Instrument(bool analyser, int slot) const override {
    return (analyser ? analysers : scopes)[static_cast<std::size_t>(slot)];
  }
  // The faces at fixed places of the sheet.
  void DrawInstrumentsInPlace(QPainter& p) override {
    for (const bool analyser : {false, true}) {
      FakeInstrument* i = (analyser ? analysers : scopes)[0];
      if (!i || !i->shown) continue;
      p.save();
      p.translate(analyser ? QPoint(400, 300) : QPoint(400, 60));
      i->SetPrinting(true);
      i->DrawPanel(p, -1);
      i->SetPrinting(false);
      p.restore();
    }
  }
  std::array<FakeInstrument*, 2> scopes{}, analysers{};

 private:
  CircuitWinPrintable window_;
};

// The program around an analyser: a 1280 x 1024 screen, panel word 1500.
class PlainFrqEnvironment : public FrqEnvironment {
 public:
  int ScreenWidth() const override { return 1280; }
  int ScreenHeight() const override { return 1024; }
  WindowPlacement StoredPlacement(int) const override { return {}; }
  std::int32_t StoredPanelWord(int) const override { return 1500; }
  void StorePlacement(int, const WindowPlacement&, std::int32_t) override {}
  void GiveNumberBack(int) override {}
};

class Windows : public ShellWindows {
 public:
  void CreateMainWindow(const IntRect&) override {}
  void SetupFrameWindow() override {}
  WindowPlacement GetFramePlacement() const override { return {}; }
  void SetFramePlacement(const WindowPlacement&) override {}
  void ShowFrame(int) override {}
  void SetTitle(const std::string&) override {}
  const void* BoxOwner() const override { return this; }
  void PauseInstruments() override {}
  void ResumeInstruments() override {}
  void KillInstrumentTimers() override {}
  bool ChildrenCanClose() override { return true; }
  void ApplySettings(const AppSettings&) override {}
  bool LoadSymbols(bool) override { return true; }
  void BuildNetlist(int) override {}
  void RestartAnalysis() override {}
  bool CircuitModified() const override { return false; }
  void SetCircuitModified(bool) override {}
  void ColorsChanged() override {}
};

using Shell = testing_support::ShellFoldersUnder;

// Dark pixels of a picture inside a box.
int Ink(const QImage& image, QRect box, QColor colour, int tolerance = 60) {
  int n = 0;
  box = box.intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <
          tolerance) {
        ++n;
      }
    }
  }
  return n;
}

// Pixels of a picture inside a box that are not paper.
int Marked(const QImage& image, QRect box) {
  int n = 0;
  box = box.intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += 765 - c.red() - c.green() - c.blue() > 60;
    }
  }
  return n;
}

// Bounding box of the pixels that are neither white nor an instrument's ink.
QRect SchematicBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.lightness() > 200 || c == kScopeInk || c == kAnalyserInk) continue;
      bounds = bounds.united(QRect(x, y, 1, 1));
    }
  }
  return bounds;
}

class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartupStatus = 0;
    root_ = fs::temp_directory_path() /
            (std::string("zb_printing_") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "prog");
    fs::create_directory_symlink(fs::path(ZB_PROGRAM_DIR) / "data", root_ / "prog" / "data");
    shell_ = std::make_unique<Shell>(root_);
    AppPorts ports;
    ports.windows = &windows_;
    ports.metrics = &metrics_;
    ports.printer = &printer_;
    app_ = std::make_unique<TZolveryApp>(std::vector<std::string>{"zolvemberanth"}, root_ / "prog",
                                         *shell_, ports);
    fs::create_directories(app_->Folders().user);
    window_.SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    ASSERT_TRUE(window_.LoadSymbols(false));
    window_.SetPalette(test::ShellPalette("DspColor.REF"));
    test::AddGuideCircuit(window_.Model());
    circuit_ = std::make_unique<Circuit>(window_);
    circuit_->scopes[0] = &scope_;
    circuit_->analysers[0] = &analyser_;
    printer_.SetDialogs({[this](QPrinter& p, QWidget*) {
                           p.setOutputFileName(QString::fromStdString(pdf_.string()));
                           return true;
                         },
                         nullptr, [] { return QString(); }, nullptr});
    printer_.Connect(app_.get(), circuit_.get(), nullptr);
    ASSERT_TRUE(printer_.Ready());
    // The whole sheet is the page, so the picture of the paper is the page.
    printer_.Printer()->setFullPage(true);
    app_->print_instruments_in_place = 0;
  }
  void TearDown() override {
    // The windows go before the environments they use.
    window_.CloseAllInstruments();
    fs::remove_all(root_);
  }
  // The program's own oscilloscopes and analysers in the schematic window,
  // shown at `size`; the printer prints them.
  void UseProgramInstruments(QSize size) {
    scope_env_.numbers = &numbers_;
    InstrumentWindowFactory factory;
    factory.Oscilloscope = [this](InstrumentOwner& owner, const QString& caption,
                                  int number) -> TBaseZolveryWindow* {
      return new TTrnWin(owner, caption, number, scope_env_);
    };
    factory.Analyzer = MakeFrqWindowMaker(frq_env_);
    window_.SetInstrumentFactory(std::move(factory));
    window_.SetInstrumentNumbers(&numbers_);
    window_.resize(size);
    window_.show();
    printable_ = std::make_unique<CircuitWinPrintable>(window_);
    printer_.Connect(app_.get(), printable_.get(), nullptr);
  }

  // The printed PDF's page as a picture at `dpi`.
  QImage PrintedPage(const std::string& name, int dpi) {
    pdf_ = root_ / (name + ".pdf");
    EXPECT_TRUE(printer_.Print("guide.zvm"));
    const fs::path stem = root_ / name;
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" +
                                pdf_.string() + "' '" + stem.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path png = stem.string() + ".png";
    const fs::path keep = fs::path(ZB_BUILD_DIR) / "print_pages";
    fs::create_directories(keep);
    fs::copy_file(png, keep / png.filename(), fs::copy_options::overwrite_existing);
    return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
  }
  // Where a row position (layout units) lands on a picture of the page.
  static QPoint RowPoint(const QImage& page, int x, int y) {
    const double u = PrintLayoutUnit(page.height(), 96);
    const PrintExtent e = PrintWindowExtent(page.width(), page.height(), 96, 96, 5);
    return {static_cast<int>(std::trunc(x * u) * page.width() / e.width),
            static_cast<int>(std::trunc(y * u) * page.height() / e.height)};
  }

  fs::path root_, pdf_;
  std::unique_ptr<Shell> shell_;
  Windows windows_;
  FixedWindowMetrics metrics_{1300, 1040};
  QtPrinter printer_;
  std::unique_ptr<TZolveryApp> app_;
  TCircuitWin window_;
  FakeInstrument scope_{kScopeInk}, analyser_{kAnalyserInk};
  std::unique_ptr<Circuit> circuit_;
  test::FakeInstrumentNumbers numbers_;
  test::ScopeTestEnvironment scope_env_;
  PlainFrqEnvironment frq_env_;
  std::unique_ptr<CircuitWinPrintable> printable_;
};

TEST_F(PrintingTest, PdfPagesInPortraitAndLandscape) {
  struct Case {
    const char* name;
    int orientation;
    int scope_x, scope_y, analyser_x, analyser_y;
  };
  // One oscilloscope and one analyser: in portrait both at the bottom row,
  // in landscape side by side.
  const Case cases[] = {{"portrait", 1, 80, 1720, 768, 1720},
                        {"landscape", 2, 80, 1720, 820, 1720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer_.SetOrientation(c.orientation);
    const QImage page = PrintedPage(c.name, 96);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.height() > page.width(), c.orientation == 1);
    const QPoint scope = RowPoint(page, c.scope_x, c.scope_y);
    const QPoint analyser = RowPoint(page, c.analyser_x, c.analyser_y);
    // Just inside each face's corner: its ink; just outside: paper.
    EXPECT_GT(Ink(page, QRect(scope + QPoint(3, 3), QSize(6, 6)), kScopeInk), 30);
    EXPECT_EQ(Ink(page, QRect(scope - QPoint(8, 8), QSize(5, 5)), kScopeInk), 0);
    EXPECT_GT(Ink(page, QRect(analyser + QPoint(3, 3), QSize(6, 6)), kAnalyserInk), 30);
    // The guide circuit in the page's top left (sheet units 80..320 across
    // are 96-dpi pixels at ratio 10).
    const QRect drawn = SchematicBounds(page.copy(0, 0, page.width(), scope.y() - 10));
    EXPECT_NEAR(drawn.left(), 80, 12);
    EXPECT_NEAR(drawn.width(), 240, 24);
  }
  // Everything the printout changed on the instruments is back.
  EXPECT_EQ(scope_.detached, 0);
  EXPECT_FALSE(scope_.printing);
  EXPECT_EQ(scope_.scale, 1.0);
  EXPECT_EQ(analyser_.scale, 1.0);
}

TEST_F(PrintingTest, RatioScalesTheSchematicNotTheRow) {
  const auto render = [this](double ratio) {
    app_->print_ratio = ratio;
    QImage page(794, 1123, QImage::Format_RGB32);  // A4 at 96 dpi
    page.fill(Qt::white);
    QPainter painter(&page);
    APXPrintOut(*app_, *circuit_, "t").PrintPage(painter, page.size(), 96, 96);
    return page;
  };
  const QImage at10 = render(10), at20 = render(20), at0 = render(0);
  const QRect s10 = SchematicBounds(at10.copy(0, 0, 794, 900));
  const QRect s20 = SchematicBounds(at20.copy(0, 0, 794, 900));
  EXPECT_NEAR(s20.width(), 2 * s10.width(), 6);
  EXPECT_NEAR(s20.left(), 2 * s10.left(), 4);
  // The row is drawn at ratio 5 in both.
  const QPoint scope = RowPoint(at10, 80, 1720);
  EXPECT_GT(Ink(at10, QRect(scope + QPoint(2, 2), QSize(4, 4)), kScopeInk), 10);
  EXPECT_GT(Ink(at20, QRect(scope + QPoint(2, 2), QSize(4, 4)), kScopeInk), 10);
  // A ratio of 0 from an edited file prints as ratio 1.
  EXPECT_EQ(at0, render(1));
  // In place: the face over the schematic at its sheet place, no row.
  app_->print_ratio = 10;
  app_->print_instruments_in_place = 1;
  const QImage in_place = render(10);
  EXPECT_GT(Ink(in_place, QRect(405, 65, 10, 10), kScopeInk), 50);
  EXPECT_GT(Ink(in_place, QRect(405, 305, 10, 10), kAnalyserInk), 50);
  EXPECT_EQ(Ink(in_place, QRect(scope + QPoint(2, 2), QSize(4, 4)), kScopeInk), 0);
  in_place.save(
      QString::fromStdString((fs::path(ZB_BUILD_DIR) / "print_pages" / "in_place.png").string()));
}

TEST_F(PrintingTest, InstrumentsInPlaceCarryTheirFloatingPanels) {
  UseProgramInstruments({800, 1100});
  ASSERT_TRUE(window_.EvCommand(kCmOscilloscope));
  ASSERT_TRUE(window_.EvCommand(kCmAnalyzer));
  auto* scope = dynamic_cast<TTrnWin*>(window_.ScopeWindows[0]);
  auto* frq = dynamic_cast<TFrqWin*>(window_.AnalyzerWindows[0]);
  ASSERT_TRUE(scope && frq);
  QCoreApplication::processEvents();
  scope->TogglePanels();
  frq->OpenPanels();
  QCoreApplication::processEvents();
  ASSERT_TRUE(scope->OperatePanel() && scope->CheckPanel());
  ASSERT_TRUE(frq->OperatePanel() && frq->CheckPanel());
  // Each window clear of the guide circuit with its operate panel 30 units
  // to its right and its check panel 30 units below both (sheet units are
  // screen pixels at zoom 10 and 96-dpi pixels of the page at ratio 10).
  const QPoint sheet = window_.viewport()->mapToGlobal(QPoint(0, 0));
  const auto place = [&](QWidget* owner, QWidget* operate, QWidget* check, QPoint at) {
    owner->move(sheet + at);
    QCoreApplication::processEvents();
    const QRect o(window_.viewport()->mapFromGlobal(owner->mapToGlobal(QPoint(0, 0))),
                  owner->size());
    operate->move(sheet + QPoint(o.right() + 31, o.top()));
    check->move(sheet + QPoint(o.left(), std::max(o.bottom(), o.top() + operate->height()) + 31));
    QCoreApplication::processEvents();
  };
  place(scope, scope->OperatePanel(), scope->CheckPanel(), {360, 40});
  place(frq, frq->OperatePanel(), frq->CheckPanel(), {60, 520});
  const auto on_sheet = [this](QWidget* w) {
    return QRect(window_.viewport()->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
  };
  const double scope_zoom = scope->FaceZoom(), frq_zoom = frq->FaceZoom();
  const double panel_scale = scope->OperatePanel()->PanelScale();
  const double frq_panel_scale = frq->OperatePanel()->PanelScale();

  app_->print_instruments_in_place = 1;
  const QImage page = PrintedPage("in_place_panels", 96);
  ASSERT_FALSE(page.isNull());
  struct Box {
    const char* name;
    QWidget* widget;
  };
  const Box boxes[] = {{"scope", scope},
                       {"scope operate panel", scope->OperatePanel()},
                       {"scope check panel", scope->CheckPanel()},
                       {"analyser", frq},
                       {"analyser operate panel", frq->OperatePanel()},
                       {"analyser check panel", frq->CheckPanel()}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    const QRect r = on_sheet(b.widget);
    // Drawn over its whole area, where it stands on the screen...
    const QRect inside = r.adjusted(4, 4, -4, -4);
    EXPECT_GT(Marked(page, inside), inside.width() * inside.height() / 2);
    // ...and nothing in the gap beside it.
    EXPECT_EQ(Marked(page, QRect(r.right() + 10, r.top() + 4, 12, r.height() - 8)), 0);
    EXPECT_EQ(Marked(page, QRect(r.left() + 4, r.bottom() + 10, r.width() - 8, 12)), 0);
  }
  // Everything the print changed is back.
  EXPECT_EQ(scope->FaceZoom(), scope_zoom);
  EXPECT_EQ(frq->FaceZoom(), frq_zoom);
  EXPECT_FALSE(scope->Printing());
  EXPECT_FALSE(frq->Printing());
  EXPECT_EQ(scope->OperatePanel()->PanelScale(), panel_scale);
  EXPECT_EQ(frq->OperatePanel()->PanelScale(), frq_panel_scale);
  EXPECT_TRUE(scope->PanelsExist());
}

// An oscilloscope at its place on the screen but beyond the page's right
// edge is cut at the edge, captions and readouts included, in the preview
// and on the printed page alike.
TEST_F(PrintingTest, InstrumentsInPlaceAreCutAtThePageEdge) {
  UseProgramInstruments({1400, 1100});
  ASSERT_TRUE(window_.EvCommand(kCmOscilloscope));
  QWidget* scope = window_.ScopeWindows[0];
  ASSERT_NE(scope, nullptr);
  app_->print_instruments_in_place = 1;
  app_->print_ratio = 10;
  // An A4 page at 96 dpi.
  const QSize page(794, 1123);
  const int dpi = 96;
  // Sheet units are pixels of the window at zoom 10: the scope's left half
  // on the page, its right half beyond it.
  const PrintExtent extent = PrintWindowExtent(page.width(), page.height(), dpi, dpi, 10);
  scope->move(window_.viewport()->mapToGlobal(QPoint(extent.width - scope->width() / 2, 100)));
  QCoreApplication::processEvents();

  // The page painted into a larger picture: nothing beyond the page.
  const int margin = 200;
  QImage print(page + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
  const QColor around(1, 2, 3);
  print.fill(around);
  {
    QPainter painter(&print);
    painter.translate(margin, margin);
    painter.fillRect(QRect(QPoint(0, 0), page), Qt::white);
    APXPrintOut(*app_, *printable_, "t").PrintPage(painter, page, dpi, dpi);
  }
  const QRect on_page(QPoint(margin, margin), page);
  EXPECT_GT(Marked(print, on_page), 1000);  // the scope's left half
  const auto beyond = [](const QImage& image, int from_x, QColor background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = from_x; x < image.width(); ++x) n += image.pixelColor(x, y) != background;
    }
    return n;
  };
  EXPECT_EQ(beyond(print, on_page.right() + 1, around), 0);

  // The preview: beside the page only the preview's own background.
  QMainWindow frame;
  frame.setCentralWidget(new QWidget);
  frame.resize(1000, 760);
  frame.show();
  PreviewWindow preview(&frame, printer_, *app_, *printable_);
  preview.SetupWindow();
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  const QImage shot = preview.Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const IntRect r = PreviewPageRect(shot.width(), shot.height(), preview.PageExtent().width(),
                                    preview.PageExtent().height());
  shot.save(QString::fromStdString(
      (fs::path(ZB_BUILD_DIR) / "print_pages" / "preview_page_edge.png").string()));
  const QColor grey = shot.pixelColor(shot.width() - 1, shot.height() - 1);
  EXPECT_EQ(beyond(shot, r.right + 1, grey), 0);
}

// An analyser that finished its sweep prints its curves as the window shows
// them, whatever size the window has on the screen: the gain curve of an RC
// low pass lies on the rendered PDF page along the whole graph.
TEST_F(PrintingTest, AnalysersCurvesReachThePdfPage) {
  // A low pass: 0 dB up to its corner at 159 Hz, falling beyond.
  test::MakeGuideLowPass(window_.Model());
  UseProgramInstruments({800, 600});
  ASSERT_TRUE(window_.EvCommand(kCmAnalyzer));
  auto* frq = dynamic_cast<TFrqWin*>(window_.AnalyzerWindows[0]);
  ASSERT_NE(frq, nullptr);
  CircuitModel& m = window_.Model();
  m.AnalyzerProbes[0].x = 120;
  m.AnalyzerProbes[0].y = 140;
  m.AnalyzerProbes[1].x = 220;
  m.AnalyzerProbes[1].y = 140;
  const auto colour = [this](int entry) {
    const ColorRef c = window_.PaletteColor(entry);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  };
  // Channel 1's gain curve and the graph's screen.
  const QColor gain = colour(0), screen = colour(32);

  // At its normal size and enlarged on the screen (more points than the
  // printed graph has columns).
  for (const int width : {232, 700}) {
    SCOPED_TRACE(width);
    frq->resize(width, width * 134 / 232);
    QCoreApplication::processEvents();
    window_.BuildNetlist(1);
    for (int tick = 0; tick < 400; ++tick) {
      frq->Step();
      if (frq->Analyser().SweepState() == FrqSweepState::kIdle &&
          frq->Analyser().Plot().WriteIndex())
        break;
    }
    ASSERT_EQ(frq->Analyser().SweepState(), FrqSweepState::kIdle);
    ASSERT_GT(Ink(frq->FaceImage(), frq->FaceImage().rect(), gain, 30), 100);
    const QImage page = PrintedPage("analyser_" + std::to_string(width), 150);
    ASSERT_FALSE(page.isNull());
    // The same page painted as the preview paints it.
    QImage shown(page.size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
      QPainter painter(&shown);
      APXPrintOut(*app_, *printable_, "t").PrintPage(painter, shown.size(), 150, 150);
    }
    // Inside the graph (the screen colour's extent) the paper has the
    // curve's pixels the painted page has.
    QRect graph;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixelColor(x, y) == screen) graph = graph.united(QRect(x, y, 1, 1));
      }
    }
    ASSERT_GT(graph.width(), 100);
    const int on_screen = Ink(shown, graph, gain, 90);
    const int on_paper = Ink(page, graph, gain, 90);
    EXPECT_GT(on_screen, graph.width());
    EXPECT_GT(on_paper, on_screen * 3 / 4);
  }
}

TEST_F(PrintingTest, EnlargedOscilloscopeOnAPortraitPage) {
  FakeInstrument scope2(kScopeInk), analyser2(kAnalyserInk);
  circuit_->scopes[1] = &scope2;
  circuit_->analysers[1] = &analyser2;
  app_->osc_print_enlarge = 17;
  app_->frq_print_enlarge = 0;
  QImage page(794, 1123, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    APXPrintOut(*app_, *circuit_, "t").PrintPage(painter, page.size(), 96, 96);
  }
  EXPECT_EQ(scope_.faces, 1);
  EXPECT_EQ(scope2.faces + analyser_.faces + analyser2.faces, 0);
  EXPECT_EQ(app_->frq_print_enlarge, 0);
  const QPoint big = RowPoint(page, 80, 1280);
  EXPECT_GT(Ink(page, QRect(big + QPoint(2, 2), QSize(4, 4)), kScopeInk), 10);
  EXPECT_EQ(scope_.scale, 1.0);
}

TEST_F(PrintingTest, PreviewButtonsAndPages) {
  QMainWindow frame;
  auto* area = new QWidget;
  frame.setCentralWidget(area);
  frame.resize(1000, 760);
  frame.show();
  FakeInstrument scope2(kScopeInk);
  circuit_->scopes[0] = nullptr;
  circuit_->scopes[1] = &scope2;
  app_->osc_print_enlarge = 1;  // names an empty slot
  app_->print_ratio = 20;
  app_->print_instruments_in_place = 1;
  PreviewWindow preview(&frame, printer_, *app_, *circuit_);
  preview.SetupWindow();
  EXPECT_EQ(app_->osc_print_enlarge, 2);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  EXPECT_EQ(preview.RatioGadget()->text(), QStringLiteral("倍率  2.0"));
  // Instruments in place: no enlargement to choose.
  EXPECT_FALSE(preview.Button(kCmPreviewScopeEnlarge)->isEnabled());
  EXPECT_FALSE(preview.Button(kCmPreviewAnalyzerEnlarge)->isEnabled());
  QTest::mouseClick(preview.Button(kCmPreviewInstrumentPlace), Qt::LeftButton);
  EXPECT_EQ(app_->print_instruments_in_place, 0);
  EXPECT_TRUE(preview.Button(kCmPreviewScopeEnlarge)->isEnabled());
  // Ratio steps from 20 and at the limits.
  QTest::mouseClick(preview.Button(kCmPreviewEnlarge), Qt::LeftButton);
  EXPECT_EQ(app_->print_ratio, 22);
  EXPECT_EQ(preview.RatioGadget()->text(), QStringLiteral("倍率  2.2"));
  app_->print_ratio = 30;
  preview.EvCommand(kCmPreviewShrink);
  preview.EvCommand(kCmPreviewEnlarge);
  preview.EvCommand(kCmPreviewEnlarge);
  EXPECT_EQ(app_->print_ratio, 30);
  EXPECT_FALSE(preview.Button(kCmPreviewEnlarge)->isEnabled());
  app_->print_ratio = 2;
  preview.EvCommand(kCmPreviewShrink);
  EXPECT_FALSE(preview.Button(kCmPreviewShrink)->isEnabled());
  EXPECT_FALSE(preview.MenuAction(kCmPreviewShrink)->isEnabled());
  // The analyser button while oscilloscope 1 would be enlarged.
  circuit_->scopes[0] = &scope_;
  app_->osc_print_enlarge = 17;
  QTest::mouseClick(preview.Button(kCmPreviewAnalyzerEnlarge), Qt::LeftButton);
  EXPECT_EQ(app_->frq_print_enlarge, 17);
  EXPECT_EQ(app_->osc_print_enlarge, 1);
  // Every paint builds a new page.
  app_->print_ratio = 10;
  app_->osc_print_enlarge = app_->frq_print_enlarge = 0;
  const int built = preview.PagesBuilt();
  preview.Client()->repaint();
  EXPECT_GT(preview.PagesBuilt(), built);
  const QImage shot = preview.grab().toImage();
  shot.save(
      QString::fromStdString((fs::path(ZB_BUILD_DIR) / "print_pages" / "preview.png").string()));
  EXPECT_GT(Ink(shot, shot.rect(), kScopeInk, 30), 20);
  // Black and white and back: the chosen colours return.
  const PaletteTable chosen = app_->Palette();
  QTest::mouseClick(preview.Button(kCmPreviewMonochrome), Qt::LeftButton);
  EXPECT_NE(app_->Palette(), chosen);
  QTest::mouseClick(preview.Button(kCmPreviewMonochrome), Qt::LeftButton);
  EXPECT_EQ(app_->Palette(), chosen);
  // The end button ends the modal loop with 2.
  QTimer::singleShot(0, &preview, [&preview] {
    QTest::mouseClick(preview.Button(kCmPreviewEnd), Qt::LeftButton);
  });
  EXPECT_EQ(preview.exec(), 2);
}

TEST_F(PrintingTest, PreviewStaysOverTheFrameWhenMoved) {
  QMainWindow frame;
  auto* area = new QWidget;
  frame.setCentralWidget(area);
  frame.setGeometry(40, 50, 700, 600);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  PreviewWindow preview(&frame, printer_, *app_, *circuit_);
  preview.SetupWindow();
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  const QRect over(area->mapToGlobal(QPoint(-1, -1)), area->size() + QSize(2, 2));
  EXPECT_EQ(preview.geometry(), over);
  // A move through the widget and one reported by the window system (as a
  // drag on the caption would be) both end where the window started.
  const std::function<void(QPoint)> moves[] = {
      [&preview](QPoint to) { preview.move(to); },
      [&preview](QPoint to) { preview.windowHandle()->setPosition(to); }};
  for (const auto& move : moves) {
    move(preview.pos() + QPoint(130, 90));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.geometry(), over);
  }
  EXPECT_EQ(preview.minimumSize(), preview.maximumSize());
}

// Over a frame that hangs past the screen's edge the preview opens on the
// screen, and stays there.
TEST_F(PrintingTest, PreviewOfAFramePastTheScreensEdgeOpensOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QMainWindow frame;
  frame.setCentralWidget(new QWidget);
  frame.setGeometry(screen.x() + screen.width() - 300, screen.y() + 40, 600, 400);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  PreviewWindow preview(&frame, printer_, *app_, *circuit_);
  preview.SetupWindow();
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  QCoreApplication::processEvents();
  EXPECT_TRUE(screen.contains(preview.frameGeometry()));
  const QRect opened = preview.geometry();
  preview.move(preview.pos() + QPoint(130, 90));
  QCoreApplication::processEvents();
  EXPECT_EQ(preview.geometry(), opened);
}

TEST_F(PrintingTest, PreviewSetupAndPrintGoThroughTheDialogsItOwns) {
  QMainWindow frame;
  frame.setCentralWidget(new QWidget);
  frame.resize(900, 700);
  frame.show();
  QWidget* setup_owner = nullptr;
  QWidget* print_owner = nullptr;
  int count_in_dialog = -1;
  bool print_answer = true;
  pdf_ = root_ / "from_preview.pdf";
  printer_.SetDialogs({[&](QPrinter& p, QWidget* owner) {
                         print_owner = owner;
                         count_in_dialog = app_->printing_count;
                         p.setOutputFileName(QString::fromStdString(pdf_.string()));
                         return print_answer;
                       },
                       [&](QPrinter& p, QWidget* owner) {
                         setup_owner = owner;
                         p.setPageOrientation(p.pageLayout().orientation() == QPageLayout::Portrait
                                                  ? QPageLayout::Landscape
                                                  : QPageLayout::Portrait);
                       },
                       [] { return QString(); }, nullptr});
  PreviewWindow preview(&frame, printer_, *app_, *circuit_);
  preview.SetupWindow();
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  const QSize portrait = preview.PageExtent();
  ASSERT_LT(portrait.width(), portrait.height());

  // Set-up from the bar and from the menu: the page extent follows, and the
  // next paint builds a page for it.
  QTest::mouseClick(preview.Button(kCmPreviewPrinterSetup), Qt::LeftButton);
  EXPECT_EQ(setup_owner, &preview);
  EXPECT_EQ(preview.PageExtent(), portrait.transposed());
  const int built = preview.PagesBuilt();
  preview.Client()->repaint();
  EXPECT_GT(preview.PagesBuilt(), built);
  preview.MenuAction(kCmPreviewPrinterSetup)->trigger();
  EXPECT_EQ(preview.PageExtent(), portrait);

  // Print: the dialog belongs to the preview and runs while printing is
  // counted; a refused dialog writes nothing.
  print_answer = false;
  QTest::mouseClick(preview.Button(kCmPrint), Qt::LeftButton);
  EXPECT_EQ(print_owner, &preview);
  EXPECT_EQ(count_in_dialog, 1);
  EXPECT_EQ(app_->printing_count, 0);
  EXPECT_FALSE(fs::exists(pdf_));
  print_answer = true;
  count_in_dialog = -1;
  preview.MenuAction(kCmPrint)->trigger();
  EXPECT_EQ(count_in_dialog, 1);
  EXPECT_EQ(app_->printing_count, 0);
  ASSERT_TRUE(fs::exists(pdf_));
  EXPECT_GT(fs::file_size(pdf_), 0u);
  EXPECT_EQ(printer_.Printer()->docName().toStdString(), app_->PrintJobTitle());
  EXPECT_TRUE(preview.isVisible());
}

// Qt's PDF output is offered a file in the user's documents folder, which is
// made when missing: Qt's dialog refuses a file in a folder that is not there.
TEST_F(PrintingTest, PdfOutputIsProposedInAnExistingDocumentsFolder) {
  ASSERT_EQ(printer_.Printer()->outputFormat(), QPrinter::PdfFormat);
  QString proposed;
  printer_.SetDialogs({[&proposed](QPrinter& p, QWidget*) {
                         proposed = p.outputFileName();
                         return false;
                       },
                       nullptr, nullptr, nullptr});
  printer_.Printer()->setOutputFileName(QString());
  EXPECT_FALSE(printer_.Print("amp.zvm"));
  EXPECT_EQ(proposed.toStdString(), (root_ / "docs" / "amp.pdf").string());
  EXPECT_TRUE(fs::is_directory(root_ / "docs"));
}

TEST_F(PrintingTest, ANewDefaultPrinterRenewsThePrinterObject) {
  QString default_name;
  QtPrinter printer;
  printer.SetDialogs({nullptr, nullptr, [&default_name] { return default_name; }, nullptr});
  ASSERT_TRUE(printer.Ready());
  printer.SetOrientation(2);
  printer.Printer()->setDocName("kept");
  printer.RenewIfDefaultChanged();
  EXPECT_EQ(printer.Printer()->docName(), "kept");
  default_name = "another printer";
  printer.RenewIfDefaultChanged();
  EXPECT_EQ(printer.Printer()->docName(), "");
  EXPECT_EQ(printer.Orientation(), 2);
}

// The companion library as bound.
class BoundCompanion : public CompanionLink {
 public:
  bool Bind(const fs::path&) override { return true; }
  void ShowLibraryError(const void*) override {}
  int AllocScopeNumber(int) override { return 0; }
  int AllocAnalyzerNumber(int) override { return 0; }
};

// Start-up makes no printer: a printer object loads the system's print
// support, asks for the default printer and may try print servers, all
// before the first window shows. Print set-up, preview and print make it
// when one of them first needs it, with the page orientation the settings
// keep; a run that never prints keeps that orientation for the next.
TEST(PrinterAtStartupTest, MadeWhenPrintingFirstNeedsIt) {
  StartupStatus = 0;
  const fs::path root =
      fs::temp_directory_path() / ("zb_printer_at_startup_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "prog");
  fs::create_directory_symlink(fs::path(ZB_PROGRAM_DIR) / "data", root / "prog" / "data");
  const Shell shell(root);
  platform::MessageBoxRecorder boxes;
  std::optional<QPageLayout::Orientation> in_setup;
  int previews = 0, print_dialogs = 0;
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print);
    QtPrinter printer;
    printer.SetDialogs({[&](QPrinter&, QWidget*) {
                          ++print_dialogs;
                          return false;
                        },
                        [&](QPrinter& p, QWidget*) { in_setup = p.pageLayout().orientation(); },
                        [] { return QString(); }, [&](PreviewWindow&) { ++previews; }});
    FixedWindowMetrics metrics{1300, 1040};
    BoundCompanion companion;
    auto* window = new TCircuitWin;
    window->SetSymbolFolder(ZB_SOURCE_DATA_DIR);
    TCirDecFrame frame(window, metrics);
    AppPorts ports;
    ports.windows = &frame;
    ports.metrics = &metrics;
    ports.companion = &companion;
    ports.printer = &printer;
    TZolveryApp app({"zolvemberanth"}, root / "prog", shell, ports);
    frame.SetApp(&app);
    CircuitWinPrintable printable(*window);
    printer.Connect(&app, &printable, &frame);
    const fs::path settings = app.Folders().user / "Zolvery.ini";
    if (!print) {
      fs::create_directories(app.Folders().user);
      std::ofstream(settings, std::ios::binary)
          << "[Print Set]\r\nOrientation=2\r\n[First Run]\r\nDone=1\r\n";
    }
    app.InitInstance();
    ASSERT_EQ(StartupStatus, kStartupFinished);
    QCoreApplication::processEvents();
    EXPECT_EQ(printer.Printer(), nullptr);
    // Offered before the printer is made.
    for (const int command : {kCmPrint, kCmPrintSetup, kCmPreview}) {
      EXPECT_TRUE(frame.EvCommandEnable(command).enabled) << command;
    }
    EXPECT_EQ(printer.Printer(), nullptr);
    if (print) {
      frame.EvCommand(kCmPrintSetup);
      ASSERT_NE(printer.Printer(), nullptr);
      EXPECT_EQ(in_setup, QPageLayout::Landscape);
      frame.EvCommand(kCmPreview);
      EXPECT_EQ(previews, 1);
      frame.EvCommand(kCmPrint);
      EXPECT_EQ(print_dialogs, 1);
    }
    ASSERT_TRUE(app.CanClose());
    EXPECT_EQ(platform::ReadProfileString(settings, "Print Set", "Orientation", ""), "2");
    StartupStatus = 0;
  }
  fs::remove_all(root);
}

TEST(ContextHelpFilterTest, F1OnAnOpenMenuSwallowsCommandsUntilEscape) {
  ContextHelp help;
  ContextHelpFilter filter(help);
  qApp->installEventFilter(&filter);
  QWidget owner;
  owner.show();
  int ran = 0, swallowed = 0;
  QMenu menu(&owner);
  QAction* action = menu.addAction("command");
  QObject::connect(action, &QAction::triggered,
                   [&] { filter.SwallowCommand() ? ++swallowed : ++ran; });
  menu.popup(owner.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  menu.setActiveAction(action);
  QTest::keyPress(&menu, Qt::Key_F1);
  QTest::keyRelease(&owner, Qt::Key_F1);
  EXPECT_FALSE(menu.isVisible());
  EXPECT_TRUE(help.Active());
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(
      QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
      Qt::WhatsThisCursor);
  action->trigger();
  EXPECT_EQ(ran, 0);
  EXPECT_GE(swallowed, 1);
  QTest::keyClick(&owner, Qt::Key_Escape);
  EXPECT_FALSE(help.Active());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  action->trigger();
  EXPECT_EQ(ran, 1);
  qApp->removeEventFilter(&filter);
}

}  // namespace
}  // namespace zb
