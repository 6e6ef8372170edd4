/*
 * Runs one oscilloscope window around the ScopeFace it owns. The constructor allocates the sample
 * and spectrum buffers, takes the stored panel word and creates the scope's own ScopeRun; each
 * tick then advances that run and moves the scope's probe markers. Size events go through EvSize,
 * which turns the client width into a face zoom and hands it to any floating panels. OpenPanels
 * and ClosePanels switch the face between its plain and panel variants. The window's placement
 * goes to the environment on close, and with the settings into a byte record. Timers the face
 * requests by id live in timers_, and their ticks go back to the face by that id.
 */
#include "scope/ui/trn_win.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimerEvent>
#include <cmath>

#include "common/standard_messages.h"
#include "common/ui/on_screen.h"
#include "model/limits.h"
#include "platform/atomic_file.h"
#include "platform/file_chooser.h"
#include "platform/open_document.h"
#include "schematic/ui/indicate_window.h"
#include "schematic/ui/instrument_icon.h"
#include "schematic/ui/instrument_owner.h"
#include "scope/face_window_rules.h"
#include "scope/sampling_part.h"
#include "scope/scope_export.h"
#include "scope/ui/simu_cond_set.h"
#include "scope/ui/trn_panels.h"
#include "sources/sound.h"
#include "sources/ui/source_dialogs.h"

