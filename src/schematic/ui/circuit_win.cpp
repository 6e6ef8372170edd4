/*
 * Runs the scrolling schematic view. The constructor builds the model, undo, editing, instrument,
 * marker and decoration objects and wires them together; the window hands its work to them, and
 * the destructor takes them down in an order that keeps callbacks off freed objects. Painting goes
 * through an off-screen image, backing_. The image is repainted whole when backing_dirty_ is set.
 * Otherwise it only takes the feedback pictures drawn by DrawFeedback, whose areas
 * feedback_region_ holds until the next paint. Instrument windows sit in three fixed tables
 * indexed by instrument number, and numbers_ hands those numbers out and takes them back.
 */
#include "schematic/ui/circuit_win.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QResizeEvent>
#include <QScrollBar>

#include "common/standard_messages.h"
#include "model/limits.h"
#include "model/signal_file_slots.h"
#include "platform/cp932.h"
#include "schematic/led_lamps.h"
#include "schematic/schematic_engine_host.h"
#include "schematic/schematic_measure_queries.h"
#include "schematic/schematic_queries.h"
#include "schematic/selection_editing.h"
#include "schematic/sheet_coordinates.h"
#include "schematic/symbol_file.h"
#include "schematic/tester_link.h"
#include "schematic/ui/base_zolvery_window.h"
#include "schematic/ui/circuit_win_instruments.h"
#include "schematic/ui/circuit_win_markers.h"
#include "schematic/ui/find_object_dlg.h"
#include "schematic/ui/indicate_window.h"
#include "schematic/ui/instrument_record_link.h"
#include "schematic/ui/part_decoration_layers.h"
#include "schematic/ui/qt_circuit_painter.h"
#include "schematic/ui/symbol_painter.h"

namespace zb {

namespace {

// The engines' host of the running program: the model's records, the LED
// lamps and the testers of this window, and the generators' signal files of
// the sound-file slots.
class CircuitWinEngineHost : public SchematicEngineHost {
 public:
  CircuitWinEngineHost(CircuitModel& model, TCircuitWin& window)
      : SchematicEngineHost(model), window_(window) {}
  void DrawLedState(int part, double current, bool lit) override {
    window_.DrawLedState(part, current, lit);
  }
  void NotifyTesters() override { window_.NotifyTesters(); }
  // With no sound-file slots the generator reads 0.0, and time is left untouched.
  double SignalValue(int generator, int channel, double& time) override {
    SignalFileSlots* files = window_.SignalFiles();
    return files ? files->SignalValue(generator, channel, time) : 0.0;
  }
  // A length of 0 when no slots are attached.
  int32_t SignalDataLength(int generator) override {
    SignalFileSlots* files = window_.SignalFiles();
    return files ? files->SignalDataLength(generator) : 0;
  }

 private:
  TCircuitWin& window_;
};

// Gives null for a null window and for a window that is not a DigitalTesterLink.
DigitalTesterLink* TesterLink(TBaseZolveryWindow* window) {
  return dynamic_cast<DigitalTesterLink*>(window);
}

}  // namespace

TCircuitWin::TCircuitWin(QWidget* parent)
    : QAbstractScrollArea(parent), sheet_width_(kSheetWidth), sheet_height_(kSheetHeight) {
  // The model comes first because every object built below takes a reference to it.
  model_ = std::make_unique<CircuitModel>(*this);
  // undo_host_ comes before blocks_ and undo_, which both take a reference to it.
  undo_host_ = std::make_unique<CircuitWinUndoHost>(*this);
  blocks_ = std::make_unique<BlockTransfer>(*model_, selection_, *undo_host_);
  undo_ = std::make_unique<CirIfMng>(*model_, *undo_host_);
  instrument_links_ = std::make_unique<CircuitWinInstruments>(*this);
  // This link can only be made once both objects exist.
  undo_host_->SetInstruments(instrument_links_.get());
  tick_ = std::make_unique<InstrumentTick>(*model_, *this);
  // The continuous analysis steps ahead of every instrument, which read its
  // results.
  engine_host_ = std::make_unique<CircuitWinEngineHost>(*model_, *this);
  cir_analysis_ = std::make_unique<TCirAnalysis>(*model_, *engine_host_);
  tick_->AddWindow(cir_analysis_.get());
  // The 32 probe markers are children of the drawing area, hidden until an
  // instrument shows them.
  marker_host_ = std::make_unique<CircuitWinMarkerHost>(*this);
  // The markers are parented to the viewport, so they scroll and clip with the drawing area.
  markers_ = std::make_unique<ProbeMarkerSet>(*marker_host_, viewport());
  decorations_ = std::make_unique<PartDecorationLayers>(*model_);
  decorations_->SetMarkers(markers_.get());
  decorations_->SetGeometry(&geometry_);
  decorations_->SetLinkMarks(&book_);
  // Testers are asked for here by 0-based slot. Tester and RequestTesterUpdate below take 1-based
  // numbers instead. A slot out of range, or one that holds no tester link, answers false and
  // leaves readout as it was.
  decorations_->SetTesterReadouts([this](int tester, TesterReadoutView& readout) {
    const DigitalTesterLink* link =
        tester >= 0 && tester < kTesters ? TesterLink(TesterWindows[tester]) : nullptr;
    if (link) readout = link->Readout();
    return link != nullptr;
  });
  // The paint calls below pass *layers_, which is the same object that decorations_ owns.
  layers_ = decorations_.get();
  dispatcher_ = std::make_unique<PartPropertyDispatcher>(*model_, part_dialogs_, *this);
  InstallModelDialogs();
  // Every custom colour starts out white.
  custom_colours_.fill(kColorWhite);
  // The blink timer is only set up here; the find code starts it.
  find_timer_.setInterval(kFindBlinkMilliseconds);
  connect(&find_timer_, &QTimer::timeout, this, &TCircuitWin::OnFindTimer);
  editing_ = std::make_unique<CircuitWinEditing>(*this);
  // editing_ fills two of the controller's host parameters.
  edit_ = std::make_unique<EditController>(*model_, selection_, symbols_, *editing_, *editing_);
  // Set after edit_ exists, because these hooks are reached through it.
  edit_->Selecting().SetHost(editing_.get());
  pages_ = std::make_unique<CircuitWinPages>(*this);
  edit_->SetPageCommands(pages_.get());
  clipboard_ = std::make_unique<ClipboardCommands>(*edit_, *blocks_, clipboard_port_);
  // A pasted set floats under the mouse through the selection editing.
  undo_host_->SetSelectionDrag([this](int mode) { edit_->Selection().BeginSelectionDrag(mode); });
  setObjectName(QString::fromLatin1(GetClassName()));
  setFocusPolicy(Qt::StrongFocus);
  // qobject_cast gives null when the instance is only a QCoreApplication. Focus is then not
  // tracked, and object_links_ stays empty.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // Let go of in the destructor: the base class's end moves the focus
    // away, and the handler must not reach the half-destroyed window then.
    object_links_.push_back(connect(
        app, &QApplication::focusChanged, this,
        [this](QWidget* old_focus, QWidget* new_focus) { FocusChanged(old_focus, new_focus); }));
  }
  // Set up but not started; StartTimer starts it. Each timeout runs the tick under
  // kInstrumentTimerId.
  timer_.setInterval(kInstrumentTickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, [this] { tick_->OnTimer(kInstrumentTimerId); });
  viewport()->setMouseTracking(true);
  // paintEvent covers the whole viewport with backing_, so Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // With both bars always shown, the viewport size does not change as the scroll range grows or
  // shrinks.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A step of 10 pixels until Zoom sets the step to zoom_.
  horizontalScrollBar()->setSingleStep(10);
  verticalScrollBar()->setSingleStep(10);
  // Until the shell hands over its palette the schematic draws in black.
  RecreatePens(false);
}

