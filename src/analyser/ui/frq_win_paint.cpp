// The analyser's panel painters: the background and border, the graph frame
// with its grid and labels, the groups and single elements, the readouts,
// and the one control painter every element goes through.
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "analyser/frq_axis_labels.h"
#include "analyser/frq_control_shapes.h"
#include "analyser/ui/frq_win.h"
#include "common/graph_layout.h"
#include "common/ui/face_fonts.h"
#include "common/ui/response_graph.h"
#include "common/ui/zoomed_drawing.h"

namespace zb {

namespace fs = frq_shape;
namespace fc = frq_control;

namespace {

// Palette entries of the panel.
constexpr int kFace = 24;
// Each control's background is one of three entries, chosen by its style: kFace for a group,
// kButton for a button and kReadoutBox for anything else.
constexpr int kButton = 35;
constexpr int kReadoutBox = 42;
constexpr int kControlFace = 38;
// A raised control's face: kControlFace at rest and kControlPressed while held.
constexpr int kControlPressed = 23;
// The bevel's two colours swap while a control is held, so a held control looks sunken rather than
// raised.
constexpr int kBevelLight = 39, kBevelDark = 40;
// The edge lines of a control with no shape, such as a group box or readout, swapped the same way
// while held.
constexpr int kFlatLight = 36, kFlatDark = 37;
constexpr int kArrow = 41;
constexpr int kLabelText = 50, kLabelHeld = 49;
constexpr int kReadoutText = 54;
constexpr int kGroupTitle = 55, kGroupRow = 52;
constexpr int kFrequencyText = 56;
// The graph screen's fill and its major and minor grid colours.
constexpr int kScreen = 32, kMajorGrid = 33, kMinorGrid = 34;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Right and bottom edges are inclusive, so a control w by h covers w + 1 by h + 1 pixels: Box(10,
// 10, 20, 8) spans x 10 to 30 and y 10 to 18.
QRect Box(int x, int y, int w, int h) { return QRect(x, y, w + 1, h + 1); }

void FillOutlined(QPainter& p, const QRect& r, const QColor& c) { p.fillRect(r, c); }

// Turns an IntRect into a QRect from its left, top, Width() and Height().
QRect ClipOf(const IntRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

FrqLabelInk InkIn(const QFont& font) {
  // The font is captured by value, so the returned measurer stays valid after the caller's font
  // goes out of scope.
  return [font](const GraphLabel& label) { return GraphTextInk(font, label); };
}

// A column of labels written smaller where the widest would not stand
// inside its strip (a wide value, or the narrow margins beside the
// floating panels), as a caption is: below the legible size only where it
// would still not stand there. What does not stand even then is left out.
QFont ColumnFont(QFont font, const std::vector<GraphLabel>& labels, const IntRect& strip) {
  // A label fits only when its ink lies strictly inside the strip; ink touching either edge counts
  // as not fitting.
  auto fits = [&](const QFont& f) {
    for (const GraphLabel& label : labels) {
      const IntRect ink = GraphTextInk(f, label);
      if (ink.left <= strip.left || ink.right >= strip.right) return false;
    }
    return true;
  };
  // Steps down one pixel at a time until every label fits or the floor kSmallestFittedPixels is
  // reached; at the floor the font is returned even if labels still overrun, and the caller's clip
  // cuts them. A font sized in points reports a pixel size of -1 and comes back unchanged.
  while (font.pixelSize() > kSmallestFittedPixels && !fits(font)) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

}  // namespace

// --- The control painter.

void TFrqWin::DrawControl(QPainter& p, int state, int x, int y, int w, int h, int shape,
                          const QString& label, int style) {
  // x and y are layout coordinates, offset by the layout origin; w and h are used as pixels. The
  // scale decides between a chamfered bevel (1 and above) and flat one-pixel edges.
  const double s = Layout().Scale;
  const IntPoint o = Layout().Origin;
  // Bit 1 of state marks the control as held; bit 2 marks its caption as engraved.
  const bool pressed = (state & 1) != 0;
  const int left = o.x + x, top = o.y + y;
  const int style_entry = style == kFrqStyleGroup    ? kFace
                          : style == kFrqStyleButton ? kButton
                                                     : kReadoutBox;
  p.save();
  // Antialiasing is off so the bevel polygons and edge lines land on whole pixels.
  p.setRenderHint(QPainter::Antialiasing, false);
  FillOutlined(p, Box(left, top, w, h), Palette(style_entry));

  // The low four bits give the shape kind. With the kChannel flag set, the low two bits carry the
  // channel, and the kind is not used for drawing.
  const int kind = shape & 0xF;
  const bool channel_button = (shape & fs::kChannel) != 0;
  const int channel = shape & 3;
  // The channel button for the top trace gets its trace colour as the face and a white,
  // doubled-stroke number.
  const bool top_trace = channel_button && TopTrace(Settings()) == channel;
  const QRect inner(left, top, w + 1, h + 1);
  // Where a caption stands whole: inside the bevel, or the flat edge lines.
  const int edge = s >= 1 ? BevelInset(s) : 1;
  const QRect caption_box(left + edge, top + edge, w + 1 - 2 * edge, h + 1 - 2 * edge);
  // Only shaped controls and channel buttons get a raised face; kNone controls keep their
  // background and get edge lines only.
  if (kind != fs::kNone || channel_button) {
    QColor face = Palette(pressed ? kControlPressed : kControlFace);
    if (top_trace) face = TraceColour(channel, 1);
    if (s >= 1) {
      // A bevel with chamfered corners.
      const int c = BevelChamfer(s), in = BevelInset(s);
      const QColor light = Palette(pressed ? kBevelDark : kBevelLight);
      const QColor dark = Palette(pressed ? kBevelLight : kBevelDark);
      const int r = left + w, b = top + h;
      p.setPen(Qt::NoPen);
      p.setBrush(light);
      // The light piece runs from the top edge down to the left edge, and the dark piece from the
      // right edge to the bottom. The face filled after both covers their inner parts and leaves
      // only the outer bands, so this order must be kept.
      p.drawPolygon(QPolygon({QPoint(left + c, top), QPoint(r - c + 1, top),
                              QPoint(left, b - c + 1), QPoint(left, top + c)}));
      p.setBrush(dark);
      p.drawPolygon(QPolygon({QPoint(r + 1, top + c), QPoint(r + 1, b - c + 1),
                              QPoint(r - c + 1, b + 1), QPoint(left + c, b + 1)}));
      p.fillRect(QRect(left + in, top + in, w + 1 - 2 * in, h + 1 - 2 * in), face);
    } else {
      // Below scale 1 there is no room for a bevel: a full face with light and dark one-pixel
      // lines.
      p.fillRect(inner, face);
      p.setPen(Palette(pressed ? kBevelDark : kBevelLight));
      p.drawLine(left, top, left + w, top);
      p.drawLine(left, top, left, top + h);
      p.setPen(Palette(pressed ? kBevelLight : kBevelDark));
      p.drawLine(left, top + h, left + w, top + h);
      p.drawLine(left + w, top, left + w, top + h);
    }
  } else {
    // A shapeless control keeps the background filled above and gets only its four edge lines.
    p.setPen(Palette(pressed ? kFlatDark : kFlatLight));
    p.drawLine(left, top, left + w, top);
    p.drawLine(left, top, left, top + h);
    p.setPen(Palette(pressed ? kFlatLight : kFlatDark));
    p.drawLine(left, top + h, left + w, top + h);
    p.drawLine(left + w, top, left + w, top + h);
  }

  // Arrow content moves one pixel down and right while held, so the button looks pushed in.
  const int shift = pressed ? 1 : 0;
  // The arrow kinds must lie in the range kUp to kRight. ArrowShape gives line lists; filled
  // arrows are drawn as polygons with a brush, open ones as polylines.
  if (!channel_button && kind >= fs::kUp && kind <= fs::kRight) {
    const FrqArrow arrow = ArrowShape(shape, left + shift, top + shift, w, h, s);
    for (const auto& line : arrow.Lines) {
      QPolygon poly;
      for (IntPoint pt : line) poly << QPoint(pt.x, pt.y);
      p.setPen(Palette(kArrow));
      if (arrow.Filled) {
        p.setBrush(Palette(kArrow));
        p.drawPolygon(poly);
      } else {
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(poly);
      }
    }
  } else if (channel_button || kind == fs::kLabel) {
    // Channel buttons show the channel counted from one: channel 0 shows "1".
    const QString text = channel_button ? QString::number(channel + 1) : label;
    const int offset = pressed ? 2 : 1;
    // The baseline is taken from the bottom edge. The raised flag is honoured only for label
    // controls, never for channel buttons.
    const int baseline =
        LabelBaseline(top + h, s, pressed, !channel_button && (shape & fs::kRaised) != 0);
    const int cx = left + w / 2 + offset;
    // The caption stands inside the bevel, written smaller where it would
    // not fit and moved off the edges; an engraved one keeps room for its
    // shadow, a channel number for the second stroke of its bold look.
    const int engraved = (state & 2) ? 1 : 0;
    const int bold = channel_button ? 1 : 0;
    // The caption box gives up room for the extra strokes. Every channel button loses one pixel on
    // the right for the bold stroke, even when not the top trace. An engraved caption loses one
    // pixel on the right and one at the bottom for its shadow.
    const PlacedCaption placed = PlaceCaption(
        font1_, text, caption_box.adjusted(0, 0, -engraved - bold, -engraved), cx, baseline);
    p.setFont(placed.font);
    // The clip is intersected with any clip already set, so a control never paints outside the
    // area its caller allowed.
    p.setClipRect(Box(left, top, w, h), Qt::IntersectClip);
    // A held label switches to the held colour unless the shape carries kKeepColour.
    QColor colour = Palette(pressed && !(shape & fs::kKeepColour) ? kLabelHeld : kLabelText);
    if (channel_button) colour = top_trace ? QColor(Qt::white) : TraceColour(channel, 1);
    // Engraved: a light grey copy one pixel down and right, then the text itself in mid grey,
    // overriding the colour chosen above.
    if (engraved) {
      p.setPen(QColor(192, 192, 192));
      p.drawText(placed.at + QPoint(1, 1), text);
      colour = QColor(128, 128, 128);
    }
    p.setPen(colour);
    p.drawText(placed.at, text);
    // The second stroke one pixel to the right gives the top trace's number its bold look.
    if (top_trace) p.drawText(placed.at + QPoint(1, 0), text);  // bold look
  } else if (kind == fs::kMarkerMode) {
    const QColor colour = Palette(pressed ? kLabelHeld : kLabelText);
    const int cx = left + w / 2;
    const int bottom = top + h;
    // Marker mode 2 shows an open triangle; every other mode shows its number plus one. At s = 1.5
    // with the panels closed: a = 3, yb = bottom - 1 - 3, and the triangle is 6 pixels tall.
    if (Settings().MarkerMode == 2) {
      const int a = static_cast<int>(2 * s);
      const int yb = bottom - static_cast<int>(2 * s - 2) - (PanelsOpen() ? 2 : 3);
      p.setPen(colour);
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(QPolygon(
          {QPoint(cx - a, yb), QPoint(cx + a, yb), QPoint(cx + a, yb - static_cast<int>(4 * s))}));
    } else {
      // The digit's height is 7s + 4 pixels, 11 at s = 1, and 9 with the panels open (0.9 * 11
      // truncated). The max keeps it at least 1.
      int height = static_cast<int>(7 * s + 4);
      if (PanelsOpen()) height = static_cast<int>(0.9 * height);
      const QString text = QString::number(Settings().MarkerMode + 1);
      const PlacedCaption placed =
          PlaceCaption(FaceFont(QStringLiteral("Microsoft Sans Serif"), std::max(1, height)), text,
                       caption_box, cx + 1, bottom - static_cast<int>(2 * s - 2) - 1);
      p.setFont(placed.font);
      p.setPen(colour);
      p.setClipRect(Box(left, top, w, h), Qt::IntersectClip);
      p.drawText(placed.at, text);
    }
  }
  p.restore();
}

void TFrqWin::DrawValueBox(QPainter& p, int x, int y, int w, int h, const FrqValueBox& box) {
  // The frame is drawn as held with flat edges, so a readout looks sunken: dark on top and left,
  // light on bottom and right.
  DrawControl(p, 1, x, y, w, h, fs::kNone, {}, kFrqStyleReadout);
  const double s = Layout().Scale;
  const IntPoint o = Layout().Origin;
  p.save();
  // The interior, inset one pixel, is refilled so only the edge lines of the frame remain around
  // the text.
  p.fillRect(QRect(o.x + x + 1, o.y + y + 1, w - 1, h - 1), Palette(kReadoutBox));
  const QString text = QString::fromStdString(ValueBoxText(box, s));
  const PlacedCaption placed =
      PlaceCaption(font1_, text, QRect(o.x + x + 1, o.y + y + 1, w - 1, h - 1), o.x + x + 1 + w / 2,
                   o.y + y + h - 1 - static_cast<int>(2 * s - 2));
  p.setFont(placed.font);
  p.setPen(Palette(kReadoutText));
  p.setClipRect(Box(o.x + x, o.y + y, w, h), Qt::IntersectClip);
  p.drawText(placed.at, text);
  p.restore();
}

// --- The panel.

void TFrqWin::DrawPanel(QPainter& p, int parts) {
  // Nothing is drawn while the window is minimized or before a layout has given the graph a width.
  if (isMinimized() || Layout().GraphWidth == 0) return;
  const FrqLayout& l = Layout();
  const bool panel_mode = Settings().PanelMode != 0;
  const bool all = parts == -1;
  if (all || parts == 1) {
    // In panel mode the background spans the left margin, the graph and the sweep group's x;
    // otherwise it spans the whole layout width.
    const int w = panel_mode ? l.LeftMargin + l.GraphWidth + l.SweepGroup.x : l.LayoutWidth;
    const int h = l.LayoutHeight + (operate_ ? 0 : 1);
    // The background covers the inner area, both outer borders on every side and two pixels more.
    p.fillRect(QRect(l.InnerX - l.OuterBorder1 - l.OuterBorder2,
                     l.InnerY - l.OuterBorder1 - l.OuterBorder2,
                     w + 2 * (l.OuterBorder1 + l.OuterBorder2) + 2,
                     h + 2 * (l.OuterBorder1 + l.OuterBorder2) + 2),
               Palette(kFace));
    if (!panel_mode) DrawPanelBorder(p);
  }
  // parts is compared for equality, not as bits. With -1, the groups, single elements and marker
  // group are drawn only while no operate panel is open. The sweep group, scale group and
  // make-file element are never drawn in panel mode.
  if ((parts == 4 || (all && !operate_)) && !panel_mode) {
    DrawSweepGroup(p);
    DrawScaleGroup(p);
    DrawElement(p, FrqElement::kMakeFile, l.MakeFile);
  }
  if (all || parts == 2) {
    DrawGraphFrameInto(p);
    DrawFrequencyLabels(p);
    DrawLevelLabels(p);
    // Phase labels are left out in the real and imaginary display.
    if (!Settings().RealImagDisplay) DrawPhaseLabels(p);
  }
  if (parts == 4 || (all && !operate_)) DrawSingleElements(p);
  if (parts == 8 || (all && !operate_)) DrawMarkerGroup(p);
}

void TFrqWin::DrawPanelBorder(QPainter& p) {
  const FrqLayout& l = Layout();
  const double s = Layout().Scale;
  // b1 is the bevel (one scale wide with the operate panel open, two otherwise), b2 the ring and
  // b3 the shadow. At s = 1.5: b1 is 2 open or 3 closed, b2 is 3, b3 is 2.
  const int b1 = Round(operate_ ? s : 2 * s), b2 = Round(2 * s), b3 = Round(s);
  const QRect inner(l.InnerX, l.InnerY, l.LayoutWidth, l.LayoutHeight);
  // Bevel: light top and left, darker bottom and right; a ring; a shadow.
  const QRect bevel = inner.adjusted(-b1, -b1, b1, b1);
  p.fillRect(QRect(bevel.left(), bevel.top(), bevel.width(), b1), Palette(30));
  p.fillRect(QRect(bevel.left(), bevel.top(), b1, bevel.height()), Palette(30));
  p.fillRect(QRect(bevel.left(), bevel.bottom() - b1 + 1, bevel.width(), b1), Palette(28));
  // The right band starts below the top band, so the light top band keeps the top-right corner.
  p.fillRect(QRect(bevel.right() - b1 + 1, bevel.top() + b1, b1, bevel.height() - b1), Palette(29));
  p.setPen(Qt::black);
  // A black line from the bevel's corner to the inner corner at the top left.
  p.drawLine(bevel.topLeft(), inner.topLeft());
  const QRect ring = bevel.adjusted(-b2, -b2, b2, b2);
  p.fillRect(QRect(ring.left(), ring.top(), ring.width(), b2), Palette(25));
  p.fillRect(QRect(ring.left(), ring.top(), b2, ring.height()), Palette(25));
  p.fillRect(QRect(ring.left(), ring.bottom() - b2 + 1, ring.width(), b2), Palette(25));
  p.fillRect(QRect(ring.right() - b2 + 1, ring.top(), b2, ring.height()), Palette(25));
  // The shadow is shifted b3 along the ring's bottom and right edges, past the ring.
  p.fillRect(QRect(ring.left() + b3, ring.bottom() + 1, ring.width(), b3), Palette(31));
  p.fillRect(QRect(ring.right() + 1, ring.top() + b3, b3, ring.height()), Palette(31));
}

void TFrqWin::DrawGraphFrameInto(QPainter& p) {
  const FrqLayout& l = Layout();
  const FrqSettings& s = Settings();
  const int x0 = l.GraphLeft, y0 = l.GraphTop, w = l.GraphWidth, h = l.GraphHeight;
  p.save();
  // The screen fill reaches one pixel past the graph and covers the black frame drawn next.
  p.fillRect(QRect(x0 - 1, y0 - 1, w + 4, h + 3), Palette(kScreen));
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(x0 - 1, y0 - 1, w + 3, h + 2));
  ResponseGraphFrame f;
  f.axes = FrqGraphAxes(l, s);
  f.major_pen = QPen(Palette(kMajorGrid), 1);
  f.minor_colour = Palette(kMinorGrid);
  f.label_colour = TraceColour(0, 2);
  // The last flag is true only when the phase is shown and curve 2 is shown.
  DrawResponseGraph(p, f, false, !s.RealImagDisplay && s.Curve2Shown);
  p.restore();
  analyser_->GraphFrameDrawn();
  // painter_ points at p while the markers are cleared, so any MarkerLine or CurveSegment calls
  // made meanwhile draw into this painter. The previous painter is put back afterwards, for a step
  // already drawing into the image.
  QPainter* previous = painter_;
  painter_ = &p;
  analyser_->Plot().MarkersCleared(Settings(), analyser_->GraphPlace(), *this);
  painter_ = previous;
}

// The axis labels are the shared response graph's (values in SI text of 4
// digits with trailing zeros dropped), in the small panel font, each row
// clipped to its strip and kept clear of the elements beside it.
void TFrqWin::DrawFrequencyLabels(QPainter& p) {
  const FrqLayout& l = Layout();
  ResponseGraphFrame f;
  f.label_font = font2_;
  f.label_colour = Palette(kFrequencyText);
  p.save();
  // Frequency labels keep font2_ at full size and are only clipped; the level and phase columns
  // are shrunk with ColumnFont first.
  p.setClipRect(ClipOf(FrqLabelStripsOf(l, Settings().PanelMode).Frequency), Qt::IntersectClip);
  DrawGraphLabels(p, f, FrqFrequencyLabels(l, Settings(), InkIn(f.label_font)));
  p.restore();
}

void TFrqWin::DrawLevelLabels(QPainter& p) {
  const FrqLayout& l = Layout();
  const IntRect strip = FrqLabelStripsOf(l, Settings().PanelMode).Level;
  ResponseGraphFrame f;
  f.label_font = ColumnFont(font2_, ScaleLabels(FrqGraphAxes(l, Settings())), strip);
  // Level labels take channel 0's first trace colour, phase labels its second.
  f.label_colour = TraceColour(0, 1);
  p.save();
  p.setClipRect(ClipOf(strip), Qt::IntersectClip);
  DrawGraphLabels(p, f, FrqLevelLabels(l, Settings(), InkIn(f.label_font)));
  p.restore();
}

void TFrqWin::DrawPhaseLabels(QPainter& p) {
  const FrqLayout& l = Layout();
  const IntRect strip = FrqLabelStripsOf(l, Settings().PanelMode).Phase;
  ResponseGraphFrame f;
  f.label_font = ColumnFont(font2_, PhaseLabels(FrqGraphAxes(l, Settings())), strip);
  f.label_colour = TraceColour(0, 2);
  p.save();
  p.setClipRect(ClipOf(strip), Qt::IntersectClip);
  DrawGraphLabels(p, f, FrqPhaseLabels(l, Settings(), InkIn(f.label_font)));
  p.restore();
}

// --- Elements and groups.

void TFrqWin::DrawElement(QPainter& p, FrqElement element, const FrqRect& r) {
  if (isMinimized()) return;
  // Held state, shape and caption come from ElementLook, worked out from the settings and the
  // window's element state; every element is drawn in the group style.
  const FrqElementLook look = ElementLook(element, Settings(), ElementState());
  DrawControl(p, look.Pressed ? 1 : 0, r.x, r.y, r.w, r.h, look.Shape,
              QString::fromStdString(look.Label), kFrqStyleGroup);
}

void TFrqWin::DrawSingleElements(QPainter& p) {
  const FrqLayout& l = Layout();
  DrawElement(p, FrqElement::kModeToggle, l.ModeToggle);
  DrawElement(p, FrqElement::kMagScaleCycle, l.MagScaleCycle);
  DrawElement(p, FrqElement::kDisplayToggle, l.DisplayToggle);
  DrawElement(p, FrqElement::kFreqAxisToggle, l.FreqAxisToggle);
  DrawElement(p, FrqElement::kCurve1Toggle, l.Curve1Toggle);
  DrawElement(p, FrqElement::kCurve2Toggle, l.Curve2Toggle);
  DrawElement(p, FrqElement::kPanelToggle, l.PanelToggle);
}

void TFrqWin::DrawPanelCaption(QPainter& p, QPoint right_end, const QString& text) {
  p.save();
  p.setFont(font1_);
  p.setPen(Qt::black);
  // Right-aligned by moving left by the text's advance width; right_end.y is the baseline.
  p.drawText(right_end - QPoint(p.fontMetrics().horizontalAdvance(text), 0), text);
  p.restore();
}

PlacedCaption TFrqWin::PlaceGroupLabel(const QFont& font, const FrqRect& g, int baseline,
                                       const QString& text, int bottom) const {
  const IntPoint o = Layout().Origin;
  // The label's box is the group's box inset by one pixel.
  QRect box = Box(o.x + g.x, o.y + g.y, g.w, g.h).adjusted(1, 1, -1, -1);
  // A bottom at or above the box's top, such as the default 0, leaves the box whole; otherwise the
  // label must end above that pixel row.
  if (bottom > box.top()) box.setBottom(std::min(box.bottom(), bottom - 1));
  // Centred one pixel right of the group's middle; the design-unit baseline is turned into pixels
  // at the layout's scale.
  return PlaceCaption(font, text, box, o.x + g.x + g.w / 2 + 1,
                      o.y + g.y + FrqPx(baseline, Layout().Scale));
}

void TFrqWin::DrawGroupLabel(QPainter& p, const FrqRect& g, const PlacedCaption& placed,
                             const QString& text, int entry) {
  const IntPoint o = Layout().Origin;
  p.save();
  p.setFont(placed.font);
  p.setPen(Palette(entry));
  p.setClipRect(Box(o.x + g.x, o.y + g.y, g.w, g.h), Qt::IntersectClip);
  p.drawText(placed.at, text);
  p.restore();
}

PlacedCaption TFrqWin::PlaceGroupTitle(const FrqRect& g, const FrqGroupLabels& labels,
                                       const QFont& font) const {
  // The title stands above the first row's ink: at the face's size a tail
  // hanging below its baseline (the "Q" of "FREQ") would reach into it.
  const QString row1 = QString::fromStdString(labels.Row1);
  // The first row is placed at baseline 18 in font1_, and the top of its tight ink, floored,
  // becomes the lowest row the title (baseline 9) may reach.
  const PlacedCaption below = PlaceGroupLabel(font1_, g, 18, row1);
  const QRectF ink = QFontMetricsF(below.font).tightBoundingRect(row1).translated(below.at);
  return PlaceGroupLabel(font, g, 9, QString::fromStdString(labels.Title),
                         static_cast<int>(std::floor(ink.top())));
}

void TFrqWin::DrawGroupLabels(QPainter& p, const FrqRect& g, const FrqGroupLabels& labels,
                              int row2_baseline) {
  // Both titles in one size: the one the sweep group's title fits in.
  const QFont title_font =
      PlaceGroupTitle(Layout().SweepGroup, SweepGroupLabels(Settings()), font1_).font;
  const QString row1 = QString::fromStdString(labels.Row1);
  const QString row2 = QString::fromStdString(labels.Row2);
  const QString title = QString::fromStdString(labels.Title);
  DrawGroupLabel(p, g, PlaceGroupTitle(g, labels, title_font), title, kGroupTitle);
  DrawGroupLabel(p, g, PlaceGroupLabel(font1_, g, 18, row1), row1, kGroupRow);
  DrawGroupLabel(p, g, PlaceGroupLabel(font1_, g, row2_baseline, row2), row2, kGroupRow);
}

void TFrqWin::DrawSweepGroup(QPainter& p) {
  const FrqLayout& l = Layout();
  const FrqRect g = l.SweepGroup;
  const bool log = Settings().LogSweep;
  DrawControl(p, 0, g.x, g.y, g.w, g.h, fs::kNone, {}, kFrqStyleGroup);
  // The second row's baseline is 37 design units in the sweep group and 48 in the scale group.
  DrawGroupLabels(p, g, SweepGroupLabels(Settings()), 37);
  struct Button {
    int code, shape;
  };
  const Button log_buttons[] = {{fc::kStartDown, fs::kLeft},
                                {fc::kStartUp, fs::kRight},
                                {fc::kStopDown, fs::kLeft},
                                {fc::kStopUp, fs::kRight}};
  // The linear sweep has six buttons for the centre (coarse and fine) and the stop; the log sweep
  // has four for the start and stop. ControlRect places each by the sweep kind.
  const Button linear_buttons[] = {{fc::kCenterCoarseDown, 0x182}, {fc::kCenterFineDown, 0x82},
                                   {fc::kCenterFineUp, 0x84},      {fc::kCenterCoarseUp, 0x184},
                                   {fc::kStopDown, 0x82},          {fc::kStopUp, 0x84}};
  auto draw = [&](const Button& b) {
    const FrqRect r = l.ControlRect(b.code, log);
    // The button whose code the input holds is drawn as held.
    DrawControl(p, input_.Held() == b.code ? 1 : 0, r.x, r.y, r.w, r.h, b.shape, {},
                kFrqStyleButton);
  };
  if (log) {
    for (const Button& b : log_buttons) draw(b);
  } else {
    for (const Button& b : linear_buttons) draw(b);
  }
}

void TFrqWin::DrawScaleGroup(QPainter& p) {
  const FrqLayout& l = Layout();
  const FrqSettings& s = Settings();
  const FrqRect g = l.ScaleGroup;
  DrawControl(p, 0, g.x, g.y, g.w, g.h, fs::kNone, {}, kFrqStyleGroup);
  DrawGroupLabels(p, g, ScaleGroupLabels(s), 48);
  FrqValueBox box;
  box.Style31 = true;
  // Scale 0 shows dB per division with its unit, scale 1 the linear step per division, and any
  // other scale the decades, with no unit for either.
  box.Value = s.MagnitudeScale == 0   ? s.DbPerDivision
              : s.MagnitudeScale == 1 ? s.LinearPerDivision
                                      : s.LogDecades;
  box.Unit = s.MagnitudeScale == 0 ? "dB" : "";
  // The readout's place at the layout scale, moved into the group.
  const FrqRect r = ScaleReadoutRect(l.Scale).Offset(g.x, g.y);
  DrawValueBox(p, r.x, r.y, r.w, r.h, box);
  const std::pair<int, int> buttons[] = {{fc::kRangeUp, fs::kUp},
                                         {fc::kRangeDown, fs::kDown},
                                         {fc::kPosDown, fs::kUp},
                                         {fc::kPosUp, fs::kDown}};
  for (auto [code, shape] : buttons) {
    const FrqRect b = l.ControlRect(code, true);
    DrawControl(p, input_.Held() == code ? 1 : 0, b.x, b.y, b.w, b.h, shape, {}, kFrqStyleButton);
  }
}

void TFrqWin::DrawMarkerGroup(QPainter& p) {
  const FrqLayout& l = Layout();
  const FrqRect g = l.MarkerGroup;
  DrawControl(p, 0, g.x, g.y, g.w, g.h, fs::kNone, {}, kFrqStyleGroup);
  const int held = input_.Held();
  auto button = [&](int code, int shape) {
    const FrqRect r = l.ControlRect(code, true);
    DrawControl(p, held == code ? 1 : 0, r.x, r.y, r.w, r.h, shape, {}, kFrqStyleButton);
  };
  button(fc::kMarkerLeft, fs::kLeft);
  button(fc::kMarkerModeCycle, fs::kMarkerMode);
  button(fc::kMarkerRight, fs::kRight);
  // The second trace-select button and the second row of readouts appear only while the floating
  // panels are open.
  const int rows = PanelsOpen() ? 2 : 1;
  for (int row = 0; row < rows; ++row) {
    const int code = row == 0 ? fc::kTraceSelectRow0 : fc::kTraceSelectRow1;
    const FrqRect r = l.ControlRect(code, true);
    // The channel is masked to 0 to 3 so it fits the channel-button bits.
    const int channel = Settings().ReadoutChannels[static_cast<std::size_t>(row)] & 3;
    DrawControl(p, held == code ? 1 : 0, r.x, r.y, r.w, r.h, fs::kChannel | channel, {},
                kFrqStyleButton);
  }
  DrawReadouts(p);
}

void TFrqWin::DrawReadouts(QPainter& p) {
  const FrqLayout& l = Layout();
  const FrqRect g = l.MarkerGroup;
  // The readouts are worked out afresh from the settings and the plot on every draw; each extra
  // row sits RowStep lower.
  const FrqReadouts r = ComputeReadouts(Settings(), analyser_->Plot());
  const FrqRect f = l.FrequencyReadout.Offset(g.x, g.y);
  DrawValueBox(p, f.x, f.y, f.w, f.h, r.Frequency);
  const int rows = PanelsOpen() ? 2 : 1;
  for (int row = 0; row < rows; ++row) {
    const int dy = row * l.RowStep;
    const FrqRect m = l.MagnitudeReadout.Offset(g.x, g.y + dy);
    DrawValueBox(p, m.x, m.y, m.w, m.h, r.Magnitude[static_cast<std::size_t>(row)]);
    const FrqRect ph = l.PhaseReadout.Offset(g.x, g.y + dy);
    DrawValueBox(p, ph.x, ph.y, ph.w, ph.h, r.Phase[static_cast<std::size_t>(row)]);
  }
}

}  // namespace zb
