// The oscilloscope face's painters: every control, area and mark of the
// face drawn into a painter at the face's origin, from the face's layout,
// state and colours. The same painters draw the window's backing image, the
// floating panels and a print.
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <cmath>

#include "common/si_value.h"
#include "common/standard_messages.h"
#include "common/ui/face_fonts.h"
#include "scope/face_paint_rules.h"
#include "scope/ui/trn_panels.h"
#include "scope/ui/trn_win.h"

namespace zb {

namespace {

// Colour sets of DrawControl.
constexpr int kFaceColours = 0;
constexpr int kSubPanelColours = 1;
constexpr int kReadoutColours = 2;
constexpr int kWhite = 3;
// How far a dB label may move down off its line to stand clear of a zero
// marker before it is left out.
constexpr int kDbLabelNudge = 2;
// Control types.
constexpr int kPlain = 0;
constexpr int kArrowUp = 1, kArrowLeft = 2, kArrowDown = 3, kArrowRight = 4;
constexpr int kCaption = 5;
constexpr int kTypeFreeze = 9, kTypeNew = 10;
constexpr int kTypeFft = 14, kTypeChannel = 15, kTypeSp = 19, kTypeMax = 20, kTypeMin = 21;
constexpr int kTypeCursorSelect = 130;
// DrawControl flags.
constexpr int kPressed = 1;
constexpr int kEngraved = 2;
// Readout number styles.
constexpr std::int32_t kStyleValue = 34;
constexpr std::int32_t kStyleCount = 31;

const QString kArial = QStringLiteral("Arial");

QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// FaceRect widths and heights count the last pixel, so the QRect is one wider and taller: {10, 5,
// 20, 8} covers x 10..30 and y 5..13, which puts its right() at x + w as QRect reckons it.
QRect Rect(const FaceRect& r) { return QRect(r.x, r.y, r.w + 1, r.h + 1); }

// What lies inside a frame `b` pixels wide around `r`: where a caption
// stands whole.
QRect Inside(const FaceRect& r, int b) {
  // Takes `b` pixels off each side of the inclusive rectangle: {0, 0, 20, 10} with b = 1 gives
  // QRect(1, 1, 19, 9), spanning x 1..19 and y 1..9.
  return QRect(r.x + b, r.y + b, r.w + 1 - 2 * b, r.h + 1 - 2 * b);
}

QPolygon Polygon(std::initializer_list<QPoint> points) { return QPolygon(QList<QPoint>(points)); }

}  // namespace

// --- Painting the window.

TTrnWin::FacePaint::FacePaint(TTrnWin& window) : window_(window) {
  // A FacePaint opened while another is live borrows that painter and owns nothing, so nested
  // draws share one QPainter on the image and only the outermost one cleans up.
  if (window.active_face_painter_) {
    painter_ = window.active_face_painter_;
    return;
  }
  // Before the first render there is no image to paint on, and painter_ is left unset.
  if (window.face_image_.isNull()) return;
  // own_ holds the QPainter opened on the backing image; painter_ points into it for the rest of
  // this scope.
  own_.emplace(&window.face_image_);
  painter_ = &*own_;
  // The image was drawn at face_zoom_. If the state's zoom has since moved on, the face is set
  // back to face_zoom_ for the length of this paint so that the layout matches the pixels already
  // in the image. The previous zoom is kept for the destructor.
  if (window.State().Zoom != window.face_zoom_) {
    restore_zoom_ = window.face_.SetZoom(window.face_zoom_, false, true);
    restore_ = true;
  }
  // In own-panel mode the image holds only part of the face, so the painter is shifted by that
  // part's offset and face coordinates still land on the right pixels.
  if (window.own_panel_mode_) {
    const IntPoint o = PanelModeOffset(window.Layout());
    painter_->translate(-o.x, -o.y);
  }
  // Registered here so that any FacePaint made inside this one reuses the painter rather than
  // opening a second painter on the same image.
  window.active_face_painter_ = painter_;
}

TTrnWin::FacePaint::~FacePaint() {
  // A borrowing FacePaint leaves the painter, the zoom and the window alone.
  if (!own_) return;
  window_.active_face_painter_ = nullptr;
  // The painter ends here, before the zoom is restored and before update() asks for the image to
  // be shown.
  own_.reset();
  if (restore_) window_.face_.SetZoom(restore_zoom_, false, true);
  // Schedules a paintEvent, which copies the changed image onto the widget.
  window_.update();
}

void TTrnWin::RenderFace() {
  // The image is sized in device pixels and tagged with the ratio so it is drawn one to one on
  // high-DPI screens: an 800x600 widget at ratio 1.5 gets a 1200x900 image.
  const qreal ratio = devicePixelRatioF();
  face_image_ = QImage(size() * ratio, QImage::Format_RGB32);
  face_image_.setDevicePixelRatio(ratio);
  face_image_.fill(colors_.face);
  // Cleared before any drawing, so that area redraws called while the face is being built take the
  // direct path instead of only scheduling another update.
  face_dirty_ = false;
  ScopeState& s = State();
  // While startup is still in progress the face stays a plain fill in the face colour.
  if (StartupStatus > 0) return;
  FacePaint paint(*this);
  if (!paint) return;
  QPainter& p = *paint;
  // -1 asks DrawPanel for every part of the face.
  DrawPanel(p, -1);
  if (!s.DisplayHeld) DrawSourceProgress(p, s.RedrawSourceProgress ? 0 : 1);
  // The request to redraw the source progress is consumed by this render.
  s.RedrawSourceProgress = 0;
}

void TTrnWin::paintEvent(QPaintEvent* /*event*/) {
  // While printing the widget is not painted at all.
  if (State().Printing) return;
  // The image is rebuilt when it was marked dirty or when its size no longer matches the widget,
  // for instance after a resize or a move to a screen with another pixel ratio.
  if (face_dirty_ || face_image_.size() != size() * devicePixelRatioF()) RenderFace();
  QPainter p(this);
  p.drawImage(0, 0, face_image_);
}

// Areas that sit on an open floating panel are redrawn by that panel. All others are drawn
// straight into the face image.
void TTrnWin::Redraw(ScopeArea area, int argument) {
  if (area == ScopeArea::kWholeFace) {
    // A whole-face redraw only marks the image stale; the next paintEvent rebuilds it through
    // RenderFace.
    face_dirty_ = true;
    update();
    for (OperateWin* panel :
         {static_cast<OperateWin*>(operate_), static_cast<OperateWin*>(check_)}) {
      // The panels draw with the same painters as the face, so they are invalidated along with it.
      if (panel) panel->InvalidatePanel();
    }
    return;
  }
  if (Panels().operate_panel && OnOperatePanelArea(area)) {
    Panels().operate_panel->InvalidatePanel();
    return;
  }
  if (Panels().check_panel && OnCheckPanelArea(area)) {
    Panels().check_panel->InvalidatePanel();
    return;
  }
  RedrawOnFace(area, argument);
}

void TTrnWin::RedrawOnFace(ScopeArea area, int argument) {
  // When the image will be rebuilt anyway, is missing, or the window is minimized, drawing one
  // area is wasted work, and a scheduled paint is enough.
  if (face_dirty_ || face_image_.isNull() || State().Minimized) {
    update();
    return;
  }
  FacePaint paint(*this);
  // The FacePaint destructor calls update(), so the newly drawn area reaches the screen.
  if (paint) DrawArea(*paint, area, argument);
}

// Draws one area into any painter. In FFT mode the trigger-mode slot holds the FrqMax controls and
// the trigger-setup slot holds the FFT window button, so those two cases switch on the mode.
void TTrnWin::DrawArea(QPainter& p, ScopeArea area, int argument) {
  const ScopeState& s = State();
  switch (area) {
    case ScopeArea::kWholeFace:
      DrawPanel(p, -1);
      break;
    case ScopeArea::kScreenClear:
      DrawGraticule(p);
      if (s.FftMode) {
        DrawSpectrumGraticule(p);
        // The labels' column reaches up to the flags beside the time
        // screen: the margin is drawn again whole.
        RedrawZeroMarkers(p);
      }
      break;
    case ScopeArea::kTraces:
      DrawTraces(p, 0);
      break;
    case ScopeArea::kZeroMarkers:
      RedrawZeroMarkers(p);
      break;
    case ScopeArea::kTimeBaseArea:
      DrawTimeBaseArea(p);
      break;
    case ScopeArea::kTimeBaseReadout:
      DrawTimeBaseReadout(p);
      break;
    case ScopeArea::kTriggerModeButtons:
      if (s.FftMode) {
        DrawFrqMaxArea(p);
      } else {
        DrawTriggerModeButtons(p);
      }
      break;
    case ScopeArea::kTriggerSetupArea:
      if (s.FftMode) {
        DrawFftWindowButton(p);
      } else {
        DrawTriggerSetupArea(p);
      }
      break;
    case ScopeArea::kFreezeButton:
      DrawFreezeButton(p);
      break;
    case ScopeArea::kNewButton:
      DrawNewButton(p);
      break;
    case ScopeArea::kPanelsButton:
      DrawPanelsButton(p);
      break;
    case ScopeArea::kLastChannelButton:
      DrawLastChannelButton(p);
      break;
    case ScopeArea::kExportButton:
      DrawExportButton(p);
      break;
    case ScopeArea::kChannelPanel:
      // A channel panel exists only for the two channels assigned to the panel slots; a request
      // for any other channel draws nothing.
      if (argument == s.PanelSlotChannel[0] || argument == s.PanelSlotChannel[1]) {
        DrawChannelPanel(p, argument);
      }
      break;
    case ScopeArea::kScaleReadout:
      DrawScaleReadout(p, argument);
      break;
    case ScopeArea::kMeasureArea:
    case ScopeArea::kMeasureReadouts:
      DrawMeasureArea(p);
      break;
    case ScopeArea::kSoundSetButton:
      DrawSoundSetButton(p);
      break;
    case ScopeArea::kSoundWriteButton:
      DrawSoundWriteButton(p);
      break;
    case ScopeArea::kProgressBars:
      // -2 leaves the stored sound progress unchanged and only draws it again over the frames just
      // repainted.
      DrawProgressBars(p);
      DrawProgressBar(p, -2);
      break;
    case ScopeArea::kFftButtons:
      DrawFftButtons(p);
      break;
    case ScopeArea::kFrqMaxArea:
      if (s.FftMode) DrawFrqMaxArea(p);
      break;
    case ScopeArea::kFftWindowButton:
      if (s.FftMode) DrawFftWindowButton(p);
      break;
    case ScopeArea::kSpectra:
      if (s.FftMode) {
        // The spectrum graticule fill wipes the old spectra, and the zero markers are drawn again
        // over the labels beside it.
        DrawSpectrumGraticule(p);
        RedrawZeroMarkers(p);  // new labels, the flags beside them kept
        RefreshSpectra();
      }
      break;
  }
}

// Areas drawn by the operate panel while it is open. Redraw sends these to the panel and not to
// the face.
bool TTrnWin::OnOperatePanelArea(ScopeArea area) {
  switch (area) {
    case ScopeArea::kTimeBaseArea:
    case ScopeArea::kTimeBaseReadout:
    case ScopeArea::kTriggerModeButtons:
    case ScopeArea::kTriggerSetupArea:
    case ScopeArea::kFreezeButton:
    case ScopeArea::kNewButton:
    case ScopeArea::kPanelsButton:
    case ScopeArea::kLastChannelButton:
    case ScopeArea::kExportButton:
    case ScopeArea::kChannelPanel:
    case ScopeArea::kScaleReadout:
    case ScopeArea::kFftButtons:
    case ScopeArea::kFrqMaxArea:
    case ScopeArea::kFftWindowButton:
      return true;
    default:
      return false;
  }
}

// Areas drawn by the check panel while it is open: the measurement area and the sound section.
bool TTrnWin::OnCheckPanelArea(ScopeArea area) {
  switch (area) {
    case ScopeArea::kMeasureArea:
    case ScopeArea::kMeasureReadouts:
    case ScopeArea::kSoundSetButton:
    case ScopeArea::kSoundWriteButton:
    case ScopeArea::kProgressBars:
      return true;
    default:
      return false;
  }
}

// --- Fonts and colours.

QFont TTrnWin::LargeFont() const { return FaceFont(kArial, Layout().FontLarge); }

QFont TTrnWin::SmallFont() const {
  // The large and small fonts take their pixel heights from the layout, so they scale with the
  // zoom.
  QFont font = FaceFont(kArial, Layout().FontSmall);
  // The layout's small height writes 7 pixels at the default scale, too
  // small to read: from there up its texts keep the legible size (beside
  // the floating panels from the reduced face's default scale).
  const double legible_from = Layout().panels ? kPanelFaceDefaultZoom : 1.0;
  // The 1e-9 tolerance makes a zoom that should equal the threshold, but comes out a hair under it
  // after floating-point arithmetic, still count as reaching it.
  if (State().Zoom >= legible_from - 1e-9 && font.pixelSize() < kLegibleFacePixels) {
    font.setPixelSize(kLegibleFacePixels);
  }
  return font;
}

QColor TTrnWin::ChannelColor(int channel) const {
  // Any index outside 0..kScopeChannels-1 falls back to the caption colour, so callers need not
  // check the channel first.
  return channel >= 0 && channel < kScopeChannels ? colors_.trace[static_cast<std::size_t>(channel)]
                                                  : colors_.caption;
}

// --- Generic control.

void TTrnWin::FillArea(QPainter& p, const FaceRect& r, const QColor& fill, const QColor& light,
                       const QColor& dark) {
  // Flat fill with a one-pixel frame: top and left in `light`, bottom and right in `dark`. Readout
  // windows pass the dark colour as `light`, which makes the area look sunken instead of raised.
  p.fillRect(Rect(r), fill);
  p.setPen(light);
  p.drawLine(r.x, r.y, r.Right(), r.y);
  p.drawLine(r.x, r.y, r.x, r.Bottom());
  p.setPen(dark);
  p.drawLine(r.x, r.Bottom(), r.Right(), r.Bottom());
  p.drawLine(r.Right(), r.y, r.Right(), r.Bottom());
}

// Draws one face control into the inclusive rectangle x..x+w, y..y+h. `kind` picks the colour set,
// and `type` picks what the control shows: nothing (kPlain), an arrow, a peak glyph, the cursor
// choice, or a caption. Captions come from `caption` or from the label table. `extra` is a
// baseline shift for kCaption and a channel index for kTypeChannel.
void TTrnWin::DrawControl(QPainter& p, int flags, int x, int y, int w, int h, int type,
                          const QString& caption, int kind, int extra) {
  const ScopeState& s = State();
  const double z = s.Zoom;
  const bool pressed = (flags & kPressed) != 0;
  p.save();
  // 1. The colour set's outline and fill.
  QColor outline, fill;
  switch (kind) {
    case kSubPanelColours:
      outline = colors_.sub_panel_dark;
      fill = colors_.sub_panel;
      break;
    case kReadoutColours:
      outline = colors_.sub_panel_dark;
      fill = colors_.readout_fill;
      break;
    case kWhite:
      outline = fill = Qt::white;
      break;
    default:
      outline = colors_.face_edge;
      fill = colors_.face;
      break;
  }
  // The colour set's fill goes down first across the whole control, including its edge pixel.
  p.fillRect(QRect(x, y, w + 1, h + 1), fill);
  // 3. The knob face and its bevel, light above and left when raised.
  const bool plain = type == kPlain;
  // A plain panel and a button can have bevels of different widths at the same zoom; both take the
  // zoom from the state.
  const int bevel = BevelWidth(z, plain);
  QColor light = plain ? colors_.sub_panel_light : colors_.button_light;
  QColor dark = plain ? colors_.sub_panel_dark : colors_.button_dark;
  // Swapping the bevel colours turns a raised control into a sunken one, which is how the pressed
  // state is shown.
  if (pressed) std::swap(light, dark);
  // A plain panel on the face colour set takes the sub-panel colour, any other plain panel keeps
  // its set's fill, and every button takes the button colour.
  const QColor knob = plain ? (kind == kFaceColours ? colors_.sub_panel : fill) : colors_.button;
  p.fillRect(QRect(x, y, w + 1, h + 1), knob);
  // At least one pixel, so that both bevel polygons keep an area even when the layout asks for no
  // bevel.
  const int b = std::max(1, bevel);
  const int r = x + w, bt = y + h;
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  // Light band: an L of width b along the top and left edges with mitred ends. For x = y = 0, w =
  // 10, h = 6, b = 2 the points are (0,0), (11,0), (9,2), (2,2), (2,5), (0,7).
  p.drawPolygon(Polygon(
      {{x, y}, {r + 1, y}, {r + 1 - b, y + b}, {x + b, y + b}, {x + b, bt + 1 - b}, {x, bt + 1}}));
  p.setBrush(dark);
  // Dark band along the bottom and right edges, meeting the light band on the same two diagonals,
  // so the two bands tile the rim exactly.
  p.drawPolygon(Polygon({{r + 1, y},
                         {r + 1, bt + 1},
                         {x, bt + 1},
                         {x + b, bt + 1 - b},
                         {r + 1 - b, bt + 1 - b},
                         {r + 1 - b, y + b}}));
  // A button with no bevel at this zoom gets a one-pixel outline in the set's outline colour to
  // mark its edge.
  if (bevel == 0 && !plain) {
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(x, y, w, h);
  }
  // The content of a pressed control moves one pixel down and to the right, as if the button had
  // been pushed in.
  const int shift = pressed ? 1 : 0;
  // 2, 4. Glyphs.
  if (type >= kArrowUp && type <= kArrowRight) {
    const auto pts = ArrowGlyph(type, x, y, w, h, z);
    QPolygon arrow;
    for (const IntPoint& pt : pts) arrow << QPoint(pt.x + shift, pt.y + shift);
    p.setPen(colors_.arrow);
    p.setBrush(colors_.arrow);
    p.drawPolygon(arrow);
  } else if (type == kTypeMax || type == kTypeMin) {
    const auto segments = PeakGlyph(type, x, y, w, h, z);
    // The peak glyph's stroke grows with the zoom, with a minimum of one pixel: z = 3 gives
    // lround(1.5) = 2.
    p.setPen(QPen(colors_.title, std::max(1, static_cast<int>(std::lround(z / 2)))));
    for (const auto& seg : segments) {
      p.drawLine(seg[0].x + shift, seg[0].y + shift, seg[1].x + shift, seg[1].y + shift);
    }
  } else if (type == kTypeCursorSelect) {
    // 7. The cursor choice: its number, or a triangle for both.
    const int cx = x + w / 2;
    // Baseline near the bottom edge, rising with the zoom and one pixel lower on the operate
    // panel: z = 1, y = 0, h = 12 gives 12 - 0 - 3 = 9.
    const int base = y + h - static_cast<int>(2 * z - 2) - 3 + (operate_ ? 1 : 0);
    p.setPen(pressed ? colors_.caption_pressed : colors_.caption);
    // CursorSelected 2 means both cursors. A right triangle outline stands for the pair: a base 2v
    // wide, then up 2v on its right side.
    if (s.CursorSelected == 2) {
      const int v = static_cast<int>(2 * z);
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(
          Polygon({{cx - v, base}, {cx + v, base}, {cx + v, base - 2 * v}, {cx - v, base}}));
    } else {
      // Digit height 7z + 4, cut to 90% on the operate panel: z = 2 gives 18, then 16. The digit
      // shown is CursorSelected + 1.
      int height = static_cast<int>(7 * z + 4);
      if (operate_) height = static_cast<int>(height * 0.9);
      const QString digit = QString::number(s.CursorSelected + 1);
      const PlacedCaption placed =
          PlaceCaption(FaceFont(QStringLiteral("Microsoft Sans Serif"), height), digit,
                       Inside({x, y, w, h}, b), cx + 1, y + h - 1);
      p.setFont(placed.font);
      p.drawText(placed.at, digit);
    }
  } else if (type != kPlain) {
    // 5-6. Captions.
    QString text = caption;
    const auto& labels = ScopeLabelTable();
    // Types 6 to 14 take their caption from the label table at index type - 6, so freeze (9) reads
    // entry 3, new (10) entry 4 and FFT (14) entry 8. Any caption passed in is ignored for these
    // types.
    if (type >= 6 && type <= kTypeFft) text = Q(labels[static_cast<std::size_t>(type - 6)]);
    // A channel strip reads entry 9 + channel.
    if (type == kTypeChannel) text = Q(labels[static_cast<std::size_t>(9 + extra)]);
    if (type == kTypeSp) text = Q(labels[s.FftMode ? 13 : 14]);
    // The three coupling types use their own colours whether pressed or not. The lines after this
    // one override the default caption colour in order, and the last one that matches wins.
    const bool coupling = type >= kCouplingDc && type <= kCouplingGnd;
    QColor colour = pressed ? colors_.caption_pressed : colors_.caption;
    if (type == kCouplingDc) colour = colors_.coupling_dc;
    if (type == kCouplingAc) colour = colors_.coupling_ac;
    if (type == kCouplingGnd) colour = colors_.coupling_gnd;
    if (type == kTypeFreeze && pressed && s.RunState == kFreezeRequested) {
      colour = colors_.caption_highlight;
    }
    // The new-sweep button is highlighted while it is pressed and no fresh sweep has arrived yet.
    // Once a fresh sweep arrives, the released button shows the pressed caption colour.
    if (type == kTypeNew && pressed && !s.FreshSweep) colour = colors_.caption_highlight;
    if (type == kTypeNew && !pressed && s.FreshSweep) colour = colors_.caption_pressed;
    if (type == kTypeChannel) colour = ChannelColor(extra);
    // Horizontal nudge of the caption: the SP button moves one pixel when pressed, from 0 to 1,
    // and every other type moves from 1 to 2.
    const int offset = type == kTypeSp ? (pressed ? 1 : 0) : (pressed ? 2 : 1);
    const int cx = x + w / 2 + offset;
    // The baseline rises with the zoom. A raised caption sits one pixel higher, so pressing it
    // drops the text by one pixel.
    int baseline = y + h - static_cast<int>(2 * z - 2) - (pressed ? 0 : 1);
    // Coupling captions start on the bottom edge itself; PlaceCaption then moves them back inside
    // the bevel.
    if (coupling) baseline = y + h + (pressed ? 1 : 0);
    // Shifts kCaption text up or down by extra half-zoom units, truncated toward zero: extra -3 at
    // z = 2 gives -3, and at z = 1.5 it gives -2.
    if (type == kCaption) baseline += static_cast<int>(extra * z / 2);
    // The caption stands inside the bevel: written smaller where it would
    // not fit, moved off the edges where the placement above puts it on
    // them (an engraved one with room for its shadow).
    const int engraved = (flags & kEngraved) ? 1 : 0;
    const PlacedCaption placed = PlaceCaption(
        LargeFont(), text, QRect(x + b, y + b, w + 1 - 2 * b - engraved, h + 1 - 2 * b - engraved),
        cx, baseline);
    p.setFont(placed.font);
    // Clipped to the control, so that text the placement cannot fit never draws on a neighbour.
    p.setClipRect(QRect(x, y, w + 1, h + 1), Qt::IntersectClip);
    // An engraved caption is drawn twice: a light grey copy one pixel down and right, then the
    // text in mid grey over it. The placement box was shrunk by that pixel so the shadow stays
    // inside the bevel.
    if (engraved) {
      p.setPen(QColor(192, 192, 192));
      p.drawText(placed.at + QPoint(1, 1), text);
      colour = QColor(128, 128, 128);
    }
    p.setPen(colour);
    p.drawText(placed.at, text);
  }
  p.restore();
}

// Sunken readout: the frame is dark above and left. The text is centred on the window with its
// baseline rising with the zoom, and clipped to the frame.
void TTrnWin::DrawReadoutWindow(QPainter& p, const FaceRect& r, const QString& text) {
  FillArea(p, r, colors_.readout_fill, colors_.sub_panel_dark, colors_.sub_panel_light);
  p.save();
  const int baseline = r.Bottom() - static_cast<int>(2 * State().Zoom - 2) - 1;
  const PlacedCaption placed =
      PlaceCaption(LargeFont(), text, Inside(r, 1), r.x + r.w / 2, baseline);
  p.setFont(placed.font);
  p.setPen(colors_.readout_text);
  p.setClipRect(Rect(r), Qt::IntersectClip);
  p.drawText(placed.at, text);
  p.restore();
}

void TTrnWin::DrawTitle(QPainter& p, const FaceRect& r, const QString& text, bool underline) {
  p.save();
  const QFont font = SmallFont();
  // Centres the ascent in the area: h = 12 with ascent 8 puts the baseline at r.y + 10.
  const int baseline = r.y + (r.h + QFontMetrics(font).ascent()) / 2;
  // Clear of the area's edges and of its underline.
  QRect inside = Inside(r, 1);
  if (underline) inside.setBottom(r.Bottom() - 2);
  const PlacedCaption placed = PlaceCaption(font, text, inside, r.x + r.w / 2, baseline);
  p.setFont(placed.font);
  p.setPen(colors_.title);
  p.save();
  // The clip is scoped by its own save and restore, so it covers only the text and the underline
  // is drawn without it.
  p.setClipRect(Rect(r), Qt::IntersectClip);
  p.drawText(placed.at, text);
  p.restore();
  // The underline is a two-line groove, light over dark, inset two pixels from each side of the
  // area.
  if (underline) {
    p.setPen(colors_.sub_panel_light);
    p.drawLine(r.x + 2, r.Bottom() - 1, r.Right() - 2, r.Bottom() - 1);
    p.setPen(colors_.sub_panel_dark);
    p.drawLine(r.x + 2, r.Bottom(), r.Right() - 2, r.Bottom());
  }
  p.restore();
}

// --- Composition.

void TTrnWin::DrawPanel(QPainter& p, int parts) {
  // `parts` is -1 for the whole face, otherwise a bit mask: 1 draws the background, 2 draws the
  // screen, its traces and the zero markers. The exact values 4 and 8 draw only the controls or
  // only the measurement area. While the operate panel is open, a whole-face draw leaves out the
  // controls and the measurement area.
  ScopeState& s = State();
  const ScopeLayout& l = Layout();
  const bool all = parts == -1;
  const bool operate = Panels().operate_panel != nullptr;
  p.save();
  p.setBackgroundMode(Qt::TransparentMode);
  if (all || (parts & 1)) {
    // In panel mode the bezel is not drawn, leaving only the block fill.
    if (!s.PanelMode) DrawBezel(p, 0, 0, l.FaceWidth(), l.FaceHeight());
    const int edge = l.MarginA + l.MarginB;
    p.fillRect(QRect(edge, edge, l.BlockWidth + 2 * l.EdgeX, l.BlockHeight + 2 * l.EdgeY),
               colors_.face);
  }
  // The cursor pixel positions are brought up to date before anything that draws or reads them.
  if (all) face_.UpdateCursorPixels();
  if (parts == 8 || (all && !operate)) DrawMeasureArea(p);
  if (all || (parts & 2)) {
    DrawGraticule(p);
    DrawTraceLines(p);
    if (s.FftMode) {
      DrawDbLabels(p, true);
      DrawSpectrumGraticule(p);
      DrawSpectra(p);
      // A held dB spectrum shows both cursor lines (bits 0 and 1) on the spectrum screen.
      if (s.DisplayHeld && s.FftDb) DrawCursorLinesInto(p, 3);
    }
  }
  const bool controls = parts == 4 || (all && !operate);
  // The time-base, trigger, freeze and new controls are left out in panel mode. The channel-count
  // button is drawn in panel mode as well, though only when every channel is present.
  if (!s.PanelMode && controls) {
    DrawNewButton(p);
    DrawFreezeButton(p);
    if (s.FftMode) {
      DrawFrqMaxArea(p);
      DrawFftWindowButton(p);
    } else {
      DrawTriggerModeButtons(p);
      DrawTriggerSetupArea(p);
    }
    DrawTimeBaseArea(p);
  }
  if (controls) {
    if (s.ChannelCount == kScopeChannels) DrawLastChannelButton(p);
    if (!s.PanelMode) {
      // With three or more channels the two panel slots show whichever channels are assigned to
      // them. With two channels they show channels 0 and 1. With one channel, the second slot is
      // an empty sub-panel block.
      if (s.LastChannel >= 2) {
        DrawChannelPanel(p, s.PanelSlotChannel[0]);
        DrawChannelPanel(p, s.PanelSlotChannel[1]);
      } else if (s.LastChannel == 1) {
        DrawChannelPanel(p, 0);
        DrawChannelPanel(p, 1);
      } else {
        DrawChannelPanel(p, 0);
        DrawControl(p, 0, l.ChannelBlocks[1].block, kPlain, {}, kSubPanelColours);
      }
    }
  }
  // The zero markers follow the channel panels and are drawn in trace order, so each flag lies
  // over what was drawn before it.
  if (all || (parts & 2)) DrawZeroMarkers(p, true);
  if (controls) {
    DrawPanelsButton(p);
    DrawFftButtons(p);
    DrawExportButton(p);
  }
  p.restore();
  // The panel-only calls (4 and 8) leave the floating panels alone; any other call invalidates
  // them so they match the face.
  if (operate && parts != 4 && parts != 8) {
    for (OperateWin* panel :
         {static_cast<OperateWin*>(operate_), static_cast<OperateWin*>(check_)}) {
      if (panel) panel->InvalidatePanel();
    }
  }
}

// Draws the outer frame of a face w by h at (x, y). MarginA is the rim, MarginB the bevel inside
// it and MarginC the drop shadow, so the rim ends MarginC short of the right and bottom. With rim
// 3 and bevel 2, the bevel bands run between insets 3 and 5.
void TTrnWin::DrawBezel(QPainter& p, int x, int y, int w, int h) {
  const ScopeLayout& l = Layout();
  const int rim = l.MarginA, bevel = l.MarginB, shadow = l.MarginC;
  const int r = x + w - shadow, b = y + h - shadow;
  p.save();
  p.setPen(Qt::NoPen);
  // The shadow to the lower right.
  p.setBrush(colors_.shadow);
  // Two shadow strips, each MarginC thick, along the bottom and the right, offset by the shadow so
  // the frame seems lifted.
  p.drawRect(x + shadow, b, w - shadow, shadow);
  p.drawRect(r, y + shadow, shadow, h - shadow);
  // The outer rim.
  p.setBrush(colors_.face_edge);
  // The rim has each corner cut by one pixel, which rounds it slightly.
  p.drawPolygon(Polygon({{x + 1, y},
                         {r - 1, y},
                         {r, y + 1},
                         {r, b - 1},
                         {r - 1, b},
                         {x + 1, b},
                         {x, b - 1},
                         {x, y + 1},
                         {x + 1, y},
                         {x + 1, y}}));
  // The bevel: light above and left, dark below and right.
  const int i0 = rim, i1 = rim + bevel;
  p.setBrush(colors_.bezel_light);
  p.drawPolygon(Polygon({{x + i0, y + i0},
                         {r - i0, y + i0},
                         {r - i1, y + i1},
                         {x + i1, y + i1},
                         {x + i1, b - i1},
                         {x + i0, b - i0}}));
  p.setBrush(colors_.bezel_dark);
  p.drawPolygon(Polygon({{r - i0, y + i0},
                         {r - i0, b - i0},
                         {x + i0, b - i0},
                         {x + i1, b - i1},
                         {r - i1, b - i1},
                         {r - i1, y + i1}}));
  // A one-pixel highlight along the top-left mitre, where the light band turns the corner.
  p.setPen(colors_.bezel_highlight);
  p.drawLine(x + i0, y + i0, x + i1, y + i1);
  p.restore();
}

// --- Screen.

void TTrnWin::DrawGraticule(QPainter& p) {
  ScopeState& s = State();
  const ScopeLayout& l = Layout();
  const int left = l.ScreenOriginX, top = l.ScreenOriginY, w = l.ScreenWidth, h = l.ScreenHeight;
  p.save();
  // The fill runs one pixel beyond the screen on each side (w + 3 with the inclusive far edge), so
  // it covers the screen's frame line as well.
  p.fillRect(QRect(left - 1, top - 1, w + 3, h + 3), colors_.screen);
  const GraticulePlan plan = PlanGraticule(left, top, w, h, s.Zoom);
  p.setPen(colors_.graticule);
  for (const GraticuleTick& line : plan.lines)
    p.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
  for (const GraticuleTick& tick : plan.ticks)
    p.drawLine(tick.from.x, tick.from.y, tick.to.x, tick.to.y);
  p.restore();
  // The background took the marker with it.
  if (s.TriggerMarkerShown)
    DrawTriggerCrossInto(p, s.TriggerMarkerPx[static_cast<std::size_t>(s.TriggerSource)]);
  // The cursor lines were wiped by the fill as well. Marking them hidden makes the next XOR draw
  // show them and not erase them.
  s.CursorLinesShown = false;
}

void TTrnWin::DrawTraces(QPainter& p, int /*from_ring*/) {
  // A print draws only the trace lines here, without the graticule.
  if (!State().Printing) DrawGraticule(p);
  DrawTraceLines(p);
}

void TTrnWin::DrawTraceLines(QPainter& p) {
  ScopeState& s = State();
  const ScopeLayout& l = Layout();
  // A held display keeps its picture: only a print draws it again.
  if (s.DisplayHeld && !s.Printing) return;
  // Samples spread across the screen: in FFT mode the FFT size, otherwise the sweep's end
  // position.
  int end = s.FftMode ? s.FftSize : s.SweepEnd;
  if (end <= 0) return;
  int rows = s.SweepHistoryCount;
  // Outside FFT mode no more rows than the sweep has reached are drawn, and never more than the
  // ring holds less one.
  if (!s.FftMode) rows = std::min(rows, s.SweepEnd + 1);
  rows = std::min(rows, kRingSize - 1);
  if (rows <= 0 || buffers_.SweepHistory[0].empty()) return;
  // Pixels per sample: 500 dots over 1000 samples gives 0.5, so every second sample advances one
  // pixel.
  const double step = static_cast<double>(s.DotsPerScreen) / end;
  p.save();
  std::array<int, kScopeChannels> last_y{};
  int previous_x = l.ScreenOriginX;
  // Row `rows` is included, but on that last row only the first HistoryRowFill channels in trace
  // order are drawn.
  for (int i = 0; i <= rows; ++i) {
    const int x = l.ScreenOriginX + static_cast<int>(i * step + 0.5);
    for (int position = 0; position < kScopeChannels; ++position) {
      if (i == rows && position >= s.HistoryRowFill) break;
      // Channels are drawn in TraceOrder, so a channel later in the order lies on top. Entries
      // past the last active channel are skipped.
      const int c = s.TraceOrder[static_cast<std::size_t>(position)];
      if (c < 0 || c > s.LastChannel) continue;
      const std::size_t ci = static_cast<std::size_t>(c);
      bool in_range = false;
      const int y =
          TraceScreenY(buffers_.SweepHistory[ci][static_cast<std::size_t>(i)], s.RangeTop[ci],
                       s.PixelsPerUnit[ci], l.ScreenOriginY, l.ScreenHeight, in_range);
      // The first sample draws a short two-pixel dash from x to x + 1 at its own height, so a
      // trace of one sample is still seen.
      if (i == 0) last_y[ci] = y;
      // A sample out of range with the same clamped row as before draws nothing, so a trace stuck
      // off the screen leaves no line along the edge. A change of row is still drawn.
      if (in_range || y != last_y[ci]) {
        p.setPen(ChannelColor(c));
        p.drawLine(x, y, i == 0 ? x + 1 : previous_x, last_y[ci]);
      }
      last_y[ci] = y;
    }
    previous_x = x;
  }
  p.restore();
}

// Draws (or erases) each active channel's flag at its zero line, in trace order so that the flags
// stack as the traces do.
void TTrnWin::DrawZeroMarkers(QPainter& p, bool draw) {
  const ScopeState& s = State();
  const ScopeLayout& l = Layout();
  for (int c : s.TraceOrder) {
    if (c < 0 || c > s.LastChannel) continue;
    const std::size_t ci = static_cast<std::size_t>(c);
    DrawZeroMarker(p, draw, c,
                   ZeroLineY(s.RangeTop[ci], s.RangeBottom[ci], l.ScreenOriginY, l.ScreenHeight));
  }
}

// The strip of face left of the screen where the zero-marker flags and dB labels stand: from the
// inner edge of the bezel to one pixel short of the screen frame. It runs down to the buttons
// under the screen, or to the face's bottom margin when the layout has floating panels.
QRect TTrnWin::ScreenMargin() const {
  const ScopeLayout& l = Layout();
  // Down to the buttons under the screen where the face carries them.
  const int bottom = l.panels ? l.FaceHeight() - l.BlockY : l.SpButton.y;
  const int left = l.MarginA + l.MarginB;
  return QRect(left, l.BlockY, l.ScreenOriginX - 1 - left, bottom - l.BlockY);
}

// Clears the whole margin and redraws everything in it, rather than patching over old pixels.
void TTrnWin::RedrawZeroMarkers(QPainter& p) {
  // A number drawn again over itself comes out bolder at its smoothed
  // edges, and an erased flag may have taken a piece of its neighbour: the
  // margin is cleared and its flags (and the dB labels beside the
  // spectrum) drawn again in their order, as a whole repaint stacks them.
  p.fillRect(ScreenMargin(), colors_.face);
  // The dB labels go down before the flags, so that any flag that meets a label lies on top of it.
  if (State().FftMode) DrawDbLabels(p, false);
  DrawZeroMarkers(p, true);
}

TTrnWin::ZeroMarkerShape TTrnWin::ZeroMarkerAt(int channel, int y) const {
  const ScopeLayout& l = Layout();
  const QFontMetrics metrics(SmallFont());
  // The flag is sized by the font its number is written in, so that the
  // number stands inside it.
  const ZeroMarkerPlan plan =
      PlanZeroMarker(l.ScreenOriginX, l.ScreenOriginY, l.ScreenHeight, y, metrics.height());
  ZeroMarkerShape shape;
  for (const IntPoint& pt : plan.outline) shape.outline << QPoint(pt.x, pt.y);
  shape.number = QString::number(channel + 1);
  // The number is centred on the plan's label point, one pixel further right when the flag is
  // turned. `box` joins the outline with the number's ink, giving the space that a dB label must
  // keep clear of.
  shape.label = {plan.label.x + (plan.turned ? 1 : 0) - metrics.horizontalAdvance(shape.number) / 2,
                 plan.label.y};
  shape.box = shape.outline.boundingRect() |
              metrics.tightBoundingRect(shape.number).translated(shape.label);
  return shape;
}

std::vector<QRect> TTrnWin::ZeroMarkerBoxes() const {
  const ScopeState& s = State();
  const ScopeLayout& l = Layout();
  std::vector<QRect> boxes;
  // One box per active channel, 0 through LastChannel and never beyond the last channel index.
  for (int c = 0; c <= std::min(s.LastChannel, kScopeChannels - 1); ++c) {
    const std::size_t ci = static_cast<std::size_t>(c);
    boxes.push_back(ZeroMarkerAt(c, ZeroLineY(s.RangeTop[ci], s.RangeBottom[ci], l.ScreenOriginY,
                                              l.ScreenHeight))
                        .box);
  }
  return boxes;
}

void TTrnWin::DrawZeroMarker(QPainter& p, bool draw, int channel, int y) {
  const ScopeState& s = State();
  const QFont font = SmallFont();
  const QFontMetrics metrics(font);
  const ZeroMarkerShape shape = ZeroMarkerAt(channel, y);
  const QPolygon& outline = shape.outline;
  const QString& number = shape.number;
  const QPoint label = shape.label;
  p.save();
  // Erasing paints the flag's polygon and both of the number's bounding rectangles, grown by a
  // pixel for antialiasing, in the face colour. The rectangles are cut to the margin so that
  // erasing never eats into the screen frame or the buttons.
  if (!draw) {
    // The flag and its number wherever the number's strokes reach past it,
    // smoothed edges included; never the screen's frame or the buttons
    // beside it.
    p.setPen(colors_.face);
    p.setBrush(colors_.face);
    p.drawPolygon(outline);
    p.fillRect((metrics.boundingRect(number).translated(label).adjusted(-1, -1, 1, 1) |
                metrics.tightBoundingRect(number).translated(label).adjusted(-1, -1, 1, 1)) &
                   ScreenMargin(),
               colors_.face);
    p.restore();
    const ScopeLayout& l = Layout();
    // A flag within 5 pixels of the screen's bottom edge can overlap the dB labels, so in FFT mode
    // those labels are drawn again without clearing their column.
    if (s.FftMode &&
        std::abs(outline.boundingRect().bottom() - (l.ScreenOriginY + l.ScreenHeight)) <= 5) {
      DrawDbLabels(p, false);
    }
    return;
  }
  const bool selected = channel == s.SelectedChannel;
  const QColor colour = ChannelColor(channel);
  p.setPen(colour);
  // The selected channel's flag is filled in its colour with a white number; every other flag is
  // an outline in its colour, filled with the face colour.
  p.setBrush(selected ? colour : colors_.face);
  p.drawPolygon(outline);
  p.setFont(font);
  p.setPen(selected ? QColor(Qt::white) : colour);
  p.drawText(label, number);
  p.restore();
}

void TTrnWin::DrawTriggerCrossInto(QPainter& p, IntPoint at) {
  const ScopeLayout& l = Layout();
  // `at` is relative to the screen's origin. The horizontal stroke spans x - a + 1 to x + a and
  // the vertical one y - b + 1 to y + b.
  const int x = l.ScreenOriginX + at.x, y = l.ScreenOriginY + at.y;
  const int a = l.MarkerHalfWidth, b = l.MarkerHalfHeight;
  p.save();
  // On the screen the cross is XORed, so drawing it a second time at the same spot restores the
  // pixels under it; a print gets a plain pen.
  if (!State().Printing) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(colors_.marker);
  p.drawLine(x - a + 1, y, x + a, y);
  p.drawLine(x, y - b + 1, x, y + b);
  p.restore();
}

void TTrnWin::DrawCursorLinesInto(QPainter& p, int which) {
  const ScopeState& s = State();
  const ScopeLayout& l = Layout();
  // In the dB spectrum view the cursor positions span half the sweep's dots, and the lines go on
  // the spectrum screen.
  int span = s.SweepDots;
  if (s.FftMode && s.FftDb) span /= 2;
  if (span <= 0) return;
  const int top = s.FftMode && s.FftDb ? l.SpectrumTop : l.ScreenOriginY;
  p.save();
  if (!s.Printing) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (int i = 0; i < 2; ++i) {
    // `which` is a bit mask: 1 for cursor 0, 2 for cursor 1, 3 for both.
    if (!(which & (1 << i))) continue;
    // When the two cursors share a pixel, only one line is drawn. A second XOR at the same place
    // would cancel the first.
    if (i == 1 && s.CursorPx[0] == s.CursorPx[1]) continue;
    // Cursor dot to screen x, rounded: dot 250 with width 500 over span 1000 gives origin + 125.
    const int x = l.ScreenOriginX +
                  static_cast<int>(static_cast<double>(s.CursorPx[static_cast<std::size_t>(i)]) *
                                       l.ScreenWidth / span +
                                   0.5);
    p.setPen(i == 0 ? colors_.caption_pressed : colors_.coupling_dc);
    p.drawLine(x, top, x, top + l.ScreenHeight + 1);
  }
  p.restore();
}

// --- ScopeFaceHost marks on the face.

void TTrnWin::DrawTriggerCross(IntPoint at) {
  // A stale image is about to be rebuilt and redrawn completely, so the mark is not drawn into it.
  if (face_dirty_) return;
  FacePaint paint(*this);
  if (paint) DrawTriggerCrossInto(*paint, at);
}

void TTrnWin::DrawZeroMarker(int channel, bool draw) {
  // Channels outside 0..LastChannel have no flag to draw or erase.
  if (face_dirty_ || channel < 0 || channel > State().LastChannel) return;
  FacePaint paint(*this);
  if (!paint) return;
  if (draw) {
    // Showing a flag redraws the whole margin, so that the flags overlap in trace order.
    RedrawZeroMarkers(*paint);
    return;
  }
  const ScopeState& s = State();
  const std::size_t c = static_cast<std::size_t>(channel);
  DrawZeroMarker(
      *paint, false, channel,
      ZeroLineY(s.RangeTop[c], s.RangeBottom[c], Layout().ScreenOriginY, Layout().ScreenHeight));
}

void TTrnWin::DrawCursorLines(int which) {
  if (face_dirty_) return;
  FacePaint paint(*this);
  if (paint) DrawCursorLinesInto(*paint, which);
}

// --- Time base.

void TTrnWin::DrawTimeBaseArea(QPainter& p) {
  // The title depends on the external source: "fs[Hz]" in mode 1, "Ts/DIV" in mode 2, otherwise
  // "T/DIV". The rate title is raised one pixel.
  if (State().Minimized) return;
  const ScopeState& s = State();
  const ScopeLayout& l = Layout();
  DrawControl(p, 0, l.TimeBaseBlock, kPlain, {}, kSubPanelColours);
  const char* title = "T/DIV";
  if (s.ExtSourcePeriod > 0)
    title = s.TimeBaseMode == 1 ? "fs[Hz]" : s.TimeBaseMode == 2 ? "Ts/DIV" : "T/DIV";
  FaceRect caption = l.TimeBaseCaption;
  if (s.ExtSourcePeriod > 0 && s.TimeBaseMode == 1) caption.y -= 1;
  DrawTitle(p, caption, Q(title), true);
  DrawTimeBaseReadout(p);
  // In FFT mode the time-base arrows never appear pressed, even while their control code is held.
  const bool fft = s.FftMode != 0;
  DrawControl(p, !fft && s.PressedControl == control::kTimeBaseDown ? kPressed : 0, l.TimeBaseDown,
              kArrowLeft, {}, kSubPanelColours);
  DrawControl(p, !fft && s.PressedControl == control::kTimeBaseUp ? kPressed : 0, l.TimeBaseUp,
              kArrowRight, {}, kSubPanelColours);
}

void TTrnWin::DrawTimeBaseReadout(QPainter& p) {
  if (State().Minimized) return;
  const ScopeState& s = State();
  // A rate readout is shown only with an external source in time-base mode 1, matching the
  // "fs[Hz]" title.
  const bool rate = s.ExtSourcePeriod > 0 && s.TimeBaseMode == 1;
  DrawReadoutWindow(p, Layout().TimeBaseValue,
                    Q(TimeBaseText(s.SweepTime, rate ? 1 : 0, s.TimePerDot, s.FftMode != 0,
                                   s.FftRecordTime, s.Zoom, operate_ != nullptr)));
}

// --- Buttons.

void TTrnWin::DrawTriggerModeButtons(QPainter& p) {
  if (State().Minimized) return;
  const ScopeState& s = State();
  const ScopeLayout& l = Layout();
  // Each mode constant is passed as the control type, so each button draws the caption that type
  // gives, and only the active mode appears pressed.
  DrawControl(p, 0, l.TriggerModeBlock, kPlain, {}, kSubPanelColours);
  DrawControl(p, s.TriggerMode == kTriggerSingle ? kPressed : 0, l.SingleButton, kTriggerSingle, {},
              kFaceColours);
  DrawControl(p, s.TriggerMode == kTriggerNorm ? kPressed : 0, l.NormButton, kTriggerNorm, {},
              kFaceColours);
  DrawControl(p, s.TriggerMode == kTriggerAuto ? kPressed : 0, l.AutoButton, kTriggerAuto, {},
              kFaceColours);
}

void TTrnWin::DrawFreezeButton(QPainter& p) {
  if (State().Minimized) return;
  // Shown pressed whenever the scope is not running.
  DrawControl(p, State().RunState != kRunning ? kPressed : 0, Layout().FreezeButton, kTypeFreeze,
              {}, kFaceColours);
}

void TTrnWin::DrawNewButton(QPainter& p) {
  if (State().Minimized) return;
  DrawControl(p, State().RestartRequest ? kPressed : 0, Layout().NewButton, kTypeNew, {},
              kFaceColours);
}

void TTrnWin::DrawPanelsButton(QPainter& p) {
  if (State().Minimized) return;
  // Stays pressed while the operate panel is open, as well as while the control is held.
  const bool pressed = operate_ || State().PressedControl == control::kPanels;
  DrawControl(p, pressed ? kPressed : 0, Layout().PanelButton, kCaption, QStringLiteral("S"),
              kFaceColours);
}

void TTrnWin::DrawLastChannelButton(QPainter& p) {
  if (State().Minimized) return;
  // Shows the number of active channels: LastChannel 2 reads "3CH".
  const QString caption = QString::number(State().LastChannel + 1) + QStringLiteral("CH");
  DrawControl(p, State().HeldChannelCount ? kPressed : 0, Layout().ChannelCountButton, kCaption,
              caption, kFaceColours);
}

void TTrnWin::DrawExportButton(QPainter& p) {
  if (State().Minimized) return;
  DrawControl(p, State().ExportRequest ? kPressed : 0, Layout().ExportButton, kCaption,
              QStringLiteral("MF"), kFaceColours);
}

void TTrnWin::DrawTriggerSetupArea(QPainter& p) {
  if (State().Minimized) return;
  const ScopeState& s = State();
  const ScopeLayout& l = Layout();
  // Collapsed, the strip is one "Trigger Setup" button. Open, the same strip carries the source
  // and slope buttons and the four marker arrows.
  if (!s.TriggerSetupShown) {
    DrawControl(p, s.TriggerSetupRequested ? kPressed : 0, l.TriggerStrip, kCaption,
                QStringLiteral("Trigger Setup"), kFaceColours, -3);
    return;
  }
  DrawControl(p, 0, l.TriggerStrip, kPlain, {}, kSubPanelColours);
  DrawControl(p, s.HeldTriggerSource ? kPressed : 0, l.TriggerSourceButton, kCaption,
              QStringLiteral("ch%1").arg(s.TriggerSource + 1), kFaceColours, -2);
  DrawControl(p, s.HeldSlope ? kPressed : 0, l.TriggerSlopeButton, kCaption,
              s.TriggerRising ? QStringLiteral("+") : QStringLiteral("-"), kFaceColours, -2);
  // Level +1 moves the marker down the screen, -1 up.
  const std::array<std::pair<int, bool>, 4> arrows = {{{kArrowDown, s.HeldLevelUp},
                                                       {kArrowUp, s.HeldLevelDown},
                                                       {kArrowLeft, s.HeldPointLeft},
                                                       {kArrowRight, s.HeldPointRight}}};
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    DrawControl(p, arrows[i].second ? kPressed : 0, l.TriggerMarkerButtons[i], arrows[i].first, {},
                kSubPanelColours);
  }
}