TCircuitWin::~TCircuitWin() {
  // No tick or blink may fire while the members are being taken down.
  timer_.stop();
  find_timer_.stop();
  for (const QMetaObject::Connection& link : object_links_) disconnect(link);
  // The find dialog tells the window of its end: it goes while the window
  // still listens.
  delete find_dlg_.data();
  // The stepped windows among the children go first, while the tick they
  // leave still exists.
  QList<QPointer<QObject>> stepped;
  // QPointer turns null when its object is deleted by an earlier delete in this loop, and deleting
  // null does nothing, so no child is deleted twice.
  for (QObject* child : findChildren<QObject*>()) {
    if (dynamic_cast<SteppedWindow*>(child)) stepped.append(child);
  }
  for (const QPointer<QObject>& child : stepped) delete child.data();
  // The analysis was added to the tick in the constructor; here it leaves again.
  tick_->RemoveWindow(cir_analysis_.get());
  // The markers go before the host they ask.
  markers_.reset();
}

void TCircuitWin::SetupWindow() {
  RecreatePens(false);
  // Missing tables leave the part-model dialogs without layouts, templates
  // or libraries; set-up goes on regardless.
  LoadPartsLibrary(file_state_ ? file_state_->FunctionCodeWord : 0);
  ReadDialogLayouts();
  ReadParamTables();
  // Runs after LoadPartsLibrary because it takes its folder from parts_library_.
  ReadPinAttributes();
  // An optional hook; it is skipped when no one set it.
  if (load_answer_list_) load_answer_list_();
  ReadUserColors();
  StartInstrumentTimer();
  // Last, so the scroll bars match the current zoom and sheet size.
  UpdateScrollRange();
}

void TCircuitWin::ReadPinAttributes() {
  // Without the file every pin reads as an output and undriven inputs are
  // never marked.
  const std::filesystem::path& folder = parts_library_.Folders().definitions;
  // An empty definitions folder resets the attributes instead of reading a file.
  if (folder.empty()) {
    model_->PinAttributes.Reset();
  } else {
    model_->PinAttributes.ReadFile(folder);
  }
}

namespace {

// The chooser's custom colours as stored colour values (0x00BBGGRR).
void TakeCustomColors(UserColors& colors) {
  // Each of the kUserColorCount chooser slots becomes an RgbColor. Alpha is dropped.
  for (int i = 0; i < kUserColorCount; ++i) {
    const QColor c = QColorDialog::customColor(i);
    colors[i] = RgbColor(c.red(), c.green(), c.blue());
  }
}

}  // namespace

void TCircuitWin::ReadUserColors() {
  // A missing file leaves the chooser's colours as they are.
  UserColors& colors = parts_library_.Colors();
  // The chooser's colours are copied into the library before the read. A read that finds no file
  // then leaves those same colours, and the loop below writes them back unchanged.
  TakeCustomColors(colors);
  parts_library_.ReadUserColors();
  for (int i = 0; i < kUserColorCount; ++i) QColorDialog::setCustomColor(i, ToQColor(colors[i]));
}

void TCircuitWin::WriteUserColors() {
  // The chooser is read first, so the colours written are the ones picked in this session.
  TakeCustomColors(parts_library_.Colors());
  // A file that cannot be written is passed over without a word.
  parts_library_.WriteUserColors();
}

EngineHost& TCircuitWin::AnalysisHost() { return *engine_host_; }

bool TCircuitWin::CanClose() {
  // A part-model dialog with unsaved edits asks first, before anything of
  // the close has happened, so that staying changes nothing.
  if (!ModelDialogsCanClose()) return false;
  // The oscilloscopes and analysers keep their placement for the settings.
  for (InstrumentKind kind : {InstrumentKind::kScope, InstrumentKind::kAnalyzer}) {
    // Empty slots are skipped. The first window that refuses stops the close, so the later windows
    // are not asked and the colours are not written.
    for (TBaseZolveryWindow* window : WindowTable(kind)) {
      if (window && !window->CanClose()) return false;
    }
  }
  // The result is ignored; by this point the close goes ahead.
  edit_->CanClose();
  // The colours are written only after every check has passed.
  WriteUserColors();
  return true;
}

