#include "app/ui/cir_dec_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdint>

#include "app/ui/about_dlg.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/qt_frame_metrics.h"
#include "app/ui/splash_dlg.h"
#include "model/circuit_file_reader.h"
#include "model/instrument_position.h"
#include "model/stored_records.h"
#include "platform/message_box_recorder.h"
#include "platform/ui/key_state.h"
#include "schematic/ui/circuit_win.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

constexpr double kCurrentFileVersion = kWriterFileVersion - kFileVersionBias;

TEST(CirDecFrameTest, PlacementConversionUsesTheMetricsBothWays) {
  const FixedWindowMetrics m(1600, 1200, 4, 5, 19);
  const IntRect outer{100, 50, 900, 650};
  const QRect client = TCirDecFrame::ClientFromOuter(outer, m);
  EXPECT_EQ(client, QRect(104, 74, 792, 571));
  EXPECT_EQ(TCirDecFrame::OuterFromClient(client, m), outer);
}

TEST(CirDecFrameTest, FramePlacementRoundTripsAndToolCursors) {
  const FixedWindowMetrics m(1600, 1200);
  TCirDecFrame frame(new TCircuitWin, m);  // the frame takes the window
  frame.CreateMainWindow({10, 20, 810, 620});
  EXPECT_EQ(frame.GetFramePlacement().normal, (IntRect{10, 20, 810, 620}));
  WindowPlacement p;
  p.normal = {30, 40, 700, 500};
  p.min_position = {1, 2};
  frame.SetFramePlacement(p);
  EXPECT_EQ(frame.GetFramePlacement(), p);
  ASSERT_NE(frame.CapsIndicator(), nullptr);
  EXPECT_EQ(frame.CapsIndicator()->text(), "CAPS");
  EXPECT_TRUE(frame.GetToolCursor(20).has_value());
  EXPECT_FALSE(frame.GetToolCursor(45).has_value());  // parts get no cursor from the frame
}

ViewRecordBytes ViewWithPlacement(const IntRect& rect) {
  WindowPlacement stored;
  stored.normal = rect;
  ViewRecordBytes view{};
  SetViewPlacement(view, stored);
  view[record_offset::kViewScrollY + 3] = 10;  // zoom
  return view;
}