// --- Channels.

void TTrnWin::DrawChannelPanel(QPainter& p, int channel) {
  // Out-of-range channels are ignored.
  if (State().Minimized || channel < 0 || channel >= kScopeChannels) return;
  const ScopeState& s = State();
  const ScopeLayout& l = Layout();
  // The slot comes from channel parity unless the channel is assigned to a slot, so with two
  // channels channel 0 lands left and channel 1 right.
  int slot = channel % 2;
  if (s.PanelSlotChannel[0] == channel) slot = 0;
  if (s.PanelSlotChannel[1] == channel) slot = 1;
  const ChannelBlockRects& r = l.ChannelBlocks[static_cast<std::size_t>(slot)];
  DrawControl(p, 0, r.block, kPlain, {}, kSubPanelColours);
  const QColor colour = ChannelColor(channel);
  const QString name = QStringLiteral("CH%1").arg(channel + 1);
  p.save();
  const int baseline = r.title.Bottom() - static_cast<int>(2 * s.Zoom - 2) - 1;
  const FaceRect fill{r.title.x + 2, r.title.y + 1, r.title.w - 4, r.title.h - 1};
  // Inside the selected channel's coloured box, with room for the second
  // stroke of its bold look.
  QRect inside = Inside(fill, 1);
  inside.setWidth(inside.width() - 1);
  const PlacedCaption placed =
      PlaceCaption(LargeFont(), name, inside, r.title.x + r.title.w / 2, baseline);
  p.setFont(placed.font);
  // The selected channel's title sits in a box of its colour, bevelled from zoom 2 up and flat
  // below that.
  if (channel == s.SelectedChannel) {
    if (s.Zoom >= 2) {
      FillArea(p, fill, colour, colour.lighter(140), colour.darker(160));
    } else {
      p.fillRect(Rect(fill), colour);
    }
  }
  p.save();
  p.setClipRect(Rect(fill), Qt::IntersectClip);
  // Selected text looks bold: white drawn twice, one pixel apart. The placement box was narrowed
  // by one pixel to make room for the second copy.
  if (channel == s.SelectedChannel) {
    p.setPen(Qt::white);
    p.drawText(placed.at, name);
    p.drawText(placed.at + QPoint(1, 0), name);
  } else {
    p.setPen(colour);
    p.drawText(placed.at, name);
  }
  p.restore();
  // The groove under the title appears only with three or more channels. Under the selected
  // channel, the groove's light line takes the channel colour when palette_entries_19_35_equal is
  // set.
  if (s.LastChannel >= 2) {
    p.setPen(channel == s.SelectedChannel && colors_.palette_entries_19_35_equal
                 ? colour
                 : colors_.sub_panel_light);
    p.drawLine(r.title.x + 2, r.title.Bottom(), r.title.Right() - 2, r.title.Bottom());
    p.setPen(colors_.sub_panel_dark);
    p.drawLine(r.title.x + 2, r.title.Bottom() + 1, r.title.Right() - 2, r.title.Bottom() + 1);
  }
  p.restore();
  const std::size_t c = static_cast<std::size_t>(channel);
  DrawTitle(p, r.kind,
            s.ChannelKind[c] == kChannelCurrent ? QStringLiteral("A/DIV") : QStringLiteral("V/DIV"),
            true);
  DrawScaleReadout(p, channel);
  // Each channel's arrows have their own control codes, the base code plus the channel number, so
  // only the held arrow of this channel appears pressed.
  const int code = s.PressedControl;
  DrawControl(p, code == control::kScaleDown + channel ? kPressed : 0, r.scale_down, kArrowDown, {},
              kSubPanelColours);
  DrawControl(p, code == control::kScaleUp + channel ? kPressed : 0, r.scale_up, kArrowUp, {},
              kSubPanelColours);
  const FaceRect position_title{r.block.x, r.scale_down.Bottom() + 1, r.block.w,
                                r.trace_down.y - r.scale_down.Bottom() - 2};
  DrawTitle(p, position_title, QStringLiteral("POS."), false);
  DrawControl(p, code == control::kTraceDown + channel ? kPressed : 0, r.trace_down, kArrowDown, {},
              kSubPanelColours);
  DrawControl(p, code == control::kTraceUp + channel ? kPressed : 0, r.trace_up, kArrowUp, {},
              kSubPanelColours);
  // The coupling button's type is the channel's coupling value, which picks its caption and colour
  // in DrawControl.
  DrawControl(p, code == control::kCoupling + channel ? kPressed : 0, r.coupling, s.Coupling[c], {},
              kFaceColours);
}