bool TCircuitWin::LoadSymbols(bool jis) {
  // jis selects which symbol set is read from symbol_folder_.
  const bool ok = ReadSymbolFile(symbols_, symbol_folder_, jis, OwnerWindow());
  // A failed read keeps the symbols, and so the layout, of the set before.
  if (ok) jis_symbols_ = jis;
  // The window redraws even after a failed read.
  Redraw();
  return ok;
}

// Any snapshot value other than 0 asks for a snapshot.
void TCircuitWin::BuildNetlist(int snapshot) { edit_->BuildNetlist(snapshot != 0); }

// --- SchematicClient.

void TCircuitWin::ApplySettings(const SchematicSettings& settings) {
  SetGrid(settings.fine_grid, settings.coarse_grid);
  decorations_->OpenPins().enabled = settings.free_terminals;
  SetDisplaySizeFlag(settings.display_size_flag);
  // The stored zoom is clamped before it becomes the standard zoom.
  StandardZoom = ClampStoredZoom(settings.stored_zoom);
}

void TCircuitWin::SetFreeTerminals(bool on) {
  decorations_->OpenPins().enabled = on;
  // The flag is set first, so the toggle works from the new setting.
  ToggleOpenPinMarks();
}

void TCircuitWin::RestartAnalysis() {
  // Raising the generation and setting every reset bit makes the analysis start over from a fresh
  // netlist.
  ++model_->NetlistGeneration;
  model_->AnalysisResetBits = -1;
}

// --- ModelHost.

void TCircuitWin::SetStatusText(std::string_view text) {
  // The text is kept even with no sink, so the last status can be shown later.
  status_text_ = std::string(text);
  if (status_sink_) status_sink_(QString::fromStdString(status_text_));
}

// The flag is ignored; the whole view is repainted.
void TCircuitWin::InvalidateAll(bool) { Redraw(); }

void TCircuitWin::InvalidateSheetRect(int left, int top, int right, int bottom, bool) {
  // The image is painted whole; the area only says what to show first.
  backing_dirty_ = true;
  // The sheet rectangle goes through the sheet-unit scroll origin and zoom_. normalized() puts the
  // corners back in order if the mapping swapped them.
  const IntRect r = SheetRectToClient({left, top, right, bottom}, GetScrollOrigin(false), zoom_);
  viewport()->update(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized());
}

void TCircuitWin::Redraw() {
  backing_dirty_ = true;
  viewport()->update();
}

void TCircuitWin::InvalidatePart(int part_index) {
  if (part_index < 0 || part_index >= model_->PartCount) return;
  const PartRecord& p = model_->Parts[part_index];
  // A square 100 sheet units on each side of the part's position. For a part at (500,300) that is
  // (400,200)-(600,400).
  InvalidateSheetRect(p.x - 100, p.y - 100, p.x + 100, p.y + 100, true);
}

// --- InstrumentTickHost.

bool TCircuitWin::StartTimer() {
  timer_.start();
  // Reports whether the timer really runs.
  return timer_.isActive();
}

void TCircuitWin::StopTimer() { timer_.stop(); }

int TCircuitWin::PendingOpenAction() const {
  // With no getter installed, the answer is kCommandLineOpenNone.
  return command_line_.get ? command_line_.get() : kCommandLineOpenNone;
}

void TCircuitWin::SetPendingOpenAction(int value) {
  if (command_line_.set) command_line_.set(value);
}

void TCircuitWin::OpenCommandLineFile() {
  if (command_line_.open) command_line_.open();
}

// With no tester and no LED left the analysis stops, and its time step goes
// back to following the interval when it starts again.
void TCircuitWin::ResetAnalysisTime() { cir_analysis_->TimeStep = 0.0; }

bool TCircuitWin::EvCommand(int command) {
  // The interval commands form one id range, from kCmInterval50 to kCmIntervalStop, and any id
  // inside it goes to CmInterval.
  if (command >= kCmInterval50 && command <= kCmIntervalStop) {
    CmInterval(command);
    return true;
  }
  switch (command) {
    case kCmChangeCirNum:
      OpenChangeCirNum();
      return true;
    case kCmFindObject:
      OpenFindDialog();
      return true;
    case kCmOscilloscope:
      CmInstrument(InstrumentKind::kScope);
      return true;
    case kCmAnalyzer:
      CmInstrument(InstrumentKind::kAnalyzer);
      return true;
    case kCmTester:
      CmInstrument(InstrumentKind::kTester);
      return true;
    case kCmSaveNetlist:
      CmSaveNetlist();
      return true;
    case kCmEditCut:
      CmCut();
      return true;
    case kCmEditCopy:
      CmCopy();
      return true;
    case kCmEditPaste:
      CmPaste();
      return true;
    case kCmDeleteSelection:
      CmDelete();
      return true;
    case kCmPartSettings:
      CmSetupSelection();
      return true;
    case kCmPasteBufferD:
      CmPasteBufferD();
      return true;
    case kCmPasteBufferC:
      CmPasteBufferC();
      return true;
    default:
      // Any other id is the view and edit handler's to accept or reject.
      return EvViewEditCommand(command);
  }
}

// --- The continuous analysis and the testers.

void TCircuitWin::DrawLedState(int part, double, bool lit) {
  // A part index out of range, or a part that is not an LED, is ignored.
  if (part < 0 || part >= model_->PartCount || model_->Parts[part].kind != kKindLed) return;
  ApplyLedState(model_->Parts[part], lit ? 1 : 0, true);
  // Repaints the square of 100 units around the LED.
  InvalidatePart(part);
}

void TCircuitWin::NotifyTesters() {
  // Null slots and windows that are not tester links are skipped.
  for (TBaseZolveryWindow* window : TesterWindows) {
    if (DigitalTesterLink* tester = TesterLink(window)) tester->SetUpdateFlag();
  }
}

ModelHost::TesterState TCircuitWin::Tester(int tester) const {
  // Tester numbers run from 1 to kTesters, and tester 1 reads TesterWindows[0]. A number out of
  // range, or a slot with no link, gives a default state.
  if (tester < 1 || tester > kTesters) return {};
  const DigitalTesterLink* link = TesterLink(TesterWindows[tester - 1]);
  if (!link) return {};
  TesterState state = link->TesterState();
  // exists is set true only when a linked tester answered.
  state.exists = true;
  return state;
}