namespace zb {

namespace {

// Show-state codes of a size event.
constexpr int kSizeRestored = 0;
constexpr int kSizeMinimized = 1;
constexpr int kSizeMaximized = 2;
// The timer the window kills with the others when it goes.
constexpr int kWindowTimer70 = 70;

// Filters handed to the file chooser for the sound output and for the analysis export.
constexpr const char* kSoundFilter = "ｻｳﾝﾄﾞﾌｧｲﾙ (*.wav)|*.wav|";
constexpr const char* kExportFilter = "ｵｼﾛ解析ﾌｧｲﾙ (*.txt)|*.txt|";

// Rounds half away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// ColorRef holds red in the low byte, green in the next and blue in the third: 0x00FF8040 gives
// red 0x40, green 0x80, blue 0xFF.
QColor ToQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

TTrnWin::TTrnWin(InstrumentOwner& owner, const QString& caption, int number,
                 ScopeEnvironment& environment)
    : TBaseZolveryWindow(owner.InstrumentParent(), &owner, caption),
      owner_(owner),
      env_(environment) {
  // Owned by the frame, made and destroyed by the schematic window.
  setWindowFlags(kOwnedInstrumentWindowFlags);
  setWindowIcon(InstrumentIcon());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Stays hidden until PerformCreate places it and, unless a record hid it, shows it.
  hide();

  ScopeState& s = State();
  s.ScopeNumber = number;
  s.ChannelCount = kScopeChannels;
  // Both buffers must be allocated. A failure goes to ShowOutOfMemoryAndQuit, and the face
  // receives the buffers only when both allocations succeeded.
  if (!buffers_.Allocate() || !spectra_.Allocate()) {
    ShowOutOfMemoryAndQuit(static_cast<QWidget*>(this), "WTA-10");
  } else {
    face_.SetBuffers(&buffers_);
  }
  // Comes after ScopeNumber is set, because the colours are picked by scope number.
  TakeDrawingObjects();
  // The highest channel index, one below the count.
  s.LastChannel = s.ChannelCount - 1;
  // The frame keeps the panel mode, whether the panels were attached and
  // their size per scope number.
  const PanelWord word = SplitPanelWord(env_.StoredPanelWord(number));
  s.PanelMode = word.panel_mode;
  s.AttachPanelsOnCreate = word.attach_panels;
  s.PanelSizeFactor = word.size_factor;
  own_panel_mode_ = s.PanelMode;
  ArrangeChannels(s, kScopeChannels, 0, 0);
  ArrangeChannels(s, s.ChannelCount, 0, 0);
  // The sweep spans the screen width of the current layout.
  s.SweepEnd = Layout().ScreenWidth;
  // Made last, once the face has its buffers and state; Step and MarkerWords both check run_ for
  // null.
  run_ = std::make_unique<ScopeRun>(owner.Model(), face_, *this, owner.AnalysisHost());
}

TTrnWin::~TTrnWin() {
  // Every window timer stops first, so no timer event arrives during teardown.
  for (auto& [id, timer] : timers_) timer.stop();
  // The panels go first, while their owner still exists.
  Panels().operate_panel = Panels().check_panel = nullptr;
  // Panels are deleted at once here, while ClosePanels defers their deletion with deleteLater.
  for (OperateWin* panel : {static_cast<OperateWin*>(operate_), static_cast<OperateWin*>(check_)}) {
    if (!panel) continue;
    panel->ForgetOwner();
    delete panel;
  }
  operate_ = nullptr;
  check_ = nullptr;
}

const QImage& TTrnWin::FaceImage() {
  // The image is rebuilt only when it is dirty or the size in device pixels has changed: a 400x300
  // window at ratio 2 needs an 800x600 image.
  if (face_dirty_ || face_image_.size() != size() * devicePixelRatioF()) RenderFace();
  return face_image_;
}

// --- Tick.

void TTrnWin::Step() {
  TBaseZolveryWindow::Step();
  // The base step always runs. The run steps only when it exists and channel 0's sweep history
  // holds data.
  if (!run_ || buffers_.SweepHistory[0].empty()) return;
  run_->Step();
  // The markers of this scope's probes follow the run's current directions.
  const int first = State().ScopeNumber * kScopeProbesPerScope;
  // Markers are numbered per scope: with 4 probes per scope, scope 2 owns markers 8 to 11. Indices
  // at or beyond kFirstTesterMarker are skipped.
  for (int i = 0; i < kScopeProbesPerScope; ++i) {
    const int marker = first + i;
    if (marker >= 0 && marker < kFirstTesterMarker) owner_.Markers()[marker].UpdateFromProbe(this);
  }
}

void TTrnWin::MarkerWords(int slot, std::int32_t& o, std::int32_t& d) const {
  // Without a run, or for a slot outside the 2 * kScopeChannels probe slots, the words are 3 and 0
  // instead of the run's arrow kind and current sign.
  if (!run_ || slot < 0 || slot >= 2 * kScopeChannels) {
    o = 3;
    d = 0;
    return;
  }
  o = run_->ProbeArrowKind[static_cast<std::size_t>(slot)];
  d = run_->ProbeCurrentSign[static_cast<std::size_t>(slot)];
}

// Counts as iconic when either this window or the frame is minimised.
bool TTrnWin::WindowIconic() const { return isMinimized() || env_.FrameMinimized(); }

// Asks the platform to draw attention to the window until it is activated.
void TTrnWin::FlashWindow() { QApplication::alert(this); }

void TTrnWin::RefreshSpectra() {
  ScopeState& s = State();
  // Spectra are computed only in FFT mode, once a record is complete and the display ring holds
  // data.
  if (!s.FftMode || !s.FftDataReady || buffers_.DisplayRing[0].empty()) return;
  ComputeSpectra(spectra_, s, buffers_);
  FacePaint paint(*this);
  // Without a painter the new spectra are still kept but not drawn.
  if (!paint) return;
  DrawSpectrumGraticule(*paint);
  DrawSpectra(*paint);
  // Cursor lines come back over the spectra only while the display is held in dB mode.
  if (s.DisplayHeld && s.FftDb) DrawCursorLinesInto(*paint, 3);
}

void TTrnWin::ExportAnalysisText() {
  // Both the default file name and the circuit name come from the main window's title.
  const ExportNames names = ExportNamesFromTitle(env_.MainTitle());
  platform::FileChooserRequest request;
  request.save = true;
  request.filter = kExportFilter;
  request.initial_name = names.default_name;
  request.ask_overwrite = true;
  request.folder = env_.ExportFolder();
  std::error_code error;
  // A missing export folder is created; a failure to create it is ignored and the chooser opens
  // anyway.
  if (!request.folder.empty()) std::filesystem::create_directories(request.folder, error);
  std::optional<std::filesystem::path> chosen = platform::ChooseFile(this, request);
  if (!chosen) return;
  // Only a text: the shell opens the file with its own program.
  std::filesystem::path file = *chosen;
  // Any typed extension becomes .txt, so result.csv is saved as result.txt.
  file.replace_extension(".txt");
  const std::string text = OscAnalysisText(State(), buffers_, spectra_, names.circuit_name);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // Written atomically. On failure an error naming the file is shown, and nothing is opened.
  if (!platform::WriteFileAtomically(file, {bytes, text.size()})) {
    ShowFileReadError(this, file.filename().string());
    return;
  }
  platform::OpenDocument(file.string());
}

void TTrnWin::UpdateChannelMeans() {
  if (run_) run_->UpdateChannelMeans();
}

// Either error flag counts; ClearError resets both.
bool TTrnWin::HasError() { return State().ErrorArithmetic || State().ErrorTooLarge; }

void TTrnWin::ClearError() {
  State().ErrorArithmetic = 0;
  State().ErrorTooLarge = 0;
}

void TTrnWin::TakeDrawingObjects() {
  // Channel colours come from the owner's palette for this scope number. The face and any panel
  // backgrounds are then drawn again with them.
  colors_ = TakeScopeColors([this](int i) { return ToQColor(owner_.PaletteColor(i)); },
                            State().ScopeNumber);
  face_dirty_ = true;
  if (operate_) operate_->UpdateBackground();
  if (check_) check_->UpdateBackground();
}

// --- Layout.

double TTrnWin::SetZoom(double scale, bool reset, bool layout_only) {
  return face_.SetZoom(scale, reset, layout_only);
}

void TTrnWin::SetupWindow() {
  // Does nothing while StartupStatus is positive. Otherwise the face is laid out afresh at the
  // state's zoom, and face_zoom_ and the sweep end follow it.
  if (StartupStatus > 0) return;
  SetZoom(State().Zoom, true, false);
  face_zoom_ = State().Zoom;
  State().SweepEnd = Layout().ScreenWidth;
}

void TTrnWin::SizeChanged(unsigned size_type, QSize& size) {
  // size_type carries the kSize* codes; ClosePanels passes kSizeMaximized or kSizeRestored with
  // the saved face size.
  EvSize(static_cast<int>(size_type), size.width(), size.height());
}

void TTrnWin::resizeEvent(QResizeEvent* event) {
  TBaseZolveryWindow::resizeEvent(event);
  face_dirty_ = true;
  // Maximised is tested first, then minimised; anything else counts as restored.
  const int type = isMaximized() ? kSizeMaximized : isMinimized() ? kSizeMinimized : kSizeRestored;
  EvSize(type, event->size().width(), event->size().height());
}

void TTrnWin::EvSize(int type, int width, int height) {
  ScopeState& s = State();
  // Sizes arriving while a record is being restored, and widths of 10 or less, are ignored.
  // PerformCreate resizes to at least 11 so that its sizes pass.
  if (s.RestoredFromRecord || width <= 10) return;
  const bool panels = operate_ != nullptr;
  IntRect& face = geometry_.PanelRect;
  const bool maximised = type == kSizeMaximized;
  if (maximised) {
    // The face rectangle keeps the restored size, 2 marking the state.
    face = {2, 0, width + 2 * geometry_.FrameHeight, height + geometry_.CaptionHeight};
    // With panels, a client wider than the threshold ratio is measured as height * 1.385135 wide:
    // a 1200x600 client (ratio 0.5) counts as 831.
    if (panels && static_cast<double>(height) / width < 0.7219512195) {
      width = static_cast<int>(height * 1.385135);
    }
  } else {
    const double ratio = static_cast<double>(height) / width;
    if (panels) {
      // A face coming back from maximised (left == 2) with panels has its width scaled by
      // kFaceAspect when the ratio is below the threshold.
      if (ratio < 0.6497687132 && face.left == 2) width = Round(width * kFaceAspect);
      if (s.FitWindowToFace) {
        // PanelRect takes the plain face width beside the panels and a height of 0.5775862069
        // times that width, so a width of 800 gives 462.
        face.right = PlainFaceWidthBesidePanels(width, s.PanelMode != 0);
        face.bottom = Round(face.right * 0.5775862069);
      }
    } else {
      // Without panels the reverse applies: a window coming back from maximised and taller than
      // the threshold has its width divided by kFaceAspect.
      if (ratio > 0.6497687132 && face.left == 2) width = Round(width / kFaceAspect);
      if (s.FitWindowToFace) {
        face.right = width;
        face.bottom = Round(width * 0.5775862069);
      }
    }
    // Resetting left to 0 makes the maximised marker affect only the first restore after a
    // maximise, since the tests above read it first.
    face.left = 0;
  }
  // Only a zoom that differs from face_zoom_ lays the face out again. ClosePanels and TogglePanels
  // add 0.01 to face_zoom_ to force this path.
  const double zoom = FaceZoomForWidth(width, panels, s.PanelMode != 0, maximised);
  if (zoom != face_zoom_) {
    for (OperateWin* panel :
         {static_cast<OperateWin*>(operate_), static_cast<OperateWin*>(check_)}) {
      // The panels get the new zoom before the face is laid out again.
      if (panel) panel->SetOwnerZoom(zoom);
    }
    // The layout is reset unless the run is held.
    SetZoom(zoom, s.RunState != kHeld, false);
    face_zoom_ = zoom;
    // With sound output at a known rate, each dot is one sample: at 44100 Hz and 500 dots a sweep
    // lasts about 11.3 ms.
    if (s.SoundOutput && s.SoundFormat.rate > 0) {
      s.TimePerDot = 1.0 / s.SoundFormat.rate;
      s.SweepTime = s.DotsPerScreen * s.TimePerDot;
    }
    Redraw(ScopeArea::kTimeBaseArea, 0);
    // Minimized is updated here only when the zoom changes; changeEvent keeps it current
    // otherwise.
    s.Minimized = type == kSizeMinimized ? 1 : 0;
  }
  face_dirty_ = true;
  update();
  // The flag is cleared while the window is resized, so an EvSize caused by that resize does not
  // refit PanelRect. It is set back to 1 afterwards.
  if (s.FitWindowToFace) {
    s.FitWindowToFace = 0;
    if (!maximised) {
      // Resizes only when the fitted client size differs from the current size, so a matching size
      // causes no further resize.
      const IntPoint client = FittedClientSize(Layout(), s.PanelMode != 0);
      if (client.x != this->width() || client.y != this->height()) resize(client.x, client.y);
    }
    s.FitWindowToFace = 1;
  }
}

// --- Creation and closing.

void TTrnWin::PerformCreate() {
  // Skipped while StartupStatus is positive, like SetupWindow.
  if (StartupStatus > 0) return;
  SetupWindow();
  ScopeState& s = State();
  const int frame = env_.FrameHeight(), caption = env_.CaptionHeight();
  // A new window takes the placement stored for its number, clamped to the screen. The client
  // loses the frame on both sides and the caption: 640x480 with frame 4 and caption 20 gives
  // 632x452.
  if (!s.RestoredFromRecord) {
    const WindowPlacement placement = env_.StoredPlacement(s.ScopeNumber);
    const IntRect kept =
        ClampScopePlacement(placement.normal, env_.ScreenWidth(), env_.ScreenHeight());
    move(kept.left, kept.top);
    resize(std::max(11, kept.Width() - 2 * frame),
           std::max(11, kept.Height() - caption - 2 * frame));
  } else {
    // A restored window takes the record's position and the size of its face rectangle.
    move(geometry_.Attributes.x, geometry_.Attributes.y);
    resize(std::max(11, geometry_.PanelRect.Width()), std::max(11, geometry_.PanelRect.Height()));
  }
  MoveOntoScreen(*this);
  // Cleared only after placement, because EvSize ignores every size while the flag is set.
  s.RestoredFromRecord = false;
  // Uses the widget's width when the stored face rectangle is 10 or narrower.
  const int face_width = geometry_.PanelRect.Width() > 10 ? geometry_.PanelRect.Width() : width();
  if (s.AttachPanelsOnCreate && !operate_) {
    // Panels that were attached when the scope last closed are opened again. The zoom then comes
    // from the face width times kFaceAspect.
    OpenPanels();
    EvSize(kSizeRestored, Round(face_width * kFaceAspect), 100);
  }
  // A window hidden by its record stays hidden and gets no second EvSize.
  if (!s.HiddenByRecord) {
    show();
    EvSize(kSizeRestored, operate_ ? Round(face_width * kFaceAspect) : face_width, 100);
  }
}

bool TTrnWin::CanClose() {
  ScopeState& s = State();
  // The close is refused while the model's instruments are not operable. Even then the panel word
  // is stored, with the placement left as it was.
  const bool can = owner_.Model().InstrumentsOperable;
  if (can) {
    // The recording is finished whatever state the face is in.
    face_.StopSoundOutput();
    StorePlacement();
  } else {
    env_.StorePlacement(s.ScopeNumber, env_.StoredPlacement(s.ScopeNumber),
                        PackPanelWord(s.PanelSizeFactor, operate_ != nullptr, s.PanelMode));
  }
  return can;
}

void TTrnWin::StorePlacement() {
  const ScopeState& s = State();
  const int frame = env_.FrameHeight(), caption = env_.CaptionHeight();
  WindowPlacement placement = env_.StoredPlacement(s.ScopeNumber);
  // Maximised or minimised windows store their normal geometry, so a reopened scope gets its
  // restored size.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  const QPoint at = isMaximized() || isMinimized() ? normal.topLeft() : pos();
  placement.show_cmd = WindowPlacement::kShowNormal;
  // The stored rectangle is the outer one: the client plus the frame on both sides and the
  // caption.
  placement.normal = {at.x(), at.y(), at.x() + normal.width() + 2 * frame,
                      at.y() + normal.height() + caption + 2 * frame};
  if (operate_) {
    // The window holds only the screen: keep the size of the whole face.
    placement.normal.right = placement.normal.left + geometry_.PanelRect.right + 2 * frame;
    placement.normal.bottom =
        placement.normal.top + geometry_.PanelRect.bottom + 2 * frame + caption;
  }
  env_.StorePlacement(s.ScopeNumber, placement,
                      PackPanelWord(s.PanelSizeFactor, operate_ != nullptr, s.PanelMode));
}

void TTrnWin::CloseWindow() {
  // closed_ makes any later call do nothing, so the number is given back only once.
  if (closed_) return;
  closed_ = true;
  ScopeState& s = State();
  env_.GiveNumberBack(s.ScopeNumber);
  CircuitModel& model = owner_.Model();
  const int first = s.ScopeNumber * kScopeProbesPerScope;
  // Frees both probe slots of every channel: each net becomes unused and each marker is hidden.
  // Slots past the end of the model's list are skipped.
  for (int i = 0; i < 2 * s.ChannelCount; ++i) {
    const int slot = first + i;
    if (slot < 0 || slot >= static_cast<int>(model.ScopeProbes.size())) continue;
    model.ScopeProbes[static_cast<std::size_t>(slot)].net = kNetProbeUnused;
    owner_.Markers()[slot].HideMarker();
  }
  owner_.InvalidateAll(false);
  // Stops the face's repeat, repeat-delay and trigger-hold timers and timer 70; any other ids in
  // timers_ run until the destructor.
  for (int id : {kRepeatTimer, kRepeatDelayTimer, kTriggerHoldTimer, kWindowTimer70}) KillTimer(id);
}

void TTrnWin::closeEvent(QCloseEvent* event) {
  // A refused close ignores the event, which keeps the window open.
  if (!CanClose()) {
    event->ignore();
    return;
  }
  CloseWindow();
  // Closed: whoever asked (the close box, a close of all windows) learns so.
  event->accept();
  // Out of the tick, the stacking list and the window table at once; the
  // window itself goes when control is back in the loop.
  if (Schematic()) Schematic()->DetachSteppedWindow(this);
  hide();
  ClosePanels();
  // The undo snapshot is taken after CloseWindow has released this scope's probes.
  owner_.TakeUndoSnapshot();
  // Focus returns to the schematic widget.
  owner_.Widget()->setFocus();
  deleteLater();
}

// --- Panels.

void TTrnWin::OpenPanels() {
  // operate_ marks the panels as open, so a second call does nothing.
  if (operate_) return;
  const QString caption = windowTitle();
  check_ = new TrnCheckWin(this, caption);
  operate_ = new TrnOperateWin(this, caption);
  Panels().check_panel = check_;
  Panels().operate_panel = operate_;
  State().PanelsShown = true;
  // The face takes the panel variant before the panels find their areas in
  // it.
  face_.SetZoom(face_zoom_, false, true);
  for (OperateWin* panel : {static_cast<OperateWin*>(check_), static_cast<OperateWin*>(operate_)}) {
    // Layout(7) includes bit 1, so the operate panel computes its button positions here.
    panel->Layout(7);
    panel->PlaceBesideOwner();
    // Panels follow the window's visibility, so the panels of a hidden scope stay hidden.
    panel->setVisible(isVisible());
  }
  face_dirty_ = true;
  update();
}

void TTrnWin::ClosePanels() {
  if (!operate_ && !check_) return;
  // The shared pointers are cleared first. Each panel then forgets its owner and is deleted later,
  // since a panel's own ClosePair can be the caller.
  Panels().operate_panel = Panels().check_panel = nullptr;
  for (OperateWin* panel : {static_cast<OperateWin*>(operate_), static_cast<OperateWin*>(check_)}) {
    if (!panel) continue;
    panel->ForgetOwner();
    panel->hide();
    panel->deleteLater();
  }
  operate_ = nullptr;
  check_ = nullptr;
  ScopeState& s = State();
  s.PanelsShown = false;
  // The face without panels, at its saved size.
  SetTraceOrder(2);
  // A face that was maximised (left == 2) is sized as maximised at its saved rectangle.
  if (geometry_.PanelRect.left == 2) {
    QSize saved(geometry_.PanelRect.Width(), geometry_.PanelRect.Height());
    SizeChanged(kSizeMaximized, saved);
  } else if (geometry_.PanelRect.Width() > 0) {
    // The nudge makes EvSize see a changed zoom even when the saved size gives the old one.
    face_zoom_ += 0.01;
    QSize face(geometry_.PanelRect.Width(), geometry_.PanelRect.Height());
    SizeChanged(kSizeRestored, face);
  }
  face_dirty_ = true;
  update();
}

void TTrnWin::TogglePanels() {
  if (operate_) {
    ClosePanels();
    return;
  }
  OpenPanels();
  // The current client becomes PanelRect. Its left is set to 2 when maximised, so that EvSize and
  // ClosePanels restore it as maximised.
  if (isMaximized()) {
    geometry_.PanelRect = {2, 0, width(), height()};
    EvSize(kSizeMaximized, width(), height());
  } else {
    geometry_.PanelRect = {0, 0, width(), height()};
    face_zoom_ += 0.01;
    // The width is handed over times kFaceAspect, and the 0.01 nudge forces a new layout.
    EvSize(kSizeRestored, Round(width() * kFaceAspect), 100);
  }
}

void TTrnWin::SyncOwnerScale() {
  // Both panels have one scale: the operate panel answers for the pair.
  if (operate_) operate_->SyncOwnerScale(State().Zoom);
}

bool TTrnWin::PanelsExist() const {
  // Reads the shared panel pointers, which the destructor and ClosePanels clear.
  return const_cast<TTrnWin*>(this)->Panels().operate_panel != nullptr ||
         const_cast<TTrnWin*>(this)->Panels().check_panel != nullptr;
}

void TTrnWin::DrawPanelsForPrint(QPainter& painter, int ratio) {
  // The registered panels are the OperateWin subclasses made by OpenPanels, so the cast holds for
  // them.
  DrawPanelsInto(painter, ratio, [](QPainter& p, InstrumentPanel& panel, int r, int e) {
    static_cast<OperateWin&>(panel).DrawForPrint(p, r, e);
  });
}

// --- Records.

ScopeWindowGeometry TTrnWin::Geometry() const {
  ScopeWindowGeometry g = geometry_;
  // Maximised or minimised windows report the corner of their normal geometry; otherwise the
  // current position is used.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  g.Attributes.x = isMaximized() || isMinimized() ? normal.left() : pos().x();
  g.Attributes.y = isMaximized() || isMinimized() ? normal.top() : pos().y();
  g.FrameHeight = env_.FrameHeight();
  g.CaptionHeight = env_.CaptionHeight();
  g.DialogFrame = env_.DialogFrame();
  // Stored sizes are outer sizes: the frame on both sides plus the caption.
  g.Attributes.w = normal.width() + 2 * g.FrameHeight;
  g.Attributes.h = normal.height() + g.CaptionHeight + 2 * g.FrameHeight;
  g.OperatePanel = operate_ != nullptr;
  // A window that is hidden only because the frame is minimised still counts as shown.
  g.Hidden = !isVisible() && !env_.FrameMinimized();
  if (operate_) {
    // The panel's caption height is its frame height less its client height and the dialog frame.
    g.PanelCaptionHeight =
        operate_->frameGeometry().height() - operate_->height() - env_.DialogFrame();
  }
  return g;
}

void TTrnWin::SaveToRecord(std::span<std::uint8_t> record) {
  // A record shorter than OscRecord::kByteSize is left untouched.
  if (record.size() < OscRecord::kByteSize) return;
  CircuitModel& model = owner_.Model();
  const std::size_t first = static_cast<std::size_t>(State().ScopeNumber) * kScopeProbesPerScope;
  // The probe slots are passed only when the model holds all of this scope's slots; otherwise the
  // span is empty.
  const std::span<const ProbeSlot> probes =
      first + kScopeProbesPerScope <= model.ScopeProbes.size()
          ? std::span<const ProbeSlot>(model.ScopeProbes).subspan(first, kScopeProbesPerScope)
          : std::span<const ProbeSlot>{};
  const OscRecordBytes bytes =
      zb::SaveToRecord(State(), Geometry(), probes, owner_.ZoomValue()).Bytes();
  // Screen positions: the undo history puts a window back where it was; the
  // circuit save makes them relative to the main frame.
  std::copy(bytes.begin(), bytes.end(), record.begin());
}

void TTrnWin::LoadFromRecord(std::span<const std::uint8_t> record, int mode) {
  CircuitModel& model = owner_.Model();
  const std::size_t first = static_cast<std::size_t>(State().ScopeNumber) * kScopeProbesPerScope;
  // Loading stops when the model lacks this scope's probe slots.
  if (first + kScopeProbesPerScope > model.ScopeProbes.size()) return;
  const std::span<ProbeSlot> probes = model.ScopeProbes.subspan(first, kScopeProbesPerScope);
  if (!zb::LoadFromRecord(record, mode, owner_.ZoomValue(),
                          {env_.ScreenWidth(), env_.ScreenHeight()}, State(), geometry_, probes)) {
    return;
  }
  // Only a full restore takes over the panel mode and the hidden flag.
  if (mode != kScopeRestoreFull) return;
  own_panel_mode_ = State().PanelMode;
  if (State().HiddenByRecord) hide();
  face_dirty_ = true;
}

// --- Mouse, keys, focus, timers.

void TTrnWin::PanelMouseDown(QPainter& /*painter*/, QPoint& point) {
  // Points arrive in face coordinates and go straight to the face.
  face_.PanelMouseDown({point.x(), point.y()});
}

void TTrnWin::PanelMouseMove(QPainter& /*painter*/, QPoint& point) {
  face_.PanelMouseMove({point.x(), point.y()});
}

void TTrnWin::PanelMouseUp(QPainter& /*painter*/, QPoint& point) {
  face_.PanelMouseUp({point.x(), point.y()});
}

QPoint TTrnWin::PanelOffset() const {
  const ScopeState& s = State();
  // The offset applies only in panel mode.
  return s.PanelMode ? QPoint(s.PanelOffset.x, s.PanelOffset.y) : QPoint();
}

void TTrnWin::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The dialog is modal and runs with the instruments paused. One set through
    // SetConditionsDialog replaces the built-in TSimuCondSet.
    PauseInstruments();
    if (conditions_dialog_) {
      conditions_dialog_(*this);
    } else {
      TSimuCondSet dialog(this, State(), Layout());
      dialog.exec();
    }
    ResumeInstruments();
    return;
  }
  // While the panels are open, the window ignores left presses, moves and releases.
  if (event->button() != Qt::LeftButton || operate_) return;
  // The face's redraws find their own painter.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter p(&scratch);
  // The click is moved into face coordinates by the panel offset.
  QPoint at = event->position().toPoint() + PanelOffset();
  PanelMouseDown(p, at);
}