void TTrnWin::DrawScaleReadout(QPainter& p, int channel) {
  if (State().Minimized || channel < 0 || channel >= kScopeChannels) return;
  const ScopeState& s = State();
  // Same slot choice as DrawChannelPanel, so the readout lands in that channel's panel.
  int slot = channel % 2;
  if (s.PanelSlotChannel[0] == channel) slot = 0;
  if (s.PanelSlotChannel[1] == channel) slot = 1;
  const std::size_t c = static_cast<std::size_t>(channel);
  DrawReadoutWindow(p, Layout().ChannelBlocks[static_cast<std::size_t>(slot)].scale_value,
                    Q(ScaleText(s.RangeTop[c], s.RangeBottom[c], s.ChannelKind[c])));
}

// --- Measurement area.

void TTrnWin::DrawMeasureArea(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  const ScopeLayout& l = Layout();
  // The fill reaches one pixel beyond the measure panel and the readouts, clearing their edges
  // before the content is chosen.
  const FaceRect area{l.MeasurePanel.x - 1, l.ReadoutArea.y - 1,
                      l.ReadoutArea.Right() - l.MeasurePanel.x + 2, l.ReadoutArea.h + 2};
  p.fillRect(Rect(area), colors_.face);
  // A held display shows the cursor panel with step arrows, a cursor panel shows the peak panel,
  // and otherwise the sound controls and progress bars fill the area.
  if (s.DisplayHeld) {
    DrawMeasurePanel(p, false);
  } else if (s.CursorPanel) {
    DrawMeasurePanel(p, true);
  } else {
    DrawSoundSetButton(p);
    DrawSoundWriteButton(p);
    DrawProgressBars(p);
    DrawProgressBar(p, -2);
  }
}