void TCircuitWin::RequestTesterUpdate(int tester) {
  if (tester < 1 || tester > kTesters) return;
  if (DigitalTesterLink* link = TesterLink(TesterWindows[tester - 1])) link->RequestUpdate();
}

// --- Instruments.

std::span<TBaseZolveryWindow*> TCircuitWin::WindowTable(InstrumentKind kind) {
  switch (kind) {
    case InstrumentKind::kScope:
      return ScopeWindows;
    case InstrumentKind::kAnalyzer:
      return AnalyzerWindows;
    case InstrumentKind::kTester:
      return TesterWindows;
  }
  // Reached only by a value outside the three kinds; it yields an empty table.
  return {};
}

std::span<TBaseZolveryWindow* const> TCircuitWin::WindowTable(InstrumentKind kind) const {
  // The const form reuses the other one and hands back the table with its pointers made const.
  return const_cast<TCircuitWin*>(this)->WindowTable(kind);
}

TBaseZolveryWindow* TCircuitWin::CreateOscilloscope(int number) {
  return CreateInstrument(InstrumentKind::kScope, number);
}

TBaseZolveryWindow* TCircuitWin::CreateAnalyzer(int number) {
  return CreateInstrument(InstrumentKind::kAnalyzer, number);
}

TBaseZolveryWindow* TCircuitWin::CreateTester(int number) {
  return CreateInstrument(InstrumentKind::kTester, number);
}

TBaseZolveryWindow* TCircuitWin::CreateInstrument(InstrumentKind kind, int number) {
  const InstrumentWindowFactory::Maker& make = factory_.For(kind);
  // Without a number pool or a maker, no number is taken at all.
  if (!numbers_ || !make) return nullptr;
  const int n = TakeInstrumentNumber(*numbers_, kind, number);
  const std::span<TBaseZolveryWindow*> table = WindowTable(kind);
  // The range check comes after the take. A number that does not fit the table is given back, so
  // the pool does not lose it.
  if (n == kNoInstrumentNumber) return nullptr;
  if (n < 0 || n >= static_cast<int>(table.size())) {
    numbers_->GiveBack(kind, n);
    return nullptr;
  }
  // A window still holding the number is replaced; its destructor takes it
  // out of the tick, the stacking list and the table.
  delete table[n];
  TBaseZolveryWindow* window = make(*this, QString::fromStdString(InstrumentCaption(kind, n)), n);
  // When the maker fails, the number goes back to the pool.
  if (!window) {
    numbers_->GiveBack(kind, n);
    return nullptr;
  }
  table[n] = window;
  // Testers are not put in the stacking order.
  if (kind != InstrumentKind::kTester) model_->ZOrder.BringToFront(ZOrderKey(window));
  PlaceInstrumentProbes(*model_, kind, n, GetScrollOrigin(false));
  if (kind == InstrumentKind::kTester) {
    // Each tester owns two entries in TesterProbes, so tester n starts at probe 2n. Tester 2 uses
    // probe 4, and PlaceTesterWindow divides by 2 to get slot 2 back.
    PlaceTesterWindow(2 * n, true);
    // The continuous analysis runs for the tester.
    model_->AutoAnalysis = 1;
  }
  return window;
}

TBaseZolveryWindow* TCircuitWin::InstrumentWindow(InstrumentKind kind, int number) const {
  const auto table = WindowTable(kind);
  // A number outside the table gives null.
  return number >= 0 && number < static_cast<int>(table.size()) ? table[number] : nullptr;
}

void TCircuitWin::DeleteInstrument(InstrumentKind kind, int number) {
  TBaseZolveryWindow* window = InstrumentWindow(kind, number);
  // An empty slot leaves nothing to close.
  if (!window) return;
  // Closed as the user closes it: the number goes back and the probes leave
  // the sheet, whatever ends the window (a file read, an undo step).
  if (auto* link = dynamic_cast<InstrumentRecordLink*>(window)) {
    link->CloseWindow();
  } else if (numbers_) {
    numbers_->GiveBack(kind, number);
  }
  delete window;
}

void TCircuitWin::CloseAllInstruments() {
  for (InstrumentKind kind :
       {InstrumentKind::kScope, InstrumentKind::kAnalyzer, InstrumentKind::kTester}) {
    // DeleteInstrument skips empty slots, so every slot up to the limit can be passed.
    for (int n = 0; n < InstrumentLimit(kind); ++n) DeleteInstrument(kind, n);
  }
}

bool TCircuitWin::IdentifyInstrument(const void* window, InstrumentKind& kind, int& number) const {
  for (InstrumentKind k :
       {InstrumentKind::kScope, InstrumentKind::kAnalyzer, InstrumentKind::kTester}) {
    const auto table = WindowTable(k);
    for (int n = 0; n < static_cast<int>(table.size()); ++n) {
      // Windows are matched by their stacking-order key. The first match wins, and when nothing
      // matches, kind and number are left untouched.
      if (table[n] && ZOrderKey(table[n]) == window) {
        kind = k;
        number = n;
        return true;
      }
    }
  }
  return false;
}

void TCircuitWin::DetachSteppedWindow(SteppedWindow* window) {
  tick_->RemoveWindow(window);
  model_->ZOrder.Remove(ZOrderKey(window));
  for (InstrumentKind kind :
       {InstrumentKind::kScope, InstrumentKind::kAnalyzer, InstrumentKind::kTester}) {
    for (TBaseZolveryWindow*& entry : WindowTable(kind)) {
      // The table entry is converted to SteppedWindow* before the compare, so the pointer that was
      // passed in matches the entry that holds it.
      if (entry && static_cast<SteppedWindow*>(entry) == window) entry = nullptr;
    }
  }
}

