/*
 * The analyser window keeps its face in an off-screen image and only copies it on paint; drawing
 * into that image goes through a painter that ImagePainter opens only when none is open. Step
 * hands the circuit state to the analyser with such a painter active, and the analyser calls back
 * for curve segments, marker lines and readouts. Mouse input from the face or the floating panels
 * goes to the panel input, and ApplyPanelResult turns its result into redraws, repeat timers, file
 * making and panel toggling. While a panel borrows the window at its own scale, renders wait and
 * window-opening actions are deferred.
 */
#include "analyser/ui/frq_win.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

#include "analyser/frq_file_request.h"
#include "analyser/ui/frq_panels.h"
#include "analyser/ui/mk_frq_file_dlg.h"
#include "common/standard_messages.h"
#include "common/ui/face_fonts.h"
#include "common/ui/on_screen.h"
#include "common/ui/zoomed_drawing.h"
#include "platform/message_box.h"
#include "schematic/ui/instrument_icon.h"
#include "schematic/ui/instrument_owner.h"

namespace zb {

namespace {

// The message and caption ShowTooLarge passes to the message box.
constexpr std::string_view kFrqTooLargeText =
    "回路図が最大解析ｻｲｽﾞを越えています！\n部品を減らして下さい。";
constexpr std::string_view kFrqTooLargeCaption = "周波数ｱﾅﾗｲｻﾞ ｴﾗｰ情報";
// Timer intervals of the marker buttons' auto-repeat.
constexpr int kRepeatDelay = 500;
// After the first 500 ms delay the marker steps every 50 ms.
constexpr int kRepeatInterval = 50;
// The third timer calls RepeatDouble every 1500 ms while the repeat runs; StopRepeat stops all
// three timers.
constexpr int kRepeatDoubling = 1500;

// ColorRef keeps red in the low byte, then green, then blue: 0x0000FF is pure red and 0xFF0000
// pure blue.
QColor ToQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// The environment is captured by reference, so it must outlive the maker. A window that is not
// Ready after construction is deleted and null comes back, so the caller gets either a working
// window or none.
InstrumentWindowFactory::Maker MakeFrqWindowMaker(FrqEnvironment& environment) {
  return [&environment](InstrumentOwner& owner, const QString& caption,
                        int number) -> TBaseZolveryWindow* {
    auto* window = new TFrqWin(owner, caption, number, environment);
    if (window->Ready()) return window;
    delete window;
    return nullptr;
  };
}

// Opens a painter on the image at the window's drawing origin unless one is
// open already (the painter of a paint, a step or a floating panel).
class TFrqWin::ImagePainter {
 public:
  explicit ImagePainter(TFrqWin& w) : w_(w) {
    // Nothing is opened when a painter is already set, the image is empty, or a panel borrows the
    // window at its scale; Ready then says whether a painter is in place at all, borrowed or own.
    if (w_.painter_ || w_.image_.isNull() || w_.panel_scale_active_) return;
    own_.begin(&w_.image_);
    // Drawing uses panel coordinates; minus DrawingOffset puts them into image pixels, and the
    // offset is zero in panel mode 0.
    own_.translate(-w_.DrawingOffset());
    w_.painter_ = &own_;
  }
  ~ImagePainter() {
    // Only a painter this object opened is ended; that clears painter_ and asks for a repaint,
    // while a borrowed outer painter stays untouched.
    if (!own_.isActive()) return;
    own_.end();
    w_.painter_ = nullptr;
    w_.update();
  }
  bool Ready() const { return w_.painter_ != nullptr; }