void TTrnWin::DrawMeasurePanel(QPainter& p, bool peak) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  const ScopeLayout& l = Layout();
  DrawControl(p, 0, l.MeasurePanel, kPlain, {}, kSubPanelColours);
  // The peak panel's max and min buttons act as a pair, so exactly one of them is pressed. The
  // cursor panel shows two step arrows instead.
  if (peak) {
    DrawControl(p, s.PeakIsMax ? kPressed : 0, l.CursorForward, kTypeMax, {}, kFaceColours);
    DrawControl(p, s.PeakIsMax ? 0 : kPressed, l.CursorBack, kTypeMin, {}, kFaceColours);
  } else {
    DrawControl(p, s.CursorStepUp ? kPressed : 0, l.CursorForward, kArrowRight, {},
                kSubPanelColours);
    DrawControl(p, s.CursorStepDown ? kPressed : 0, l.CursorBack, kArrowLeft, {}, kSubPanelColours);
  }
  const bool held_select = s.PressedControl == control::kCursorSelect;
  // The cursor-select button shows the cursor choice on a held display. In FFT mode it shows an
  // arrow, up for dB and down otherwise. Otherwise it is an empty caption.
  if (s.DisplayHeld) {
    DrawControl(p, held_select ? kPressed : 0, l.CursorSelectButton, kTypeCursorSelect, {},
                kFaceColours);
  } else if (s.FftMode) {
    DrawControl(p, held_select ? kPressed : 0, l.CursorSelectButton,
                s.FftDb ? kArrowUp : kArrowDown, {}, kFaceColours);
  } else {
    DrawControl(p, held_select ? kPressed : 0, l.CursorSelectButton, kCaption, {}, kFaceColours);
  }
  if (peak) {
    DrawTitle(p, l.CursorBox,
              s.FftMode && s.FftDb ? QStringLiteral("dB-PEAK") : QStringLiteral("S-PEAK"), false);
  } else {
    if (s.FftMode && s.FftDb) {
      // In the dB spectrum view the cursor box shows the cursor's frequency, with four digits from
      // zoom 1.25 up and three below.
      DrawReadoutBox(
          p, Layout().CursorBox,
          Q(FormatSiValue(CursorFrequency(s), kStyleValue, s.Zoom >= 1.25 ? 4 : 3) + "Hz"));
    } else {
      DrawCursorTimeReadout(p);
    }
  }
  DrawMeasureReadouts(p);
}