// A double click counts as another press.
void TTrnWin::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TTrnWin::mouseMoveEvent(QMouseEvent* event) {
  if (operate_) return;
  // The face's redraws find their own painter.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter p(&scratch);
  QPoint at = event->position().toPoint() + PanelOffset();
  PanelMouseMove(p, at);
}

void TTrnWin::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || operate_) return;
  // The face's redraws find their own painter.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter p(&scratch);
  QPoint at = event->position().toPoint() + PanelOffset();
  PanelMouseUp(p, at);
}

void TTrnWin::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // The schematic scrolls.
      QKeyEvent copy(event->type(), event->key(), event->modifiers());
      // A fresh copy goes to the schematic widget. Any other key is ignored.
      QCoreApplication::sendEvent(owner_.Widget(), &copy);
      break;
    }
    default:
      event->ignore();
      break;
  }
}

void TTrnWin::changeEvent(QEvent* event) {
  TBaseZolveryWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    // Minimized follows every change of window state.
    State().Minimized = isMinimized() ? 1 : 0;
  } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // Activation, like focus, brings the scope to the front of the model's stacking order.
    owner_.Model().ZOrder.BringToFront(InstrumentOwner::ZOrderKey(this));
  }
}

void TTrnWin::focusInEvent(QFocusEvent* event) {
  TBaseZolveryWindow::focusInEvent(event);
  owner_.Model().ZOrder.BringToFront(InstrumentOwner::ZOrderKey(this));
}