void TCircuitWin::PlaceTesterWindow(int probe, bool show) {
  // probe indexes TesterProbes, two per tester. Probe 5 belongs to tester 5/2 = 2.
  if (probe < 0 || probe >= static_cast<int>(model_->TesterProbes.size())) return;
  const std::size_t tester = static_cast<std::size_t>(probe / 2);
  TBaseZolveryWindow* window = TesterWindows[tester];
  const DigitalTesterLink* link = TesterLink(window);
  if (!window) return;
  // The size the tester asks for, in sheet units; a window without one
  // keeps its size.
  TesterReadoutView readout;
  if (link) readout = link->Readout();
  const bool sized = readout.width > 0 && readout.height > 0;
  IntRect r;
  // When no rectangle can be worked out, the window stays where it is and its out-of-sight flag is
  // left unchanged.
  if (!TesterWindowRect(model_->TesterProbes[probe], GetScrollOrigin(false), zoom_,
                        sized ? readout.width : 0, sized ? readout.height : 0, show, r)) {
    return;
  }
  // Placing with show false marks the tester out of sight, and scrollContentsBy then leaves it
  // where it is.
  tester_out_of_sight_[tester] = !show;
  window->move(r.left, r.top);
  // The window is resized only when the readout gave both a width and a height.
  if (sized) window->resize(r.right - r.left, r.bottom - r.top);
}

bool TCircuitWin::TesterOutOfSight(int tester) const {
  // A tester out of range reads as in sight.
  return tester >= 0 && tester < kTesters && tester_out_of_sight_[static_cast<std::size_t>(tester)];
}

void TCircuitWin::GiveBackInstrumentNumber(InstrumentKind kind, int number) {
  if (numbers_) numbers_->GiveBack(kind, number);
}

void TCircuitWin::SaveInstrumentRecords(StoredInstrumentRecords& records) {
  instrument_links_->SaveRecords(records);
}

void TCircuitWin::RestoreWindowPlacement() {
  StoredInstrumentRecords* records = undo_host_->InstrumentRecords();
  // Needs both the stored records and the positions object; without either, nothing moves.
  if (!records || !positions_) return;
  InstrumentWindowSet windows;
  // The placement is told which scopes and analysers exist now; testers are not part of the set.
  for (int n = 0; n < kScopes; ++n) windows.scope[n] = ScopeWindows[n] != nullptr;
  for (int n = 0; n < kAnalyzers; ++n) windows.analyzer[n] = AnalyzerWindows[n] != nullptr;
  // The exit state was written by this program, and after the read the file
  // version is the present one.
  positions_->RestoreWindowPlacement(records->view, *records, windows,
                                     InstrumentPositions::kCurrentVersion);
}

void TCircuitWin::ShowStoredInstruments() {
  if (const StoredInstrumentRecords* records = undo_host_->InstrumentRecords()) {
    instrument_links_->ShowStoredInstruments(*records);
  }
}

void TCircuitWin::CmInstrument(InstrumentKind kind) {
  // -1 is passed as the number; TakeInstrumentNumber decides which slot that gives.
  TBaseZolveryWindow* window = CreateInstrument(kind, -1);
  if (!window) return;
  // A window with a settings record places itself as the settings say.
  if (auto* link = dynamic_cast<InstrumentRecordLink*>(window)) {
    link->PerformCreate();
  } else {
    window->show();
  }
  // Focus goes back to the schematic once the new window is up.
  setFocus();
  viewport()->update();
  // The new probe lines start the instrument at the next tick.
  BuildNetlist(1);
}

std::optional<bool> TCircuitWin::CommandChecked(int command) const {
  // The interval commands take their check mark from IntervalChecked.
  if (command >= kCmInterval50 && command <= kCmIntervalStop) return IntervalChecked(command);
  return ViewEditCommandChecked(command);
}

std::optional<CommandState> TCircuitWin::CommandEnable(int command) const {
  // Any command that carries a check mark counts as enabled and reports that mark.
  if (const std::optional<bool> checked = CommandChecked(command)) {
    return CommandState{true, checked};
  }
  // The part display dialog needs at least one part.
  if (command == kCmChangeCirNum) return CommandState{model_->PartCount > 0, {}};
  if (command == kCmFindObject || command == kCmSaveNetlist) {
    return CommandState{true, {}};
  }
  if (command == kCmOscilloscope || command == kCmAnalyzer || command == kCmTester) {
    return CommandState{InstrumentCommandEnabled(command), {}};
  }
  if (std::optional<bool> enabled = EditCommandEnabled(command)) {
    return CommandState{*enabled, {}};
  }
  return ViewEditCommandEnable(command);
}

bool TCircuitWin::InstrumentCommandEnabled(int command) const {
  // Any command other than the oscilloscope and the analyser is taken as the tester.
  const InstrumentKind kind = command == kCmOscilloscope ? InstrumentKind::kScope
                              : command == kCmAnalyzer   ? InstrumentKind::kAnalyzer
                                                         : InstrumentKind::kTester;
  // 0 available, 1 shown by a courseware page, 2 withheld by it.
  const int state =
      frame_services_.get_instrument_button ? frame_services_.get_instrument_button(command) : 0;
  // A kind with no maker is never enabled, whatever the page says.
  if (!factory_.For(kind)) return false;
  // A page withholds only the oscilloscope and the analyser; a tester has
  // no button for it to hold (its state reads 2 always).
  if (state == 2 && kind != InstrumentKind::kTester) return false;
  // A page that shows the button enables it even when no number is free.
  if (state == 1) return true;
  if (!numbers_) return false;
  // A number is taken and given back at once: is one free?
  const int n = numbers_->TakeLowest(kind);
  if (n == kNoInstrumentNumber) return false;
  numbers_->GiveBack(kind, n);
  return true;
}

void TCircuitWin::SetTool(const QCursor& cursor, int tool_code, bool keep_tool) {
  // The cursor is set before the controller switches tools.
  editing_->SetCommandCursor(tool_code, cursor);
  edit_->SetTool(tool_code, keep_tool);
}

void TCircuitWin::SetZoomMode(int mode) {
  // Kept for the ZoomRequest that Zoom builds.
  zoom_direction_ = mode;
  edit_->SetZoomMode(mode);
}

void TCircuitWin::ResetEditState() { edit_->RestoreEditMode(); }

void TCircuitWin::ClearProbeHover() {
  // All three hover slots are cleared and any probe tooltip closes.
  edit_->HoverScopeProbe = edit_->HoverAnalyzerProbe = edit_->HoverTesterProbe = kNoHoverProbe;
  edit_->CloseTooltip();
}