void TTrnWin::DrawMeasureReadouts(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  const ScopeLayout& l = Layout();
  const FaceRect& a = l.ReadoutArea;
  DrawControl(p, 0, a, kPlain, {}, kFaceColours);
  // With three or more channels the readout area is divided by two-tone separators: a vertical one
  // after the first label column and a horizontal one at the second row.
  if (s.LastChannel >= 2) {
    p.save();
    const int vx = l.CursorChannelButtonA.Right() + 1, hy = l.CursorChannelButtonB.y;
    p.setPen(colors_.separator_a);
    p.drawLine(vx, a.y + 1, vx, a.Bottom() - 1);
    p.drawLine(a.x + 1, hy, a.Right() - 1, hy);
    p.setPen(colors_.separator_b);
    p.drawLine(vx + 1, a.y + 1, vx + 1, a.Bottom() - 1);
    p.drawLine(a.x + 1, hy + 1, a.Right() - 1, hy + 1);
    p.restore();
  }
  DrawMeasureChannelLabel(p, s.MeasureChannelA);
  // A single-channel scope has no second readout row to label.
  if (s.LastChannel != 0) DrawMeasureChannelLabel(p, s.MeasureChannelB);
  if (s.FftMode && s.FftDb) {
    DrawDbReadouts(p);
  } else {
    DrawValueReadouts(p);
  }
}