 private:
  TFrqWin& w_;
  QPainter own_;
};

TFrqWin::TFrqWin(InstrumentOwner& owner, const QString& caption, int number,
                 FrqEnvironment& environment)
    : TBaseZolveryWindow(owner.InstrumentParent(), &owner, caption),
      owner_(owner),
      env_(environment),
      analyser_(std::make_unique<FrqAnalyser>(static_cast<QWidget*>(this))),
      input_(*analyser_) {
  // Owned by the frame, made and destroyed by the schematic window.
  setWindowFlags(kOwnedInstrumentWindowFlags);
  setWindowIcon(InstrumentIcon());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  hide();
  Settings().InstrumentNumber = number;
  // The frame keeps the panel mode, the open-panels request and the panel
  // scale per analyser number.
  const FrqPanelWordParts word = SplitFrqPanelWord(env_.StoredPanelWord(number));
  Settings().PanelMode = word.PanelMode;
  geometry_.OpenPanelsRequest = word.OpenPanels;
  geometry_.PanelScale = word.ScaleTenths;
  SetTraceOrder(0);
  TakeDrawingObjects();
  // Starts at the normal client size, 232 by 134, until the first size event sets the layout.
  resize(kFrqNormalClientWidth, kFrqNormalClientHeight);
}

TFrqWin::~TFrqWin() {
  timer1_.stop();
  timer2_.stop();
  timer3_.stop();
  // The panel pointers in Panels() are cleared before the panels are deleted, so nothing reaches a
  // deleted panel through them.
  Panels().check_panel = Panels().operate_panel = nullptr;
  delete std::exchange(check_, nullptr);
  delete std::exchange(operate_, nullptr);
  // Out of the stacking list and the window table before the undo step, so
  // the step holds the schematic without this analyser.
  if (Schematic()) Schematic()->DetachSteppedWindow(this);
  // The undo snapshot comes after the detach, and the focus goes back to the schematic widget.
  owner_.TakeUndoSnapshot();
  owner_.Widget()->setFocus();
}

// --- Drawing objects.

void TFrqWin::TakeDrawingObjects() {
  for (int i = 0; i < static_cast<int>(palette_.size()); ++i) {
    palette_[static_cast<std::size_t>(i)] = ToQColor(owner_.PaletteColor(i));
  }
  // The first 16 palette colours become the trace colours that TraceColour indexes.
  for (int i = 0; i < 16; ++i)
    traces_[static_cast<std::size_t>(i)] = palette_[static_cast<std::size_t>(i)];
  RenderImage();
}

QColor TFrqWin::Palette(int entry) const {
  return entry >= 0 && entry < static_cast<int>(palette_.size())
             ? palette_[static_cast<std::size_t>(entry)]
             : QColor(Qt::black);
}

QColor TFrqWin::TraceColour(int channel, int curve) const {
  const int k = Number();
  // Curve 2 takes the upper eight entries. For example, analyser 1, channel 2, curve 2 gives
  // (8+4+2)&15 = 14, and analyser 3, channel 3, curve 2 gives 23&15 = 7, which wraps.
  return traces_[static_cast<std::size_t>(((curve == 2 ? 8 : 0) + 4 * k + channel) & 15)];
}

QPoint TFrqWin::DrawingOffset() const {
  // In panel mode 0 the image and the panel share their origin.
  if (Settings().PanelMode == 0) return {};
  const IntPoint o = Layout().PanelOffset;
  return {o.x, o.y};
}

// --- Tick.

FrqCircuitState TFrqWin::CircuitState() const {
  CircuitModel& m = owner_.Model();
  FrqCircuitState c;
  c.Circuit.Host = &owner_.AnalysisHost();
  // This takes NetlistLineCount + 1 lines, clamped to 0 and to the vector's size. A count of 9
  // gives 10 lines, and a count of -1 or below gives none.
  c.Circuit.Lines = std::span<const NetlistLine>(m.NetlistLines)
                        .first(std::min<std::size_t>(
                            m.NetlistLines.size(),
                            static_cast<std::size_t>(std::max(0, m.NetlistLineCount + 1))));
  c.Circuit.Filters = std::span<const FilterCoefRecord>(m.FilterCoefs).first(kMaxFilters);
  c.NetlistGeneration = m.NetlistGeneration;
  c.ProbeGeneration = m.FrqProbeNetGeneration;
  c.NetlistValid = m.NetlistReady != 0;
  // Analyser n owns bit 4 << n of AnalysisResetBits (analyser 1: 8); ClearModelChanged clears the
  // same bit.
  c.ModelChanged = (m.AnalysisResetBits & (4 << Number())) != 0;
  c.FrameMinimised = env_.FrameMinimized();
  return c;
}

void TFrqWin::Step() {
  TBaseZolveryWindow::Step();
  if (!Ready() || image_.isNull()) return;
  // The painter stays open through the whole analyser step, so the callbacks it makes draw into
  // the image.
  ImagePainter painter(*this);
  analyser_->Step(CircuitState(), *this);
}

void TFrqWin::ClearModelChanged() { owner_.Model().AnalysisResetBits &= ~(4 << Number()); }

void TFrqWin::ShowTooLarge() {
  platform::MessageBox(owner_.Widget(), kFrqTooLargeText, kFrqTooLargeCaption,
                       platform::kMbIconHand);
}

void TFrqWin::DrawGraphFrame() {
  ImagePainter painter(*this);
  DrawGraphFrameInto(Active());
}

void TFrqWin::DrawReadouts() {
  if (check_) {
    check_->RedrawReadouts();
    return;
  }
  ImagePainter painter(*this);
  DrawReadouts(Active());
}

// This is valid only while painter_ is set, inside a Ready ImagePainter or DrawGraph.
QPainter& TFrqWin::Active() { return *painter_; }

void TFrqWin::CurveSegment(int channel, int curve, const FrqSegment& s) {
  // Without a painter the segment is dropped.
  if (!painter_) return;
  QPainter& p = *painter_;
  p.setPen(QPen(TraceColour(channel, curve), 1));
  // The end point is not painted; a segment one step long is its first
  // pixel, a point, which paper shows as well as the screen.
  DrawLine(p, s.X1, s.Y1, s.X2, s.Y2);
}

void TFrqWin::MarkerLine(int marker, int x, int top, int bottom) {
  if (!painter_) return;
  QPainter& p = *painter_;
  p.save();
  // Marker 1 uses palette entry 60; any other marker uses entry 22.
  const QColor colour = Palette(marker == 1 ? 60 : 22);
  // Only the screen uses XOR. A print fills plainly, so the line shows on paper.
  if (!analyser_->Printing()) {
    // XOR with the line's colour: a second line takes the first away.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  }
  // The rectangle covers top to bottom inclusive: top 10, bottom 20 gives 11 rows, one pixel wide.
  p.fillRect(QRect(x, top, 1, bottom - top + 1), colour);
  p.restore();
}

// --- Layout.

double TFrqWin::SetZoom(double scale, bool clear_curves, bool /*unused*/) {
  // The analyser relays out and returns the previous scale; the fonts follow the new layout's
  // heights, at least 1.
  const double previous = analyser_->SetZoom(scale, PanelsOpen(), clear_curves);
  // Thin label fonts (weight 30 of 1000).
  font1_ = FaceFont(QStringLiteral("Arial"), std::max(1, Layout().Font1Height), QFont::Light);
  font2_ = FaceFont(QStringLiteral("Arial"), std::max(1, Layout().Font2Height), QFont::Light);
  return previous;
}

void TFrqWin::SizeChanged(unsigned size_type, QSize& size) {
  // Size type 2 is maximised, 1 is minimised, and anything else is restored.
  Relayout(size_type == 2   ? FrqSizeType::kMaximised
           : size_type == 1 ? FrqSizeType::kMinimised
                            : FrqSizeType::kRestored,
           size.width(), size.height());
}

void TFrqWin::resizeEvent(QResizeEvent* event) {
  TBaseZolveryWindow::resizeEvent(event);
  Relayout(isMaximized()   ? FrqSizeType::kMaximised
           : isMinimized() ? FrqSizeType::kMinimised
                           : FrqSizeType::kRestored,
           event->size().width(), event->size().height());
  // The image is rebuilt after the re-layout, so it matches the new size and scale.
  RenderImage();
}

void TFrqWin::Relayout(FrqSizeType type, int width, int height, FrqWidthSource source) {
  // The size the window fitted itself to, coming back later (a window
  // manager confirms it in its own time), is no size of the user's: the
  // normal size stays, or closing the panels would not give back the face.
  const bool own_fit = source == FrqWidthSource::kWindow && type == FrqSizeType::kRestored &&
                       QSize(width, height) == fitted_size_;
  const bool adjusting = sizing_.SizeAdjusting;
  // SizeAdjusting is off only for this call, so RelayoutScale leaves the normal size alone; the
  // saved value comes back right after.
  if (own_fit) sizing_.SizeAdjusting = false;
  const std::optional<double> scale =
      RelayoutScale(sizing_, type, width, height, PanelsOpen(), Settings().PanelMode, source);
  sizing_.SizeAdjusting = adjusting;
  if (!scale) return;
  // A new scale re-zooms and clears the curves; a minimised window or an unchanged scale keeps
  // them.
  if (*scale != Layout().Scale && type != FrqSizeType::kMinimised) {
    SetZoom(*scale, true, false);
  }
  // No fit happens inside another fit or when maximised. The size event the resize below causes
  // finds SizeAdjusting false if it arrives at once, or matches fitted_size_ if it arrives later.
  if (!sizing_.SizeAdjusting || type == FrqSizeType::kMaximised) return;
  // The window fits the panel exactly; the size event this causes keeps
  // the normal size.
  sizing_.SizeAdjusting = false;
  const IntPoint client = FittedClientSize(Layout(), Settings().PanelMode);
  fitted_size_ = QSize(client.x, client.y);
  if (client.x != this->width() || client.y != this->height()) resize(client.x, client.y);
  sizing_.SizeAdjusting = true;
}

void TFrqWin::RelayoutAtNormalSize() {
  // NormalClientWidth 232 with the panels open gives round(232 × 0.651428571) = 151. The height of
  // 100 only sets the shape test in RelayoutScale.
  const int width =
      PanelsOpen() ? Round(sizing_.NormalClientWidth * kFrqAspect) : sizing_.NormalClientWidth;
  Relayout(FrqSizeType::kRestored, width, kFrqRelayoutHeight, FrqWidthSource::kNormalSize);
}

// --- Painting.

void TFrqWin::RenderImage() {
  // Rendering now would draw at the panel's scale; EndPanelScale runs the render once the window's
  // own scale is back.
  if (panel_scale_active_) {
    render_pending_ = true;
    return;
  }
  const QSize size = this->size().expandedTo(QSize(1, 1));
  // The image is reallocated only when the size changes, and is never smaller than 1 by 1.
  if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
  // With no layout yet (graph width 0) only the background is filled.
  if (Layout().GraphWidth == 0) {
    image_.fill(Palette(24));
    return;
  }
  image_.fill(Palette(24));
  ImagePainter painter(*this);
  if (!painter.Ready()) return;
  DrawPanel(Active(), -1);
  // Curves are drawn only once a netlist is ready.
  if (owner_.Model().NetlistReady) DrawGraph(Active());
}

void TFrqWin::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void TFrqWin::DrawGraph(QPainter& p) {
  QPainter* previous = painter_;
  // painter_ points at p while the plot draws, so its curve and marker callbacks reach p; the
  // previous painter is restored afterwards, which allows nesting inside RenderImage.
  painter_ = &p;
  analyser_->Plot().EnsurePointCount(Settings(), analyser_->GraphPlace());
  analyser_->Plot().DrawGraph(Settings(), analyser_->GraphPlace(), analyser_->SweepPosition(),
                              *this);
  painter_ = previous;
}

// --- Lifecycle.

void TFrqWin::showEvent(QShowEvent* event) {
  // The first show creates the layout and placement.
  if (!created_) PerformCreate();
  TBaseZolveryWindow::showEvent(event);
}

void TFrqWin::PerformCreate() {
  if (created_) return;
  created_ = true;
  // This starts from 0.1, so RelayoutAtNormalSize below, which zooms only on a changed scale,
  // applies its scale unless that is 0.1 too.
  SetZoom(0.1, true, false);
  analyser_->Plot().ResetScale(Settings(), analyser_->GraphPlace());
  if (!restored_from_record_) {
    const WindowPlacement stored = env_.StoredPlacement(Number());
    // A stored placement is used only if it is over 10 by 10; it is then clamped so it stays
    // reachable on the screen.
    if (stored.normal.Width() > 10 && stored.normal.Height() > 10) {
      const IntRect r = ClampFrqPlacement(stored.normal, env_.ScreenWidth(), env_.ScreenHeight());
      move(r.left, r.top);
    }
  }
  MoveOntoScreen(*this);
  // The restored-from-record flag lasts for one creation only.
  restored_from_record_ = false;
  // The panels open before the re-layout, so the width it uses is the panels-open width.
  if (geometry_.OpenPanelsRequest) {
    geometry_.OpenPanelsRequest = false;
    OpenPanels();
  }
  RelayoutAtNormalSize();
  RenderImage();
  // A window saved as hidden stays hidden.
  if (!geometry_.Hidden) show();
}

bool TFrqWin::CanClose() {
  // The window refuses to close while instruments cannot be operated.
  if (!owner_.Model().InstrumentsOperable) return false;
  WindowPlacement placement = env_.StoredPlacement(Number());
  placement.show_cmd = WindowPlacement::kShowNormal;
  const QRect frame = frameGeometry();
  const int fw = env_.FrameHeight();
  IntRect normal{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
  // With a normal client width of 232 and a frame of 4, the stored right edge is left + 240,
  // whatever the current, narrower window is.
  if (PanelsOpen()) {
    // The stored size is the window's without the panels.
    normal.right = normal.left + sizing_.NormalClientWidth + 2 * fw;
    normal.bottom = normal.top + sizing_.NormalClientHeight + env_.CaptionHeight() + 2 * fw;
  }
  placement.normal = normal;
  env_.StorePlacement(Number(), placement,
                      FrqPanelWord(geometry_.PanelScale, PanelsOpen(), Settings().PanelMode));
  return true;
}

void TFrqWin::closeEvent(QCloseEvent* event) {
  if (!CanClose()) {
    event->ignore();
    return;
  }
  // CloseWindow runs once, guarded by closed_; the destructor then does the undo snapshot and the
  // focus.
  CloseWindow();
  // Closed: whoever asked (the close box, a close of all windows) learns so.
  event->accept();
  // Out of the tick, the stacking list and the window table at once; the
  // window itself goes when control is back in the loop.
  if (Schematic()) Schematic()->DetachSteppedWindow(this);
  hide();
  ClosePanels();
  // The undo step and the focus follow when the window is gone.
  deleteLater();
}

void TFrqWin::CloseWindow() {
  if (closed_) return;
  closed_ = true;
  timer1_.stop();
  timer2_.stop();
  timer3_.stop();
  // The number goes back for reuse. Analyser n's probes use slots n × kFrqProbes onward, and slots
  // past the array are skipped.
  env_.GiveNumberBack(Number());
  CircuitModel& m = owner_.Model();
  for (int i = 0; i < kFrqProbes; ++i) {
    const std::size_t slot = static_cast<std::size_t>(Number() * kFrqProbes + i);
    if (slot < m.AnalyzerProbes.size()) m.AnalyzerProbes[slot].net = kNetProbeUnused;
  }
  owner_.InvalidateAll(true);
}

void TFrqWin::SaveToRecord(std::span<std::uint8_t> record) {
  // The record takes the current geometry, the normal client size and the panel and hidden state
  // at the moment of saving.
  geometry_.Attributes.x = x();
  geometry_.Attributes.y = y();
  geometry_.Attributes.w = width();
  geometry_.Attributes.h = height();
  geometry_.OuterWidth = frameGeometry().width();
  geometry_.OuterHeight = frameGeometry().height();
  geometry_.NormalClientWidth = sizing_.NormalClientWidth;
  geometry_.NormalClientHeight = sizing_.NormalClientHeight;
  geometry_.PanelsOpen = PanelsOpen();
  geometry_.Hidden = isHidden();
  const CircuitModel& m = owner_.Model();
  std::array<IntPoint, kFrqProbes> probes{};
  for (int i = 0; i < kFrqProbes; ++i) {
    const std::size_t slot = static_cast<std::size_t>(Number() * kFrqProbes + i);
    if (slot < m.AnalyzerProbes.size()) {
      probes[static_cast<std::size_t>(i)] = {m.AnalyzerProbes[slot].x, m.AnalyzerProbes[slot].y};
    }
  }
  const FrqRecord r = zb::SaveToRecord(Settings(), geometry_, probes, owner_.ZoomValue());
  ByteWriter out;
  r.Write(out);
  // Output longer than the record is cut off, and record bytes past the output are left as they
  // were.
  std::copy_n(out.out().begin(), std::min(out.size(), record.size()), record.begin());
}

void TFrqWin::LoadFromRecord(std::span<const std::uint8_t> record, int mode) {
  CircuitModel& m = owner_.Model();
  std::array<IntPoint, kFrqProbes> probes{};
  FrqSettings settings = Settings();
  FrqWindowGeometry geometry = geometry_;
  // The load works on copies, so a failed load changes nothing.
  if (!zb::LoadFromRecord(record, mode, owner_.ZoomValue(),
                          {env_.ScreenWidth(), env_.ScreenHeight()}, settings, geometry, probes)) {
    return;
  }
  // Mode bit 1 restores the probe positions; only kFrqRestoreFull also takes the settings and the
  // geometry.
  if ((mode & 1) == 0) return;
  for (int i = 0; i < kFrqProbes; ++i) {
    const std::size_t slot = static_cast<std::size_t>(Number() * kFrqProbes + i);
    if (slot >= m.AnalyzerProbes.size()) continue;
    m.AnalyzerProbes[slot].x = probes[static_cast<std::size_t>(i)].x;
    m.AnalyzerProbes[slot].y = probes[static_cast<std::size_t>(i)].y;
  }
  if (mode != kFrqRestoreFull) return;
  const int number = Number();
  Settings() = settings;
  // The window keeps its own number, not the saved one.
  Settings().InstrumentNumber = number;
  geometry_ = geometry;
  sizing_.NormalClientWidth = geometry.NormalClientWidth;
  sizing_.NormalClientHeight = geometry.NormalClientHeight;
  restored_from_record_ = true;
  move(geometry.Attributes.x, geometry.Attributes.y);
  MoveOntoScreen(*this);
  // The sweep restarts, and the zoom is reapplied only if a layout exists, clearing the curves.
  analyser_->RestartSweep();
  if (Layout().GraphWidth > 0) SetZoom(Layout().Scale, true, false);
  RenderImage();
}

// --- Input.

void TFrqWin::ApplyPanelResult(const FrqPanelResult& r) {
  if (r.SetAttached) panels_attached_ = true;
  if (r.ClearAttached) panels_attached_ = false;
  if (r.StopRepeat) {
    timer1_.stop();
    timer2_.stop();
    timer3_.stop();
  }
  // A press that starts a repeat arms the 500 ms first-delay timer.
  if (r.StartRepeat) timer1_.start(kRepeatDelay, this);
  if (r.EmptyGraph) {
    // The sweep changed: the old curves go until the new sweep draws.
    analyser_->Plot().ClearHistory(false);
  }
  if (r.Curves || r.EmptyGraph || (r.MarkerStep && panel_scale_active_)) {
    // Scales, display or sweep changed (or a marker moved while the window
    // could not draw): everything again.
    RenderImage();
  } else if ((r.Redraw || r.Readouts || r.MarkerStep) && !PanelsOpen()) {
    // Only the controls and readouts; the curves and the XOR markers stay.
    ImagePainter painter(*this);
    if (painter_) {
      DrawPanel(Active(), 4);
      DrawPanel(Active(), 8);
    }
  }
  if (operate_) operate_->update();
  if (check_) check_->update();
  // The rest opens windows: at the window's own scale.
  if ((r.MakeFile || r.TogglePanels) && panel_scale_active_) {
    // The whole result is kept, but EndPanelScale replays only MakeFile and TogglePanels.
    deferred_ = r;
    return;
  }
  if (r.MakeFile) MakeFile();
  if (r.TogglePanels) {
    if (PanelsOpen()) {
      // Closing through the toggle also detaches the panels.
      panels_attached_ = false;
      ClosePanels();
    } else {
      OpenPanels();
    }
  }
}

void TFrqWin::PanelMouseDown(QPainter& /*painter*/, QPoint& point) {
  FrqPanelContext context;
  // DialogOpen is set while a dialog is open or while instruments cannot be operated.
  context.DialogOpen = DialogOpenFlag != 0 || !owner_.Model().InstrumentsOperable;
  context.PanelsOpen = PanelsOpen();
  context.PanelsAttached = panels_attached_;
  // OwnScale lets the input handling put the window's own scale back while a panel still borrows
  // it.
  context.OwnScale = [this] { SyncOwnerScale(); };
  // The painter spans the whole press handling. While a panel borrows the window it opens nothing,
  // and marker steps then re-render in ApplyPanelResult.
  ImagePainter painter(*this);
  ApplyPanelResult(input_.MouseDown({point.x(), point.y()}, context, *this));
}

void TFrqWin::PanelMouseMove(QPainter& /*painter*/, QPoint& point) {
  FrqPanelContext context;
  context.PanelsOpen = PanelsOpen();
  ApplyPanelResult(input_.MouseMove({point.x(), point.y()}, context));
}

void TFrqWin::PanelMouseUp(QPainter& /*painter*/, QPoint& /*point*/) {
  ApplyPanelResult(input_.MouseUp({}));
}

void TFrqWin::mousePressEvent(QMouseEvent* event) {
  // With the floating panels open they take the input.
  if (event->button() != Qt::LeftButton || PanelsOpen()) return;
  // The window point is moved by DrawingOffset into panel coordinates, as ToOwner does for a
  // floating panel.
  QPoint p = event->position().toPoint() + DrawingOffset();
  QPainter none;
  PanelMouseDown(none, p);
}

void TFrqWin::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TFrqWin::mouseMoveEvent(QMouseEvent* event) {
  if (PanelsOpen()) return;
  QPoint p = event->position().toPoint() + DrawingOffset();
  QPainter none;
  PanelMouseMove(none, p);
}

void TFrqWin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || PanelsOpen()) return;
  QPoint p = event->position().toPoint() + DrawingOffset();
  QPainter none;
  PanelMouseUp(none, p);
}

void TFrqWin::keyPressEvent(QKeyEvent* event) {
  TBaseZolveryWindow::keyPressEvent(event);
  // The arrow keys also scroll the schematic.
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // Qt owns a posted event, so this copy needs no delete; the base class has already handled
      // the key.
      auto* copy = new QKeyEvent(event->type(), event->key(), event->modifiers());
      QCoreApplication::postEvent(owner_.Widget(), copy);
      break;
    }
    default:
      break;
  }
}

