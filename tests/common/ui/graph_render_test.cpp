// Offscreen renders of the graph painters, checked at the pixels the layout
// rules put lines and labels on.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <cmath>
#include <complex>
#include <vector>

#include "common/graph_layout.h"
#include "common/ui/coef_graph.h"
#include "common/ui/response_graph.h"
#include "common/ui/zoomed_drawing.h"

namespace zb {
namespace {

// Each element gets its own colour, so a pixel's colour tells which painter set it.
const QColor kWhite(255, 255, 255);
const QColor kMajor(200, 0, 0);
const QColor kMinor(0, 160, 0);
const QColor kLabel(0, 0, 255);
const QColor kPlot(230, 230, 230);
const QColor kFirst(255, 0, 255);
const QColor kSecond(0, 200, 200);

// The default 520 by 300 holds TestFrame's axes together with the labels below y 180 and left of x
// 60.
QImage Blank(int w = 520, int h = 300) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kWhite);
  return img;
}

// ExpectLabel renders its reference text with this same family and pixel size, so the glyphs can
// match pixel for pixel.
QFont LabelFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(11);
  return f;
}

// Width 1 with a flat cap, so no pen extends a line past its end points.
QPen Pen(const QColor& c) { return QPen(c, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// Renders the label's text on its own where the alignment rule puts it and
// compares that box with the same box of `img`; also insists the box is
// not empty, so a missing label fails.
void ExpectLabel(const QImage& img, const QString& text, int anchor_x, int anchor_y,
                 GraphLabel::Align align, const QColor& colour) {
  SCOPED_TRACE(text.toStdString());
  QImage ref = Blank(img.width(), img.height());
  QPainter p(&ref);
  p.setFont(LabelFont());
  p.setPen(colour);
  const QFontMetrics fm = p.fontMetrics();
  const int w = fm.horizontalAdvance(text);
  int x = anchor_x;
  int baseline = anchor_y;
  // For kCentreTop the anchor is the middle of the text's top, so x moves left by half the width
  // and the baseline moves down by the ascent. For kRightBaseline the anchor is the right end of
  // the baseline. Any other alignment draws from the anchor on its baseline.
  if (align == GraphLabel::kCentreTop) {
    x -= w / 2;
    baseline += fm.ascent();
  } else if (align == GraphLabel::kRightBaseline) {
    x -= w;
  }
  p.drawText(x, baseline, text);
  p.end();
  // One extra column at each side catches antialiased ink just past the advance width.
  const QRect box(x - 1, baseline - fm.ascent(), w + 2, fm.height());
  int inked = 0;
  for (int yy = box.top(); yy <= box.bottom(); ++yy) {
    for (int xx = box.left(); xx <= box.right(); ++xx) {
      // ASSERT stops at the first mismatch, so a misplaced label gives one failure and not
      // hundreds.
      ASSERT_EQ(img.pixel(xx, yy), ref.pixel(xx, yy)) << xx << "," << yy;
      if (ref.pixelColor(xx, yy) != kWhite) ++inked;
    }
  }
  // Without this, a box left white in both images would pass.
  EXPECT_GT(inked, 3);
}

TEST(GraphRender, DrawLineLeavesTheEndPointUnpainted) {
  QImage img = Blank(100, 100);
  QPainter p(&img);
  p.setPen(Pen(Qt::black));
  DrawLine(p, 10, 5, 20, 5);
  DrawLine(p, 5, 10, 5, 20);
  DrawLine(p, 30, 30, 40, 40);
  DrawLine(p, 20, 50, 10, 50);
  DrawLine(p, 60, 60, 61, 60);
  DrawLine(p, 70, 70, 70, 70);
  p.end();
  struct Case {
    int x, y;
    bool painted;
  };
  // Each line paints its start and every pixel up to, but not including, its end, in whichever
  // direction it runs. So 20,50 to 10,50 paints x 20 down to 11, a one-pixel line paints only its
  // start, and a zero-length line paints nothing.
  const Case cases[] = {
      {10, 5, true},   {19, 5, true},   {20, 5, false},  {9, 5, false},
      {5, 10, true},   {5, 19, true},   {5, 20, false},  {30, 30, true},
      {39, 39, true},  {40, 40, false}, {20, 50, true},  {11, 50, true},
      {10, 50, false}, {60, 60, true},  {61, 60, false}, {70, 70, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(img, c.x, c.y) != kWhite, c.painted) << c.x << "," << c.y;
  }
}

TEST(GraphRender, ZoomedFrameAndFill) {
  QImage img = Blank(100, 100);
  QPainter p(&img);
  p.setPen(Pen(Qt::black));
  ZoomedFrame(p, 10, 20, 30, 40, 15);  // corners (15, 30) and (45, 60)
  p.setBrush(QColor(0, 0, 200));
  p.setPen(Pen(QColor(0, 0, 200)));
  // The zoom is in tenths: 15 turned 10, 20, 30, 40 into 15, 30, 45, 60, and 10 leaves this fill
  // at 40 to 60 by 10 to 20, so 50,15 lies inside it.
  ZoomedFillRect(p, 40, 10, 60, 20, 10);
  p.end();
  for (auto [x, y] : {std::pair{15, 30}, {45, 30}, {15, 60}, {45, 60}, {30, 30}, {15, 45}}) {
    EXPECT_EQ(At(img, x, y), QColor(Qt::black)) << x << "," << y;
  }
  // The frame's inside stays white, and nothing is painted at 46, one past its right edge.
  EXPECT_EQ(At(img, 30, 45), kWhite);
  EXPECT_EQ(At(img, 46, 45), kWhite);
  EXPECT_EQ(At(img, 50, 15), QColor(0, 0, 200));
}

// A log x axis of 4 decades from 10 over 400 pixels, 100 pixels a decade. The 160 pixels of height
// form 8 divisions of 20 pixels, each 20 value units, with 40 at the top.
ResponseGraphFrame TestFrame() {
  ResponseGraphFrame f;
  f.axes.left = 60;
  f.axes.top = 20;
  f.axes.right = 460;   // 4 decades of 100
  f.axes.bottom = 180;  // eighths of 20
  f.axes.log_x = true;
  f.axes.first_exponent = 1;
  f.axes.decades = 4;
  f.axes.top_value = 40.0;
  f.axes.per_division = 20.0;
  f.major_pen = Pen(kMajor);
  f.minor_colour = kMinor;
  f.label_colour = kLabel;
  f.label_font = LabelFont();
  f.frame_pen = Pen(Qt::black);
  f.first_curve_pen = Pen(kFirst);
  f.second_curve_pen = Pen(kSecond);
  f.strip_colour = kWhite;
  f.plot_colour = kPlot;
  return f;
}

TEST(GraphRender, ResponseGraphGridFrameAndLabels) {
  const ResponseGraphFrame f = TestFrame();
  QImage img = Blank();
  QPainter p(&img);
  DrawResponseGraph(p, f, true, false);
  DrawGraphFrame(p, f);
  DrawGraphPanel(p, f, false);
  DrawGraphScale(p, f, false);
  p.end();

  struct Pixel {
    const char* what;
    int x, y;
    QColor colour;
  };
  const Pixel pixels[] = {
      {"decade line 1", 160, 110, kMajor},
      {"decade line 3", 360, 110, kMajor},
      {"right end", 460, 110, kMajor},
      {"minor at 2", 90, 110, kMinor},   // 60 + round(log10 2 x 100)
      {"minor at 5", 130, 110, kMinor},  // 60 + round(69.9)
      {"minor at 9", 355, 110, kMinor},  // 60 + 200 + round(95.4)
      {"beside a minor", 91, 110, kPlot},
      {"division line 1", 75, 40, kMajor},
      {"division line 7", 75, 160, kMajor},
      {"between divisions", 75, 50, kPlot},
      {"frame left", 60, 50, Qt::black},
      {"frame right, one past", 461, 50, Qt::black},
      {"frame bottom", 300, 180, Qt::black},
      {"outside", 470, 50, kWhite},
  };
  for (const Pixel& px : pixels) {
    // The frame's right side lands at 461, one past axes.right, while its left side is on
    // axes.left itself.
    EXPECT_EQ(At(img, px.x, px.y), px.colour) << px.what;
  }

  // Frequency labels 10, 100, 1k, 10k, 100k centred under the decade lines
  // (p = 100 > 18: every decade), value labels right-aligned at left - 2.
  const char* freq[] = {"10", "100", "1k", "10k", "100k"};
  for (int d = 0; d <= 4; ++d) {
    // Decade d's label is centred at x = 60 + 100d, its top 3 pixels under the bottom axis at 180.
    ExpectLabel(img, freq[d], 60 + 100 * d, 183, GraphLabel::kCentreTop, kLabel);
  }
  const char* values[] = {"40", "0", "-40", "-80", "-120"};
  for (int i = 0; i < 5; ++i) {
    // One label every 40 pixels, falling by 40 value units each; each baseline is 4 pixels below
    // its line, except the lowest at 2.
    ExpectLabel(img, values[i], 58, 20 + 40 * i + (i == 4 ? 2 : 4), GraphLabel::kRightBaseline,
                kLabel);
  }
}

TEST(GraphRender, DesiredResponseGraphPlotsGainAndPhase) {
  ResponseGraphFrame f = TestFrame();
  // With the axis linear, DrawLogGrid sets its own scale: the checks after it expect a top of 80,
  // 20 per division and a label colour of 0, 0, 128, whatever was set here.
  f.axes.log_x = false;  // linear frequency axis, 400 plotted points
  f.axes.decades = GraphAxes::kLinearThreeLabels;
  f.axes.per_division = 1.0;
  // 35 dB at +0.5 rad everywhere.
  const std::complex<double> z = std::polar(std::pow(10.0, 35.0 / 20.0), 0.5);
  std::vector<double> re(12, z.real()), im(12, z.imag());
  ResponseCurve curve;
  curve.point_count = 12;
  curve.start = 100.0;
  curve.end = 1100.0;
  curve.re = re;
  curve.im = im;

  QImage img = Blank();
  QPainter p(&img);
  ASSERT_TRUE(DrawLogGrid(p, f, curve, 0, true));
  p.end();
  // f is changed by the call, so these fields hold what DrawLogGrid chose, not what the test set.
  EXPECT_EQ(f.axes.top_value, 80.0);
  EXPECT_EQ(f.axes.per_division, 20.0);
  EXPECT_EQ(f.label_colour, QColor(0, 0, 128));
  // Gain 35 dB under a top of 80 dB at 20 dB per 20 units: y = 20 + 45.
  EXPECT_EQ(At(img, 200, 65), kFirst);
  EXPECT_NE(At(img, 200, 64), kFirst);
  // Phase 28.6 degrees above the middle at 45 degrees per 20 units.
  const int phase_y = 20 + static_cast<int>(80.0 - 20.0 * (0.5 * 180.0 / M_PI) / 45.0 + 0.5);
  EXPECT_EQ(At(img, 200, phase_y), kSecond);
  ExpectLabel(img, "80", 58, 24, GraphLabel::kRightBaseline, QColor(0, 0, 128));
}

CoefGraphFrame TestCoefFrame() {
  CoefGraphFrame f;
  // The rect is 256 wide and 200 high, with 100 pixels above and below the middle line; scale 0.5
  // is the value at the top line.
  f.rect = {100, 30, 356, 230};  // middle line at 130
  f.auto_scale = false;
  f.scale = 0.5;
  f.frame_pen = Pen(Qt::black);
  f.tick_pen = Pen(QColor(90, 90, 90));
  f.text_colour = kLabel;
  f.font = LabelFont();
  f.stem_pen = Pen(QColor(0, 0, 220));
  f.clip_pen = Pen(QColor(220, 0, 0));
  f.strip_colour = kWhite;
  f.fill_colour = kPlot;
  return f;
}

TEST(GraphRender, CoefficientGraphStemsTicksAndLabels) {
  CoefGraphFrame f = TestCoefFrame();
  std::vector<double> re(8192, 0.0), im(8192, 0.0);
  re[50] = 1.0;   // twice the scale: clipped at the top line
  re[10] = -0.3;  // 0.6 of the scale, downwards
  FirWork work{100, re, im};

  QImage img = Blank();
  QPainter p(&img);
  ASSERT_TRUE(DrawFilterResponse(p, f, work, true, false));
  p.end();
  // The call sets the text colour to black, so the labels below are compared in black and not in
  // kLabel.
  EXPECT_EQ(f.text_colour, QColor(0, 0, 0));

  const QColor clip(220, 0, 0), stem(0, 0, 220), tick(90, 90, 90);
  struct Pixel {
    const char* what;
    int x, y;
    QColor colour;
  };
  // 100 taps centred in 256 slots start at slot 78: tap t at x = 101 + 78 + t.
  const Pixel pixels[] = {
      {"clipped stem at the top line", 229, 30, clip},
      {"clipped stem near the middle", 229, 129, clip},
      {"above the top line", 229, 29, kWhite},
      {"negative stem", 189, 150, stem},
      {"negative stem end", 189, 189, stem},  // 130 + round(0.5 + 0.6 x 99) - 1 + 1
      {"past the negative stem", 189, 190, kPlot},
      {"middle line", 150, 130, tick},
      {"plot fill", 150, 60, kPlot},
      {"centre line", 228, 100, tick},
      {"left tick", 99, 55, tick},
      {"left tick, end not painted", 97, 55, kWhite},
  };
  for (const Pixel& px : pixels) {
    EXPECT_EQ(At(img, px.x, px.y), px.colour) << px.what;
  }

  // The first tap label, "-128", and the lowest value label, "-0.5", share a
  // corner and are left out of the pixel comparison.
  const char* taps[] = {"-128", "-100", "-50", "0", "50", "100", "127"};
  const int xs[] = {100, 129, 179, 229, 279, 329, 356};
  for (int i = 1; i < 7; ++i) {
    // Tap labels are centred 4 pixels under the bottom edge at 230.
    ExpectLabel(img, taps[i], xs[i], 234, GraphLabel::kCentreTop, Qt::black);
  }
  const char* values[] = {"0.5", "0.25", "0", "-0.25"};
  for (int i = 0; i < 4; ++i) {
    // Value labels end at x 96, 4 left of the rect, one every 50 pixels from 0.5 at the top line
    // down to -0.25.
    ExpectLabel(img, values[i], 96, 30 + 50 * i + 4, GraphLabel::kRightBaseline, Qt::black);
  }
}

TEST(GraphRender, CoefficientGraphRefusesTapCountsBeyondItsBuffer) {
  CoefGraphFrame f = TestCoefFrame();
  std::vector<double> re(8192, 0.1), im(8192, 0.0);
  QImage img = Blank();
  const QImage before = img;
  QPainter p(&img);
  for (int taps : {4097, 8192, 0, -1}) {
    FirWork work{taps, re, im};
    // Every one of these counts returns false, from 4097 and 8192 above down to 0 and -1.
    EXPECT_FALSE(DrawFilterResponse(p, f, work, true, false)) << taps;
  }
  FirWork short_arrays{64, std::span<double>(re).first(10), im};
  // Arrays of only 10 entries under a count of 64 are refused as well.
  EXPECT_FALSE(DrawFilterResponse(p, f, short_arrays, true, false));
  p.end();
  // The whole image is compared with its earlier copy, so a refused call must paint nothing at
  // all, not even the frame.
  EXPECT_EQ(img, before);
}

}  // namespace
}  // namespace zb