void TTrnWin::DrawDbReadouts(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  // One dB readout for channel A, and one for channel B when there are at least two channels.
  for (int i = 0; i < 2 && i <= s.LastChannel; ++i) {
    const int ch = i == 0 ? s.MeasureChannelA : s.MeasureChannelB;
    if (ch < 0 || ch >= kScopeChannels) continue;
    const double v = DbReadoutLevel(spectra_, s, ch);
    DrawReadoutBox(p, Layout().ReadoutValue(ch, s.LastChannel),
                   Q(FormatSiValue(v, kStyleCount, s.Zoom >= 1.25 ? 4 : 3) + "dB"));
  }
}

void TTrnWin::DrawMeasureChannelLabel(QPainter& p, int channel) {
  const ScopeState& s = State();
  const FaceRect r = Layout().ReadoutLabel(channel, s.LastChannel);
  p.save();
  const QString name = QStringLiteral("CH%1").arg(channel + 1);
  const PlacedCaption placed = PlaceCaption(LargeFont(), name, Inside(r, 1), r.x + r.w / 2,
                                            r.Bottom() - static_cast<int>(2 * s.Zoom - 2) - 2);
  p.setFont(placed.font);
  p.setPen(ChannelColor(channel));
  p.setClipRect(Rect(r), Qt::IntersectClip);
  p.drawText(placed.at, name);
  p.restore();
}

