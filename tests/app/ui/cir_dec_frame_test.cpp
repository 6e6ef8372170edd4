#include "app/ui/cir_dec_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdint>

#include "app/ui/about_dlg.h"
#include "app/ui/circuit_win_client.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/splash_dlg.h"
#include "model/instrument_position.h"
#include "model/stored_records.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

TEST(CirDecFrameTest, PlacementConversionUsesTheMetricsBothWays) {
  const FixedWindowMetrics m(1600, 1200, 4, 5, 19);
  const IntRect outer{100, 50, 900, 650};
  const QRect client = TCirDecFrame::ClientFromOuter(outer, m);
  EXPECT_EQ(client, QRect(104, 74, 792, 571));
  EXPECT_EQ(TCirDecFrame::OuterFromClient(client, m), outer);
}

TEST(CirDecFrameTest, FramePlacementRoundTripsAndToolCursors) {
  const FixedWindowMetrics m(1600, 1200);
  CircuitWinClient client(new TCircuitWin);  // the frame takes the window
  TCirDecFrame frame(&client, m);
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

// A circuit file read at start or opened later brings the frame's placement
// with it, so a second start opens where the first one was closed.
TEST(CirDecFrameTest, ReaderHostGivesTheStoredPlacementToTheFrame) {
  const FixedWindowMetrics m(1600, 1200);
  auto* window = new TCircuitWin;
  CircuitWinClient client(window);
  TCirDecFrame frame(&client, m);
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
    WindowPlacement stored;
    stored.normal = c.stored;
    ViewRecordBytes view{};
    SetViewPlacement(view, stored);
    view[record_offset::kViewScrollY + 3] = 10;  // zoom
    host.RestorePlacement(view, c.apply);
    EXPECT_EQ(frame.GetFramePlacement().normal, c.expected);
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
  CircuitWinClient client(window);
  GridFrame frame(&client, m);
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

TEST(CirDecFrameTest, StoredRectanglesAreKeptOnTheScreen) {
  struct Case {
    const char* name;
    IntRect stored;
    IntRect expected;
  } const cases[] = {
      {"inside stays", {100, 50, 900, 650}, {100, 50, 900, 650}},
      {"past the right and bottom moves back", {900, 700, 1300, 1000}, {624, 468, 1024, 768}},
      {"before the left and top moves in", {-50, -20, 350, 280}, {0, 0, 400, 300}},
      {"larger than the screen shrinks", {128, 128, 1152, 896}, {0, 0, 1024, 768}},
      {"corners at the ends of the range",
       {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
       {0, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeepOnScreen(c.stored, 1024, 768), c.expected);
  }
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