void TCircuitWin::EditTimer(int timer_id) {
  // The automatic analysis rule follows every timer message of the window.
  tick_->OnTimer(timer_id, [this, timer_id] { edit_->EvTimer(timer_id); });
}

// --- View.

void TCircuitWin::Zoom(int target) {
  ZoomRequest q;
  q.target = target;
  q.direction = zoom_direction_;
  q.zoom = zoom_;
  // The mouse position lets ComputeZoom keep the point under the cursor in place.
  q.mouse = {MousePoint.x, MousePoint.y};
  // Raw scroll-bar values in pixels, not sheet units.
  q.scroll = GetScrollOrigin(true);
  q.page = {viewport()->width(), viewport()->height()};
  q.sheet_width = sheet_width_;
  q.sheet_height = sheet_height_;
  const ZoomResult r = ComputeZoom(q);
  // When nothing changed, nothing is repainted and no undo snapshot is taken.
  if (!r.changed) return;
  zoom_ = r.zoom;
  // One arrow step now scrolls one zoom unit of pixels.
  horizontalScrollBar()->setSingleStep(zoom_);
  verticalScrollBar()->setSingleStep(zoom_);
  // The range is widened before the values are set; QScrollBar would clamp new values to the old
  // range.
  UpdateScrollRange();
  horizontalScrollBar()->setValue(r.scroll.x);
  verticalScrollBar()->setValue(r.scroll.y);
  // The cursor is moved only while the view is on screen.
  if (viewport()->isVisible())
    QCursor::setPos(viewport()->mapToGlobal(QPoint(r.cursor.x, r.cursor.y)));
  ShowZoomAndNodeStatus();
  markers_->Reposition();
  Redraw();
  // Each real zoom change becomes an undo step.
  TakeUndoSnapshot();
}

// Only swaps the value. No range, marker or redraw update happens, so RenderSheet can use it
// around one render and put the old zoom back.
int TCircuitWin::SetZoom(int zoom) {
  const int previous = zoom_;
  zoom_ = zoom;
  return previous;
}

void TCircuitWin::RestoreZoom(int stored_zoom) { Zoom(ClampStoredZoom(stored_zoom)); }

void TCircuitWin::RestoreView(int stored_zoom, IntPoint sheet_origin) {
  // No centring on the mouse here: the stored origin decides the view.
  zoom_ = ClampStoredZoom(stored_zoom);
  horizontalScrollBar()->setSingleStep(zoom_);
  verticalScrollBar()->setSingleStep(zoom_);
  // The range comes before ScrollToSheet for the same clamping reason as in Zoom.
  UpdateScrollRange();
  ScrollToSheet(sheet_origin);
  ShowZoomAndNodeStatus();
  markers_->Reposition();
  Redraw();
}

void TCircuitWin::UpdateScrollRange() {
  const IntPoint range =
      ScrollRange(zoom_, sheet_width_, sheet_height_, viewport()->width(), viewport()->height());
  // A sheet smaller than the view gives a negative range, which is held at 0.
  horizontalScrollBar()->setRange(0, std::max(0, range.x));
  verticalScrollBar()->setRange(0, std::max(0, range.y));
  // A page step of at least 1 even when the viewport has no size.
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
}

void TCircuitWin::ShowZoomAndNodeStatus() {
  SetStatusText(ZoomStatusText(zoom_, StandardZoom, node_count_));
}

IntPoint TCircuitWin::GetScrollOrigin(bool raw) const {
  const IntPoint pos{horizontalScrollBar()->value(), verticalScrollBar()->value()};
  // raw gives the bars' pixel values; otherwise the position is turned into sheet units through
  // zoom_.
  return raw ? pos : ScrollOriginInSheet(pos, zoom_);
}

void TCircuitWin::ScrollToSheet(IntPoint sheet_point) {
  // Sheet units become pixel positions at the current zoom.
  horizontalScrollBar()->setValue(ZoomCoord(sheet_point.x, zoom_));
  verticalScrollBar()->setValue(ZoomCoord(sheet_point.y, zoom_));
}

void TCircuitWin::SetGrid(int fine, int coarse) {
  fine_grid_ = fine;
  coarse_grid_ = coarse;
  Redraw();
}

void TCircuitWin::SetSheetSize(int width, int height) {
  sheet_width_ = width;
  sheet_height_ = height;
  UpdateScrollRange();
}

int TCircuitWin::GetModifierKeys() {
  const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  int bits = 0;
  // Control sets bit 0 and Shift sets bit 4, so with both held the result is 17.
  if (m & Qt::ControlModifier) bits |= 1;
  if (m & Qt::ShiftModifier) bits |= 1 << 4;
  return bits;
}

// --- Colours.

void TCircuitWin::SetPalette(const ProgramPalette& palette) {
  palette_ = palette;
  // Goes up on every palette change.
  ++color_serial_;
  RecreatePens(true);
  Redraw();
}

void TCircuitWin::RecreatePens(bool) {
  // The flag is ignored. The scheme is rebuilt from the palette, and its part colour serves as
  // both label colours.
  scheme_ = BuildColorScheme(palette_);
  decorations_->SetLabelColors({scheme_.part, scheme_.part});
}

ColorRef TCircuitWin::PaletteColor(int index) const {
  // An index outside the palette gives black.
  return index >= 0 && index < kProgramPaletteSize ? palette_[static_cast<std::size_t>(index)]
                                                   : kColorBlack;
}

ColorRef TCircuitWin::GetBackColor(bool grey) const {
  return grey ? ToGrey(background_) : background_;
}

void TCircuitWin::SetBackColor(ColorRef color) {
  // Only the low 24 bits are kept, so any flag bits above them are dropped.
  background_ = color & 0xFFFFFF;
  UpdateBackPens();
  markers_->UpdateBrushes();
  Redraw();
}

void TCircuitWin::ChangeBackColor(ColorRef color) {
  SetBackColor(color);
  // Unlike SetBackColor, this marks the circuit modified and takes an undo step.
  model_->Modified = 1;
  TakeUndoSnapshot();
}