void TTrnWin::DrawValueReadouts(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  // Four digits from zoom 1.25 up, or on the operate panel; otherwise three.
  const int digits = s.Zoom >= 1.25 || operate_ ? 4 : 3;
  for (int i = 0; i < 2; ++i) {
    if (i == 1 && s.LastChannel < 1) break;
    const int ch = i == 0 ? s.MeasureChannelA : s.MeasureChannelB;
    if (ch < 0 || ch >= kScopeChannels) continue;
    const std::size_t c = static_cast<std::size_t>(ch);
    double value = s.PeakValue[c];
    // On a held display the readout comes from the sweep history at the cursors instead of the
    // live peak. With both cursors chosen it is the difference between the two: cursor 0 at dot
    // 100 and cursor 1 at dot 300 give history[300] - history[100]. A dot outside the ring reads
    // 0.
    if (s.DisplayHeld && !buffers_.SweepHistory[c].empty()) {
      auto at = [&](int dot) {
        return dot >= 0 && dot < kRingSize ? buffers_.SweepHistory[c][static_cast<std::size_t>(dot)]
                                           : 0.0;
      };
      value = s.CursorSelected == 2 ? at(s.CursorPx[1]) - at(s.CursorPx[0])
                                    : at(s.CursorPx[s.CursorSelected == 0 ? 0 : 1]);
    }
    const std::string text = FormatSiValue(value, kStyleValue, digits) +
                             (s.ChannelKind[c] == kChannelCurrent ? "A" : "V");
    DrawReadoutBox(p, Layout().ReadoutValue(ch, s.LastChannel), Q(text));
  }
}

void TTrnWin::DrawCursorTimeReadout(QPainter& p) {
  const ScopeState& s = State();
  // Dots from the start to the chosen cursor, or between the two cursors when both are chosen (the
  // difference is taken as cursor 1 minus cursor 0).
  const int a = s.CursorSelected == 2 ? s.CursorPx[1] - s.CursorPx[0]
                                      : s.CursorPx[s.CursorSelected == 0 ? 0 : 1];
  double t = 0.0;
  if (s.FftMode) {
    if (s.DisplayedSampleRate != 0) t = a / s.DisplayedSampleRate;
  } else if (s.SweepDots > 0) {
    // Dots to seconds in proportion: 200 dots of a 1000-dot sweep lasting 0.01 s give 0.002 s. A
    // zero sample rate or an empty sweep leaves 0.
    t = a * s.DisplayedSweepTime / s.SweepDots;
  }
  DrawReadoutBox(p, Layout().CursorBox,
                 Q(FormatSiValue(t, kStyleValue, s.Zoom >= 1.25 || operate_ ? 4 : 3) + "s"));
}

void TTrnWin::DrawReadoutBox(QPainter& p, const FaceRect& box, const QString& text) {
  // Sunken one-pixel frame, then the readout fill inside it. The text is centred one pixel left of
  // the box's middle and clipped to the box.
  FillArea(p, box, colors_.sub_panel, colors_.sub_panel_dark, colors_.sub_panel_light);
  const FaceRect inner{box.x + 1, box.y + 1, box.w - 2, box.h - 2};
  p.fillRect(Rect(inner), colors_.readout_fill);
  p.save();
  const PlacedCaption placed =
      PlaceCaption(LargeFont(), text, Rect(inner), box.x + box.w / 2 - 1,
                   box.Bottom() - 1 - static_cast<int>(2 * State().Zoom - 2) - 1);
  p.setFont(placed.font);
  p.setPen(colors_.readout_text);
  p.setClipRect(Rect(box), Qt::IntersectClip);
  p.drawText(placed.at, text);
  p.restore();
}

// --- Sound section.

void TTrnWin::DrawProgressFrame(QPainter& p, int which) {
  const ScopeState& s = State();
  // The frames hide whenever the measurement area shows a cursor or peak panel.
  if (s.Minimized || s.DisplayHeld || s.CursorPanel) return;
  const FaceRect& r = Layout().ProgressFrames[which == 0 ? 0 : 1];
  FillArea(p, r, colors_.sub_panel, colors_.sub_panel_dark, colors_.sub_panel_light);
}

void TTrnWin::DrawProgressBar(QPainter& p, int value) {
  ScopeState& s = State();
  // Any value other than -2 is stored first. A stored negative progress then hides the bar, and -2
  // draws whatever progress is already stored.
  if (value != -2) s.SoundProgress = value;
  if (s.Minimized || s.DisplayHeld || s.CursorPanel || s.SoundProgress < 0) return;
  const ScopeLayout& l = Layout();
  const FaceRect& frame = l.ProgressFrames[1];
  const int x = frame.x + LayoutUnits(2, s.Zoom), y = frame.y + LayoutUnits(3, s.Zoom);
  const int full = LayoutUnits(86, s.Zoom), h = std::max(1, LayoutUnits(2, s.Zoom));
  // An empty or unknown data count counts as 1, so the division stays finite.
  const double total = s.SoundFormat.data_count > 0 ? s.SoundFormat.data_count : 1.0;
  // Bar width in proportion to the data written: 500 of 1000 with a full width of 86 units gives
  // 43. The width is clamped to 1..full, so a bar that is shown is never empty and never longer
  // than its frame.
  const int w = std::clamp(static_cast<int>(s.SoundProgress / total * full), 1, full);
  p.fillRect(QRect(x, y, w, h), colors_.progress);
}

void TTrnWin::DrawSourceProgress(QPainter& p, int force) {
  ScopeState& s = State();
  if (s.Minimized || s.DisplayHeld || s.CursorPanel || s.ExtSourcePeriod <= 0) return;
  (void)force;
  const ScopeLayout& l = Layout();
  const FaceRect& frame = l.ProgressFrames[0];
  const int x = frame.x + LayoutUnits(2, s.Zoom), y = frame.y + LayoutUnits(3, s.Zoom);
  const int full = LayoutUnits(86, s.Zoom), h = std::max(1, LayoutUnits(2, s.Zoom));
  // The frame is repainted first, so the previous window disappears before the new one is drawn.
  DrawProgressFrame(p, 0);
  // SourceProgress[0] is where the window ends and SourceProgress[1] is its length, both clamped
  // to the bar.
  const int pos = std::clamp(s.SourceProgress[0], 0, full),
            window = std::clamp(s.SourceProgress[1], 0, full);
  if (window <= 0) return;
  const int start = pos - window;
  // A window that would start before the bar wraps round to its far end: end 10 with length 30
  // over a bar of 86 fills 0..10 and 66..86.
  if (start >= 0) {
    p.fillRect(QRect(x + start, y, window, h), colors_.progress);
  } else {
    p.fillRect(QRect(x, y, pos, h), colors_.progress);
    p.fillRect(QRect(x + full + start, y, -start, h), colors_.progress);
  }
}