void TFrqWin::focusInEvent(QFocusEvent* event) {
  TBaseZolveryWindow::focusInEvent(event);
  // Focus raises the window in the schematic's stacking order.
  owner_.Model().ZOrder.BringToFront(InstrumentOwner::ZOrderKey(this));
}

void TFrqWin::MoveMarker(int step) {
  if (step == 0) return;
  {
    ImagePainter painter(*this);
    // With no painter (for example while a panel borrows the window) the marker does not move.
    if (!painter_) return;
    analyser_->Plot().MoveMarker(Settings(), analyser_->GraphPlace(), step, *this);
  }
  // The readouts redraw after the painter closes: on the check panel if it is open, otherwise into
  // the image.
  DrawReadouts();
}

void TFrqWin::timerEvent(QTimerEvent* event) {
  // The first timer fires once, makes the first step, then starts the 50 ms step timer and the
  // 1500 ms timer.
  if (event->timerId() == timer1_.timerId()) {
    timer1_.stop();
    MoveMarker(input_.RepeatFirst());
    timer2_.start(kRepeatInterval, this);
    timer3_.start(kRepeatDoubling, this);
  } else if (event->timerId() == timer2_.timerId()) {
    MoveMarker(input_.RepeatStep());
  } else if (event->timerId() == timer3_.timerId()) {
    input_.RepeatDouble();
  } else {
    TBaseZolveryWindow::timerEvent(event);
  }
}