void TCircuitWin::UpdateBackPens() {
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Base, ToQColor(background_));
  viewport()->setPalette(pal);
}

ColorRef TCircuitWin::BrushColor(ColorRef pen_color, bool grey) const {
  ColorRef color = pen_color & 0xFFFFFF;
  // With kPaletteIndexFlag set, the low 16 bits are a palette index. kPaletteIndexFlag | 3 gives
  // palette_[3], and an index past the palette gives black. Without the flag, the low 24 bits are
  // the colour itself.
  if (pen_color & kPaletteIndexFlag) {
    const unsigned index = pen_color & 0xFFFF;
    color = index < palette_.size() ? palette_[index] : kColorBlack;
  }
  return grey ? ToGrey(color) : color;
}

// --- Painting.

PaintContext TCircuitWin::MakeContext(PaintMode mode, const IntRect& device_rect) const {
  PaintContext c;
  c.mode = mode;
  c.zoom = zoom_;
  c.background = background_;
  c.print_grey = print_grey_;
  c.bitmap_grey = bitmap_grey_;
  c.tool = edit_->CurrentTool;
  c.dragging = edit_->SetDragActive;
  c.drag_copy = edit_->CtrlHighlight;
  c.selected_junction_count = model_->SelectedJunctionCount;
  // An analyser probe drag wins when both flags are set; with neither, the drag fields keep their
  // defaults.
  if (edit_->AnalyzerProbeDragged) {
    c.dragged_probe_table = kProbeTableAnalyzer;
    c.dragged_probe_slot = edit_->HoverAnalyzerProbe;
  } else if (edit_->TesterProbeDragged) {
    c.dragged_probe_table = kProbeTableTester;
    c.dragged_probe_slot = edit_->HoverTesterProbe;
  }
  c.fine_grid = fine_grid_;
  c.coarse_grid = coarse_grid_;
  c.display_size_flag = display_size_flag_;
  c.jis_symbols = jis_symbols_;
  c.device_rect = device_rect;
  c.selected_junction_count = model_->SelectedJunctionCount;
  c.scheme = &scheme_;
  c.symbols = &symbols_;
  c.testers = MeasuringTesterFlags(*model_);
  return c;
}

void TCircuitWin::PaintCircuit(QPainter& painter, PaintMode mode, const IntRect& device_rect) {
  QtCircuitPainter qt(painter);
  zb::PaintCircuit(*model_, MakeContext(mode, device_rect), qt, *layers_);
  // The painter is handed back in normal compositing, whatever mode the circuit painting left it
  // in.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QImage TCircuitWin::RenderSheet(const IntRect& sheet_rect, int zoom, PaintMode mode,
                                bool grey_background) {
  // MakeContext reads zoom_, so the requested zoom stands for this render and the previous one
  // comes back afterwards.
  const int saved = SetZoom(zoom);
  // The rectangle is inset by one unit on each side. Sheet rect (0,0)-(1001,501) is painted as
  // (1,1)-(1000,500).
  const IntRect inner{sheet_rect.left + 1, sheet_rect.top + 1, sheet_rect.right - 1,
                      sheet_rect.bottom - 1};
  const int x0 = ZoomCoord(inner.left, zoom), y0 = ZoomCoord(inner.top, zoom);
  // Each side is at least one pixel, so the image is never empty.
  const int w = std::max(1, ZoomCoord(inner.right, zoom) - x0);
  const int h = std::max(1, ZoomCoord(inner.bottom, zoom) - y0);
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(ToQColor(GetBackColor(grey_background)));
  {
    QPainter painter(&image);
    // Shifts the zoomed point (x0,y0) to the image's top-left corner.
    painter.translate(-x0, -y0);
    PaintCircuit(painter, mode, {x0, y0, x0 + w, y0 + h});
  }
  SetZoom(saved);
  return image;
}

void TCircuitWin::CopyAsBitmap(const IntRect& sheet_rect) {
  if (!BitmapCopyAllowed(sheet_rect)) return;
  // Nothing is copied when BitmapCopyAllowed refuses the rectangle.
  QGuiApplication::clipboard()->setImage(CircuitPicture(sheet_rect));
}