bool TTrnWin::StartTimer(int id, int milliseconds) {
  // Starting an id again restarts its timer with the new interval; the call always reports
  // success.
  timers_[id].start(milliseconds, this);
  return true;
}

// Ids that were never started are ignored.
void TTrnWin::KillTimer(int id) {
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second.stop();
}

bool TTrnWin::TimerActive(int id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second.isActive();
}

// A tick of one of the face's timers goes to the face with its id; other timer events go to the
// base class.
void TTrnWin::timerEvent(QTimerEvent* event) {
  for (auto& [id, timer] : timers_) {
    if (timer.timerId() != event->timerId()) continue;
    face_.OnTimer(id);
    return;
  }
  TBaseZolveryWindow::timerEvent(event);
}

// --- Host services.

bool TTrnWin::InstrumentsOperable() const { return owner_.Model().InstrumentsOperable; }

void TTrnWin::PauseInstruments() { owner_.PauseInstruments(); }

void TTrnWin::ResumeInstruments() { owner_.ResumeInstruments(); }

void TTrnWin::RunSoundSettings(WaveFormat& format) { RunWaveSetDlg(this, format); }

std::optional<std::filesystem::path> TTrnWin::ChooseSoundFile() {
  platform::FileChooserRequest request;
  request.save = true;
  request.filter = kSoundFilter;
  request.folder = env_.SoundFolder();
  request.initial_name = "*.wav";
  request.ask_overwrite = true;
  // As with the export, a missing sound folder is created, and a failure to create it is ignored.
  if (!request.folder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(request.folder, ignored);
  }
  return platform::ChooseFile(static_cast<QWidget*>(this), request);
}

bool TTrnWin::BeginWaveFile(const std::filesystem::path& path, int slot, const WaveFormat& format) {
  TSound* sound = env_.Sound();
  // A missing sound object counts as a failure. The error shows the path as UTF-8.
  if (sound && sound->BeginWaveFile(path, slot, format)) return true;
  const std::u8string name = path.u8string();
  ShowSoundWriteError(static_cast<QWidget*>(this),
                      std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
  return false;
}

void TTrnWin::FinishWaveFile(int slot) {
  TSound* sound = env_.Sound();
  if (!sound) return;
  // The name is read before the file closes so that the error can show it.
  const std::string name = sound->GetFileName(slot, kSoundOutput);
  if (!sound->CloseFile(slot, kSoundOutput)) ShowSoundWriteError(static_cast<QWidget*>(this), name);
}

int TTrnWin::PutSoundSample(int slot, double value) {
  TSound* sound = env_.Sound();
  // Without a sound object the result is 0.
  return sound ? sound->PutSample(slot, value) : 0;
}

double TTrnWin::SamplingPartValue() const { return zb::SamplingPartValue(owner_.Model()); }

int TTrnWin::NetlistGeneration() const { return owner_.Model().NetlistGeneration; }

}  // namespace zb