void TFrqWin::MakeFile() {
  // The guard stops a second dialog, since exec runs a nested event loop that can deliver more
  // presses.
  if (file_maker_running_ || !Ready()) return;
  file_maker_running_ = true;
  // Rendering before and after the dialog lets the face show the file-making state from
  // ElementState.
  RenderImage();
  if (operate_) operate_->update();
  // The instruments stay paused for the whole dialog and resume after it closes.
  owner_.PauseInstruments();
  FrqFileContext context = env_.FileContext();
  context.MagnitudeScale = Settings().MagnitudeScale;
  context.DigitalFilter = analyser_->Computation().Model().DigitalFilter;
  {
    TMkFrqFileDlg dialog(this, analyser_->Computation(),
                         MakeFrqFileRequest(Settings(), analyser_->Computation()), context);
    dialog.exec();
  }
  owner_.ResumeInstruments();
  file_maker_running_ = false;
  RenderImage();
  if (operate_) operate_->update();
}

FrqElementState TFrqWin::ElementState() const {
  FrqElementState st;
  st.Held = input_.Held();
  st.PanelsOpen = PanelsOpen();
  st.PanelsAttached = panels_attached_;
  st.FileMakerRunning = file_maker_running_;
  return st;
}

// --- Floating panels.

void TFrqWin::OpenPanels() {
  if (PanelsOpen()) return;
  // Trace order 1 moves the top trace into the readout rows.
  SetTraceOrder(1);
  check_ = new FrqCheckWin(this);
  operate_ = new FrqOperateWin(this);
  Panels().check_panel = check_;
  Panels().operate_panel = operate_;
  panels_attached_ = true;
  // A scale a hair off makes the re-layout apply.
  SetZoom(Layout().Scale + 0.01, true, false);
  RelayoutAtNormalSize();
  check_->show();
  operate_->show();
  RenderImage();
}

