// The probe marker windows: hidden until a step finds their probe placed,
// placed and sized at the zoom, repainted in the background colour, and
// drawn into printed pictures.
#include "schematic/ui/indicate_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace zb {
namespace {

struct FakeHost : IndicateWindowHost {
  int MarkerZoom() const override { return zoom; }
  IntPoint MarkerScrollOrigin() const override { return scroll; }
  ColorRef MarkerBackColor() const override { return back; }
  bool ProbeMarkerInfo(const ProbeMarkerInstrument*, int, SheetPoint& p, std::int32_t& o_out,
                       std::int32_t& d_out) const override {
    if (!placed) return false;
    p = point;
    o_out = o;
    d_out = d;
    return true;
  }
  int zoom = 10;
  IntPoint scroll{};
  ColorRef back = 0xFFFFFF;
  bool placed = true;
  SheetPoint point{100, 200};
  std::int32_t o = 1;
  std::int32_t d = 1;
};

class IndicateWindowTest : public testing::Test {
 protected:
  IndicateWindowTest() : marker(host, 5, &parent) { parent.resize(600, 600); }
  QRect Geometry() const { return marker.geometry(); }
  FakeHost host;
  QWidget parent;
  IndicateWindow marker;
};

TEST_F(IndicateWindowTest, StartsHiddenAndParked) {
  EXPECT_FALSE(marker.isVisibleTo(&parent));
  EXPECT_FALSE(marker.isEnabled());
  EXPECT_FALSE(marker.Shown());
  EXPECT_EQ(Geometry(), QRect(-10, -10, 8, 5));
  EXPECT_EQ(marker.Index(), 5);
}

TEST_F(IndicateWindowTest, FollowsItsProbe) {
  // A parked probe keeps the marker hidden.
  host.placed = false;
  marker.UpdateFromProbe(nullptr);
  EXPECT_FALSE(marker.Shown());
  EXPECT_FALSE(marker.isVisibleTo(&parent));

  host.placed = true;
  marker.UpdateFromProbe(nullptr);
  EXPECT_TRUE(marker.Shown());
  EXPECT_TRUE(marker.isVisibleTo(&parent));
  // Horizontal: origin (px + 1, py - 6), 8 x 5.
  EXPECT_EQ(Geometry(), QRect(101, 194, 8, 5));
  EXPECT_EQ(marker.Shape(), MarkerShape::kArrowRight);

  // Zooming from 10 to 20 doubles the window at the next step.
  host.zoom = 20;
  marker.UpdateFromProbe(nullptr);
  EXPECT_EQ(Geometry(), QRect(202, 388, 16, 10));

  // Scrolled by (50, 100) sheet units.
  host.scroll = {50, 100};
  marker.MoveToProbe();
  EXPECT_EQ(Geometry(), QRect(102, 188, 16, 10));

  // Upright: 5 x 8 at (px - 6, py + 1).
  host.scroll = {};
  host.zoom = 10;
  host.o = 0;
  host.d = 2;
  marker.UpdateFromProbe(nullptr);
  EXPECT_EQ(Geometry(), QRect(94, 201, 5, 8));
  EXPECT_EQ(marker.Shape(), MarkerShape::kArrowUp);

  // An orientation 2 hides the marker although the probe is placed.
  host.o = 2;
  marker.UpdateFromProbe(nullptr);
  EXPECT_FALSE(marker.Shown());
  EXPECT_FALSE(marker.isVisibleTo(&parent));
}

TEST_F(IndicateWindowTest, PaintsTheArrowOnTheBackground) {
  host.back = 0x80FFFF;  // RGB(255, 255, 128)
  host.zoom = 20;
  marker.UpdateFromProbe(nullptr);
  marker.UpdateBrush();
  const QImage image = marker.grab().toImage();
  ASSERT_EQ(image.size(), QSize(16, 10));
  // Arrow C at zoom 20: the shaft (14, 4)-(0, 4), the heads end at (14, 4).
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 128));
  EXPECT_EQ(image.pixelColor(7, 4), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(10, 8), QColor(Qt::black));  // on (10, 8)-(14, 4)
  EXPECT_EQ(image.pixelColor(7, 8), QColor(255, 255, 128));

  // A new background colour repaints the marker with it, shown or hidden.
  host.back = 0x0000FF;
  marker.HideMarker();
  marker.UpdateBrush();
  EXPECT_EQ(marker.grab().toImage().pixelColor(0, 0), QColor(255, 0, 0));
}

TEST_F(IndicateWindowTest, DrawIntoOnlyWhenShown) {
  QImage page(300, 300, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    marker.DrawInto(p, 10);
  }
  EXPECT_EQ(page.pixelColor(104, 196), QColor(Qt::white));
  marker.UpdateFromProbe(nullptr);
  {
    QPainter p(&page);
    marker.DrawInto(p, 10);
  }
  // Arrow C at origin (101, 194): shaft (108, 196) to (100, 196).
  EXPECT_EQ(page.pixelColor(104, 196), QColor(Qt::black));
  EXPECT_EQ(page.pixelColor(106, 198), QColor(Qt::black));  // head (106, 198)-(108, 196)
  EXPECT_EQ(page.pixelColor(104, 199), QColor(Qt::white));
}

TEST(ProbeMarkerSetTest, ThirtyTwoMarkersShareTheHost) {
  FakeHost host;
  QWidget parent;
  ProbeMarkerSet set(host, &parent);
  EXPECT_EQ(set[0].Index(), 0);
  EXPECT_EQ(set[31].Index(), 31);
  set[3].UpdateFromProbe(nullptr);
  set[20].UpdateFromProbe(nullptr);
  host.zoom = 20;
  set.Reposition();
  EXPECT_EQ(set[3].geometry(), QRect(202, 388, 16, 10));
  EXPECT_EQ(set[4].geometry(), QRect(-10, -10, 8, 5));  // hidden ones stay
  host.back = 0x00FF00;
  set.UpdateBrushes();
  EXPECT_EQ(set[31].palette().color(QPalette::Window), QColor(0, 255, 0));
  set.HideAll();
  EXPECT_FALSE(set[3].Shown());
  EXPECT_FALSE(set[20].Shown());
}

}  // namespace
}  // namespace zb