void TCircuitWin::DrawSelection(QPainter& painter, int part_index) {
  QtCircuitPainter qt(painter);
  zb::DrawSelection(*model_, MakeContext(PaintMode::kSelection, {}), qt, *layers_, part_index);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCircuitWin::DrawParts(QPainter& painter, int part_index) {
  // A negative index draws nothing here, whereas DrawSelection accepts -1.
  if (part_index < 0) return;
  QtCircuitPainter qt(painter);
  zb::DrawParts(*model_, MakeContext(PaintMode::kScreen, {}), qt, *layers_, part_index);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

IntRect TCircuitWin::GetDrawingExtent() const { return DrawingExtent(*model_); }

void TCircuitWin::SetDCOrigin(QPainter& painter) const {
  // Uses raw pixel scroll values, so drawing happens in zoomed pixel coordinates.
  const IntPoint scroll = GetScrollOrigin(true);
  painter.resetTransform();
  painter.translate(-scroll.x, -scroll.y);
}

void TCircuitWin::SetDCOriginZoomed(QPainter& painter, int x, int y) const {
  painter.resetTransform();
  // x and y are sheet units, zoomed before the shift.
  painter.translate(-ZoomCoord(x, zoom_), -ZoomCoord(y, zoom_));
}

void TCircuitWin::SetZoomedUpdateRect(const IntRect& r) {
  update_rect_ = {ZoomCoord(r.left, zoom_), ZoomCoord(r.top, zoom_), ZoomCoord(r.right, zoom_),
                  ZoomCoord(r.bottom, zoom_)};
}

void TCircuitWin::ZoomPolyline(QPainter& painter, std::span<const SheetPoint> points) const {
  QPolygon poly;
  // At most kMaxStrokePoints points are drawn; any further points are ignored.
  for (const SheetPoint& p : points.first(std::min<std::size_t>(points.size(), kMaxStrokePoints))) {
    poly << QPoint(ZoomCoord(p.x, zoom_), ZoomCoord(p.y, zoom_));
  }
  painter.drawPolyline(poly);
}

void TCircuitWin::ZoomTextOut(QPainter& painter, int x, int y, std::string_view text) const {
  // The text is CP932 and is converted to UTF-8 for Qt.
  painter.drawText(QPoint(ZoomCoord(x, zoom_), ZoomCoord(y, zoom_)),
                   QString::fromStdString(platform::Cp932ToUtf8(text)));
}

void TCircuitWin::DrawJunctionGlyph(QPainter& painter, int x, int y) const {
  const SymbolRecord& glyph = symbols_.main[kSymbolJunction];
  // With no junction glyph loaded, nothing is drawn.
  if (glyph.Empty()) return;
  const int variant = JunctionGlyphVariant(zoom_, display_size_flag_, glyph.variant_count);
  // The offsets are pixels: the dot keeps its size at every zoom.
  const auto commands = InterpretStrokes(glyph.stroke_counts, glyph.VariantPoints(variant),
                                         ZoomCoord(x, zoom_), ZoomCoord(y, zoom_), 10);
  PaintDrawCommands(painter, commands);
}

void TCircuitWin::EraseTesterNumber(int tester_probe) {
  // A probe index outside TesterProbes is ignored.
  if (tester_probe < 0 || tester_probe >= static_cast<int>(model_->TesterProbes.size())) return;
  const IntRect r = TesterNumberRect(model_->TesterProbes[tester_probe]);
  InvalidateSheetRect(r.left, r.top, r.right, r.bottom, true);
}

void TCircuitWin::paintEvent(QPaintEvent* event) {
  QPainter out(viewport());
  // Nothing is drawn while start-up has failed.
  if (StartupStatus > 0) return;
  const qreal dpr = viewport()->devicePixelRatioF();
  // The size is in device pixels. A change of window size or pixel ratio makes a new, blank image,
  // which must therefore be painted whole.
  const QSize size = viewport()->size() * dpr;
  if (backing_.size() != size) {
    backing_ = QImage(size, QImage::Format_RGB32);
    backing_.setDevicePixelRatio(dpr);
    backing_dirty_ = true;
  }
  // Only the inverted pictures changed since the last paint: the image has
  // them already. Anything else paints the circuit anew and puts the shown
  // pictures back over it.
  if (backing_dirty_ || !(event->region() - feedback_region_).isEmpty()) {
    backing_.fill(ToQColor(background_));
    QPainter painter(&backing_);
    const IntPoint scroll = GetScrollOrigin(true);
    // Raw scroll pixels, so the sheet is painted at the current scroll position.
    painter.translate(-scroll.x, -scroll.y);
    const IntRect device{scroll.x, scroll.y, scroll.x + viewport()->width(),
                         scroll.y + viewport()->height()};
    PaintCircuit(painter, PaintMode::kScreen, device);
    // A dragged set leaves its items in grey where they stand until the
    // release.
    if (edit_->SetDragActive) PaintCircuit(painter, PaintMode::kDragOverlay, device);
    DrawFindHighlight(painter);
    // A selection that is not being dragged stands in the tool's colours.
    if (edit_->HasSelection() && !edit_->SelectionImageShown()) DrawSelection(painter, -1);
    // The feedback pictures shown at the moment are painted again over the fresh circuit.
    const FeedbackPaint feedback = MakeFeedbackPaint();
    for (const FeedbackItem& item : editing_->Ledger().Shown()) {
      PaintFeedback(painter, item, feedback);
    }
    backing_dirty_ = false;
  }
  // Cleared after every paint, because the image now holds what those areas show.
  feedback_region_ = QRegion();
  out.drawImage(0, 0, backing_);
  // -1 becomes -2 once a paint has completed.
  if (StartupStatus == -1) StartupStatus = -2;
}

FeedbackPaint TCircuitWin::MakeFeedbackPaint() {
  FeedbackPaint paint;
  paint.zoom = zoom_;
  paint.draw_selection = [this](QPainter& painter) { DrawSelectionInverted(painter); };
  paint.selection_bounds = edit_->SelectionBounds();
  return paint;
}

// Draws straight into backing_ and asks for an update of the item's bounds only. That area joins
// feedback_region_, so the coming paintEvent finds nothing outside it and just copies the image.
void TCircuitWin::DrawFeedback(const FeedbackItem& item) {
  // A paint to come puts the ledger's pictures back itself.
  if (backing_.isNull() || backing_dirty_ || StartupStatus > 0) {
    viewport()->update();
    return;
  }
  const IntPoint scroll = GetScrollOrigin(true);
  const FeedbackPaint paint = MakeFeedbackPaint();
  {
    QPainter painter(&backing_);
    painter.translate(-scroll.x, -scroll.y);
    PaintFeedback(painter, item, paint);
  }
  const QRect area = FeedbackBounds(item, paint).translated(-scroll.x, -scroll.y);
  feedback_region_ += area;
  viewport()->update(area);
}

void TCircuitWin::DrawSelectionInverted(QPainter& painter) {
  QtCircuitPainter qt(painter);
  InvertingCircuitPainter inverted(qt);
  PaintContext c = MakeContext(PaintMode::kSelection, {});
  // The selection is drawn in inverting mode through the inverting painter.
  c.xor_context = true;
  zb::DrawSelection(*model_, c, inverted, *layers_, -1);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCircuitWin::resizeEvent(QResizeEvent* event) {
  // The base class handles the resize first, then the range is fitted to the new viewport size.
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

// The distances are ignored; everything is placed again from the scroll bars' current values.
void TCircuitWin::scrollContentsBy(int, int) {
  markers_->Reposition();
  // The testers stay beside their probes; one out of sight stays there.
  for (int t = 0; t < kTesters; ++t) {
    // Tester t starts at probe 2t. Testers marked out of sight are left where they are.
    if (TesterWindows[t] && !TesterOutOfSight(t)) PlaceTesterWindow(2 * t, true);
  }
  // The backing image shows the old scroll position, so the whole view is painted again.
  Redraw();
}

}  // namespace zb