void TTrnWin::DrawProgressBars(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized || s.DisplayHeld || s.CursorPanel) return;
  DrawProgressFrame(p, 0);
  DrawProgressFrame(p, 1);
}

void TTrnWin::DrawSoundSetButton(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized || s.CursorPanel) return;
  // In FFT mode the sound buttons are drawn engraved.
  const int flags = (s.SoundSetOpen ? kPressed : 0) | (s.FftMode ? kEngraved : 0);
  DrawControl(p, flags, Layout().SoundSetButton, kCaption, QStringLiteral("SET"), kFaceColours);
}

void TTrnWin::DrawSoundWriteButton(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized || s.CursorPanel) return;
  const int flags = (s.SoundOutput ? kPressed : 0) | (s.FftMode ? kEngraved : 0);
  DrawControl(p, flags, Layout().SoundWriteButton, kCaption, QStringLiteral("Write"), kFaceColours);
}

// --- FFT view controls and scale.

void TTrnWin::DrawFftButtons(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  const ScopeLayout& l = Layout();
  DrawControl(p, s.FftMode ? kPressed : 0, l.FftButton, kTypeFft, {}, kFaceColours);
  if (s.FftMode) {
    // In FFT mode each active channel gets a strip, pressed while that channel's spectrum is
    // shown.
    for (int c = 0; c <= s.LastChannel && c < kScopeChannels; ++c) {
      DrawControl(p, s.FftChannelShown[static_cast<std::size_t>(c)] ? kPressed : 0,
                  l.FftChannelStrip(c), kTypeChannel, {}, kFaceColours, c);
    }
  }
  DrawControl(p, s.PressedControl == control::kSpButton ? kPressed : 0, l.SpButton, kTypeSp, {},
              kFaceColours);
}

void TTrnWin::DrawFrqMaxArea(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  const ScopeLayout& l = Layout();
  // The FrqMax controls take over the trigger-mode block. Its arrows light with the time-base
  // control codes.
  DrawControl(p, 0, l.TriggerModeBlock, kPlain, {}, kSubPanelColours);
  const FaceRect caption{l.TriggerModeBlock.x, l.TriggerModeBlock.y, l.TriggerModeBlock.w,
                         l.TimeBaseCaption.h};
  DrawTitle(p, caption, QStringLiteral("FrqMax"), true);
  DrawFrqMaxReadout(p);
  DrawControl(p, s.PressedControl == control::kTimeBaseDown ? kPressed : 0, l.FftRateDown,
              kArrowLeft, {}, kSubPanelColours);
  DrawControl(p, s.PressedControl == control::kTimeBaseUp ? kPressed : 0, l.FftRateUp, kArrowRight,
              {}, kSubPanelColours);
}

void TTrnWin::DrawFrqMaxReadout(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  const ScopeLayout& l = Layout();
  // The readout's placement and size are in layout units, so they scale with the zoom.
  const FaceRect box{l.TriggerModeBlock.x + LayoutUnits(2, s.Zoom),
                     l.TriggerModeBlock.y + LayoutUnits(10, s.Zoom), LayoutUnits(32, s.Zoom),
                     LayoutUnits(9, s.Zoom)};
  DrawReadoutWindow(p, box, Q(FrqMaxText(s.FftSampleRate, s.Zoom)));
}

void TTrnWin::DrawFftWindowButton(QPainter& p) {
  const ScopeState& s = State();
  if (s.Minimized) return;
  static const char* const kWindows[4] = {"Rectangular", "Hanning", "Hamming", "Blackman"};
  // Codes outside 0..3 are clamped to the nearest window name.
  const int code = std::clamp(s.FftWindowCode, 0, 3);
  DrawControl(p, s.HeldFftWindow ? kPressed : 0, Layout().TriggerStrip, kCaption, Q(kWindows[code]),
              kFaceColours, -3);
}

void TTrnWin::DrawSpectrumGraticule(QPainter& p) {
  const ScopeLayout& l = Layout();
  const int left = l.ScreenOriginX, top = l.SpectrumTop, w = l.ScreenWidth, h = l.ScreenHeight;
  p.save();
  // The fill covers one pixel beyond the screen on every side, as in DrawGraticule, which wipes
  // the old spectra along with the grid.
  p.fillRect(QRect(left - 1, top - 1, w + 3, h + 3), colors_.screen);
  p.setPen(colors_.graticule);
  // Ten columns and eight rows of grid. The bottom line is one pixel longer to meet the right-hand
  // frame.
  for (int i = 0; i <= 10; ++i) {
    const int x = static_cast<int>(i * w * 0.1 + left);
    p.drawLine(x, top, x, top + h + 1);
  }
  for (int i = 0; i <= 8; ++i) {
    const int y = static_cast<int>(i * h * 0.125 + top);
    p.drawLine(left, y, left + w + (i == 8 ? 1 : 0), y);
  }
  p.restore();
}

void TTrnWin::DrawSpectra(QPainter& p) {
  const ScopeState& s = State();
  // Drawn only in FFT mode with a computed spectrum ready.
  if (!s.FftMode || !s.FftDataReady || spectra_.ComputedSize == 0) return;
  for (int c : s.TraceOrder) {
    if (c < 0 || c >= kScopeChannels) continue;
    // Every channel in trace order is passed on, but hidden or inactive channels get draw = false
    // and are skipped.
    DrawSpectrum(p, c, spectra_.ComputedSize,
                 s.FftChannelShown[static_cast<std::size_t>(c)] && c <= s.LastChannel);
  }
}

void TTrnWin::DrawSpectrum(QPainter& p, int channel, int n, bool draw) {
  const ScopeLayout& l = Layout();
  // Fewer than two points leave no bins to spread, and n / 2 would be zero in the division below.
  if (!draw || n < 2) return;
  // Bins 0..n/2 spread across the screen: n = 1024 over 500 pixels gives about 0.977 pixels per
  // bin.
  const double per_bin = static_cast<double>(l.ScreenWidth) / (n / 2);
  p.save();
  p.setPen(ChannelColor(channel));
  int previous_x = 0;
  int last_row = 0;
  for (int k = 0; k <= n / 2; ++k) {
    bool visible = false;
    const int row = static_cast<int>(l.SpectrumTop) +
                    SpectrumRowOffset(SpectrumLevel(spectra_, channel, k), l.ScreenHeight,
                                      State().FftDbScale, visible);
    const int x = static_cast<int>(l.ScreenOriginX + k * per_bin + 0.5);
    if (k == 0) {
      // Bin 0 draws a two-pixel dash, as the first trace sample does.
      previous_x = x + 1;
      last_row = row;
    }
    // A bin off the visible range with the same row as the last draws nothing, so a spectrum
    // clamped at the edge leaves no line along it.
    if (visible || row != last_row) p.drawLine(x, row, previous_x, last_row);
    last_row = row;
    previous_x = x;
  }
  p.restore();
}

void TTrnWin::DrawDbLabels(QPainter& p, bool clear) {
  const ScopeState& s = State();
  const ScopeLayout& l = Layout();
  p.save();
  const QFont small = SmallFont();
  const QFontMetrics metrics(small);
  const int font = metrics.height();
  if (clear) {
    // The column beside the spectrum, short of the buttons under it.
    const QRect column(0, l.SpectrumTop - font, l.FaceWidth(), l.ScreenHeight + 2 * font);
    p.fillRect(column & ScreenMargin(), colors_.face);
  }
  p.setPen(colors_.title);
  // The labels keep to the face between its rim and the screen's frame.
  const QRect face(l.MarginA + l.MarginB, l.SpectrumTop - font,
                   l.ScreenOriginX - 1 - l.MarginA - l.MarginB, l.ScreenHeight + 2 * font);
  // Clipped to the strip between the bezel and the screen frame, with one pixel of slack on each
  // side for antialiased edges.
  p.setClipRect(face.adjusted(-1, 0, 1, 0), Qt::IntersectClip);
  const auto labels = DbLabels(s.FftDbScale);
  // A channel's zero marker stands where the user put it: a label it would
  // touch moves down a pixel or two (the lowest flag sits just over the top
  // one), and one it would lie on is left out.
  const std::vector<QRect> flags = ZeroMarkerBoxes();
  for (int i = 0; i < 5; ++i) {
    const QString text = Q(labels[static_cast<std::size_t>(i)]);
    // Five labels, one at each quarter of the screen's height, lowered by a third of the font
    // height so that each sits on its grid line.
    const int y = static_cast<int>(l.SpectrumTop + font / 3.0) + i * l.ScreenHeight / 4;
    // Right-aligned against the screen.
    const int advance = metrics.horizontalAdvance(text);
    const PlacedCaption placed =
        PlaceCaption(small, text, face, l.ScreenOriginX - 2 - advance + advance / 2, y);
    const QRect ink = QFontMetrics(placed.font).tightBoundingRect(text).translated(placed.at);
    // Tries the label at 0, 1 and 2 pixels down and draws it at the first offset where its ink,
    // grown by a pixel, meets no flag box. If all three meet a flag, the label is left out.
    for (int down = 0; down <= kDbLabelNudge; ++down) {
      const QRect clear = ink.translated(0, down).adjusted(-1, -1, 1, 1);
      if (std::none_of(flags.begin(), flags.end(),
                       [&](const QRect& f) { return f.intersects(clear); })) {
        p.setFont(placed.font);
        p.drawText(placed.at + QPoint(0, down), text);
        break;
      }
    }
  }
  p.restore();
}

}  // namespace zb