void TFrqWin::BeginPanelScale(double panel_scale) {
  // A nested begin is ignored. The own scale and panel mode are saved, and mode 0 makes
  // DrawingOffset zero while the panel draws.
  if (panel_scale_active_) return;
  own_scale_ = Layout().Scale;
  own_panel_mode_ = Settings().PanelMode;
  Settings().PanelMode = 0;
  panel_scale_active_ = true;
  // The zoom changes without clearing the curves, and only when the scale differs.
  if (panel_scale != own_scale_) SetZoom(panel_scale, false, false);
}

void TFrqWin::SyncOwnerScale() {
  if (panel_scale_active_ && Layout().Scale != own_scale_) SetZoom(own_scale_, false, false);
}

void TFrqWin::EndPanelScale() {
  if (!panel_scale_active_) return;
  if (Layout().Scale != own_scale_) SetZoom(own_scale_, false, false);
  Settings().PanelMode = own_panel_mode_;
  panel_scale_active_ = false;
  // Deferred window-opening actions replay now that the window's own scale and mode are back.
  if (deferred_) {
    FrqPanelResult r;
    r.MakeFile = deferred_->MakeFile;
    r.TogglePanels = deferred_->TogglePanels;
    deferred_.reset();
    ApplyPanelResult(r);
  }
  // A render asked for during the bracket runs once, and both panels repaint after it.
  if (std::exchange(render_pending_, false)) {
    RenderImage();
    if (check_) check_->update();
    if (operate_) operate_->update();
  }
}

void TFrqWin::DrawPanelsForPrint(QPainter& painter, int ratio) {
  DrawPanelsInto(painter, ratio, [](QPainter& p, InstrumentPanel& panel, int r, int e) {
    // Each panel handed over is treated as a FrqPanelWin and drawn beside the face at the print
    // ratio.
    static_cast<FrqPanelWin&>(panel).DrawForPrint(p, r, e);
  });
}

void TFrqWin::ClosePanels() {
  // This also runs when only the check panel pointer is left set.
  if (!PanelsOpen() && !check_) return;
  Panels().check_panel = Panels().operate_panel = nullptr;
  // The pointers are cleared before the deletes, and each panel's destructor removes itself from
  // the stacking order.
  FrqCheckWin* check = std::exchange(check_, nullptr);
  FrqOperateWin* operate = std::exchange(operate_, nullptr);
  delete check;
  delete operate;
  panels_attached_ = false;
  // Back to the layout of the window alone.
  SetZoom(Layout().Scale + 0.01, true, false);
  RelayoutAtNormalSize();
  RenderImage();
}

}  // namespace zb