// A circuit file read at start or opened later brings the frame's placement
// with it, so a second start opens where the first one was closed.
TEST(CirDecFrameTest, ReaderHostGivesTheStoredPlacementToTheFrame) {
  const FixedWindowMetrics m(1600, 1200);
  auto* window = new TCircuitWin;
  TCirDecFrame frame(window, m);
  frame.CreateMainWindow({10, 20, 810, 620});
  FrameReaderHost host(*window, frame, m);
  struct Case {
    const char* name;
    IntRect stored;
    bool apply;
    IntRect expected;
  } const cases[] = {
      {"applied", {200, 150, 1000, 750}, true, {200, 150, 1000, 750}},
      {"not applied", {300, 250, 900, 650}, false, {200, 150, 1000, 750}},
      {"empty rectangle kept out", {0, 0, 0, 0}, true, {200, 150, 1000, 750}},
      {"kept on the screen", {1200, -40, 1800, 460}, true, {1000, 0, 1600, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.RestorePlacement(ViewWithPlacement(c.stored), kCurrentFileVersion, c.apply);
    EXPECT_EQ(frame.GetFramePlacement().normal, c.expected);
  }
}

// The guide circuit of the first start opens in the middle of the screen:
// the reader measures the frame through its host.
TEST(CirDecFrameTest, GuideCircuitOpensCentredOnTheScreen) {
  platform::MessageBoxRecorder boxes;
  FixedWindowMetrics m(1600, 1200);
  m.SetWorkAreaHeight(1160);  // a desktop panel takes 40
  auto* window = new TCircuitWin;
  TCirDecFrame frame(window, m);
  frame.CreateMainWindow({10, 20, 810, 620});
  QtFrameMetrics frame_metrics(frame, *window, m);
  FrameReaderHost host(*window, frame, m, &frame_metrics);
  StoredInstrumentRecords records;
  CircuitFileState state;
  CoursewareHost courseware;
  CircuitFileReader reader(window->Model(), records, state, host, courseware);
  const fs::path guide = fs::path(ZB_SOURCE_DATA_DIR) / "ZvmData" / "Doc" / "~IntroZb.zvm";
  ASSERT_EQ(reader.Read(guide, false), CircuitReadResult::kRead);
  // 1024 x 768 at the standard zoom, in the middle of 1600 x 1160.
  EXPECT_EQ(frame.GetFramePlacement().normal, (IntRect{288, 196, 1312, 964}));
  EXPECT_TRUE(boxes.boxes().empty());
}

// Stored rectangles are in device pixels; Qt places the frame in its own
// units. Under a display scale factor a rectangle larger than the screen in
// Qt's units is neither shrunk nor written back changed.
TEST(CirDecFrameTest, PlacementRoundTripsUnderADisplayScaleFactor) {
  const IntRect stored{101, 51, 1301, 951};
  for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    FixedWindowMetrics m(1600, 1200);
    m.SetDevicePixelRatio(ratio);
    auto* window = new TCircuitWin;
    TCirDecFrame frame(window, m);
    frame.CreateMainWindow({10, 20, 810, 620});
    FrameReaderHost host(*window, frame, m);
    host.RestorePlacement(ViewWithPlacement(stored), kCurrentFileVersion, true);
    EXPECT_EQ(frame.GetFramePlacement().normal, stored);
    EXPECT_NEAR(frame.geometry().width() * ratio, 1200 - 2 * 4, 1);
    // A frame the user moved is stored from where it is.
    frame.move(frame.pos() + QPoint(10, 0));
    EXPECT_NEAR(frame.GetFramePlacement().normal.left, stored.left + 10 * ratio, 1);
  }
}

// The CAPS indicator starts from the key's state where the windowing system
// tells it, off where nothing can tell (offscreen, Wayland).
TEST(CirDecFrameTest, CapsIndicatorStartsFromTheKeyState) {
  struct Case {
    const char* name;
    platform::CapsLockQuery query;
    bool lit;
  } const cases[] = {
      {"on", [] { return std::optional<bool>(true); }, true},
      {"off", [] { return std::optional<bool>(false); }, false},
      {"unknown", [] { return std::optional<bool>(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::CapsLockQuery previous = platform::SetCapsLockQuery(c.query);
    const FixedWindowMetrics m(1600, 1200);
    TCirDecFrame frame(new TCircuitWin, m);
    frame.CreateMainWindow({10, 20, 810, 620});
    EXPECT_EQ(frame.CapsIndicator()->isEnabled(), c.lit);
    platform::SetCapsLockQuery(previous);
  }
  if (QGuiApplication::platformName() == "offscreen") {
    EXPECT_FALSE(platform::CapsLockOn().has_value());
  }
}

// Reading a circuit resets the grid: none on a guide page, else the frame's
// stored grids.
TEST(CirDecFrameTest, ReaderHostAppliesTheGrid) {
  class GridFrame : public TCirDecFrame {
   public:
    using TCirDecFrame::TCirDecFrame;
    void ApplyGrid() override { ++applied; }
    int applied = 0;
  };
  const FixedWindowMetrics m(1600, 1200);
  auto* window = new TCircuitWin;
  GridFrame frame(window, m);
  FrameReaderHost host(*window, frame, m);
  window->SetGrid(10, 60);
  host.ApplyGrid(false);
  EXPECT_EQ(frame.applied, 1);
  EXPECT_EQ(window->FineGrid(), 10);
  host.ApplyGrid(true);
  EXPECT_EQ(frame.applied, 1);
  EXPECT_EQ(window->FineGrid(), 0);
  EXPECT_EQ(window->CoarseGrid(), 0);
}

// Run by the test "ScaledDisplay" in a process whose screens are scaled:
// the program's own metrics give the screen in device pixels, so a stored
// rectangle that fits it is taken whole.
TEST(ScaledDisplayTest, StoredPlacementKeepsItsDevicePixels) {
  const QtWindowMetrics m;
  if (m.DevicePixelRatio() == 1.0) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
  auto* window = new TCircuitWin;
  TCirDecFrame frame(window, m);
  frame.CreateMainWindow({10, 20, 810, 620});
  FrameReaderHost host(*window, frame, m);
  // Fits the 800 x 600 offscreen screen, not its 400 x 300 in Qt's units.
  const IntRect stored{101, 51, 701, 551};
  host.RestorePlacement(ViewWithPlacement(stored), kCurrentFileVersion, true);
  EXPECT_EQ(frame.GetFramePlacement().normal, stored);
}

TEST(SplashTest, ClosesItselfAfterItsTime) {
  const fs::path picture = fs::path(ZB_SOURCE_DATA_DIR) / "zb_stup.teb";
  auto* splash = new TSplashDlg(nullptr, picture);
  ASSERT_TRUE(splash->HasPicture());
  // The frame is shown while the picture is up and must not cover it.
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  bool destroyed = false;
  splash->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(splash, &QObject::destroyed, [&] { destroyed = true; });
  splash->SetupWindow();
  splash->show();
  QTest::qWait(1000);
  EXPECT_FALSE(destroyed);
  QTest::qWait(800);
  EXPECT_TRUE(destroyed);
}

TEST(AboutTest, ShowsPictureAndOkCloses) {
  const fs::path picture = fs::path(ZB_SOURCE_DATA_DIR) / "about.teb";
  TZBAboutDlg about(nullptr, picture);
  EXPECT_TRUE(about.HasPicture());
  EXPECT_EQ(about.windowTitle(), "Zolvemberanth について");
  QTimer::singleShot(50, about.OkButton(), &QPushButton::click);
  EXPECT_EQ(about.exec(), QDialog::Accepted);
  // A missing picture leaves only the texts and the button.
  TZBAboutDlg bare(nullptr, "/nonexistent/about.teb");
  EXPECT_FALSE(bare.HasPicture());
}

}  // namespace
}  // namespace zb
