#pragma once
// The schematic window: the main frame's client, a scroll area over the
// drawing sheet, owner of the circuit model and of the 50 ms instrument
// timer that steps the instruments. It paints the circuit into a backing
// image through the paint plan, keeps the zoom, scroll range and status text,
// the colour scheme from the program palette and the background colour, and
// copies the circuit as a picture. It owns the continuous analysis, first in
// the tick, and the instrument windows with their probe slots.
#include <QAbstractScrollArea>
#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_state.h"
#include "model/cir_if_mng.h"
#include "model/circuit_file_reader.h"
#include "model/circuit_model.h"
#include "model/generator_lines.h"
#include "model/instrument_position.h"
#include "partlib/model_dialog_host.h"
#include "partlib/parts_library.h"
#include "schematic/block_transfer.h"
#include "schematic/circuit_paint.h"
#include "schematic/clipboard_commands.h"
#include "schematic/copy_buffers.h"
#include "schematic/edit_controller.h"
#include "schematic/find_object_rules.h"
#include "schematic/found_part_highlight.h"
#include "schematic/instrument_creation.h"
#include "schematic/instrument_host.h"
#include "schematic/instrument_tick.h"
#include "schematic/part_dialog_table.h"
#include "schematic/part_graph_data.h"
#include "schematic/part_property_dispatcher.h"
#include "schematic/part_terminals.h"
#include "schematic/schematic_ids.h"
#include "schematic/selection_set.h"
#include "schematic/sheet_object_book.h"
#include "schematic/symbol_store.h"
#include "schematic/ui/circuit_win_editing.h"
#include "schematic/ui/circuit_win_markers.h"
#include "schematic/ui/circuit_win_pages.h"
#include "schematic/ui/circuit_win_undo_host.h"
#include "schematic/ui/indicate_window.h"
#include "schematic/ui/instrument_owner.h"
#include "schematic/ui/instrument_window_factory.h"
#include "schematic/ui/part_decoration_layers.h"
#include "schematic/ui/qt_clipboard_port.h"
#include "schematic/ui/schematic_client.h"
#include "schematic/ui/text_set_dlg.h"
#include "schematic/ui/xor_feedback_painter.h"
#include "simulation/cir_analysis.h"

namespace zb {

class ChangeCirNum;
class EngineHost;
class CircuitWinInstruments;
class CircuitWinMarkerHost;
class FindObjectDlg;
class PartDecorationLayers;
class ProbeMarkerSet;
class SchematicEngineHost;
class TBaseZolveryWindow;

class TCircuitWin : public QAbstractScrollArea,
                    public ModelHost,
                    public InstrumentTickHost,
                    public InstrumentOwner,
                    public SchematicClient,
                    public PropertyDispatchHost,
                    public FindHost,
                    public SheetObjectHost,
                    public ModelDialogHost {
  Q_OBJECT

 public:
  explicit TCircuitWin(QWidget* parent = nullptr);
  ~TCircuitWin() override;
  // The window's class name, its object name too.
  static constexpr const char* GetClassName() { return "ZolvemberanthWin"; }

  // --- Set-up and lifecycle.
  // The frame's creation of its client: pens, the parts-library tables,
  // the pin codes, the user's colours and the instrument timer.
  void SetupWindow() override;
  // Folder of the symbol files (the program's data folder).
  void SetSymbolFolder(const std::filesystem::path& folder) { symbol_folder_ = folder; }
  const std::filesystem::path& SymbolFolder() const { return symbol_folder_; }
  // Where the parts-library tables, the pin codes and the colours are read.
  void SetPartsLibraryFolders(PartsLibraryFolders folders) {
    parts_library_.SetFolders(std::move(folders));
  }
  // The generator line tables the application owns.
  void SetSourceLines(GeneratorLines* lines) { source_lines_ = lines; }
  // The sound-file window's input slots (the application's).
  void SetSignalFiles(SignalFileSlots* files) { signal_files_ = files; }
  bool LoadSymbols(bool jis) override;
  SymbolStore& Symbols() { return symbols_; }
  const SymbolStore& Symbols() const override { return symbols_; }
  // Asked before the program closes: a pending pasted set is dropped, the
  // colour chooser's custom colours are written.
  bool CanClose() override;
  bool ModelEditsMayGo() override { return ModelDialogsCanClose(); }
  // Rebuilds the netlist through the editing's builder (with an undo
  // checkpoint when `snapshot` is set) and shows the node count.
  void BuildNetlist(int snapshot) override;

  // --- SchematicClient: what the frame sets and reads beyond the sections
  // below.
  void ApplySettings(const SchematicSettings& settings) override;
  bool FreeTerminals() const override { return decorations_->OpenPins().enabled; }
  // The marks follow at once.
  void SetFreeTerminals(bool on) override;
  void SetDefaultCursor(const QCursor& cursor) override { viewport()->setCursor(cursor); }
  void RestartAnalysis() override;
  bool CircuitModified() const override { return model_->Modified != 0; }
  void SetCircuitModified(bool modified) override { model_->Modified = modified ? 1 : 0; }
  int GeneratorCount() const override { return model_->GeneratorCount; }
  int FilterCount() const override { return model_->FilterCount; }
  void SetInstrumentsActive(bool active) override { model_->InstrumentsOperable = active; }

  // --- Parts library.
  PartsLibrary& PartsLib() { return parts_library_; }
  const PartsLibrary& PartsLib() const { return parts_library_; }
  // Parameter lists and model libraries as the circuit's function-code word
  // asks: at set-up, after a circuit file is read and on File New.
  void LoadPartsLibrary(std::uint32_t function_code) {
    parts_library_.LoadPartsLibrary(function_code);
  }
  bool ReadDialogLayouts() { return parts_library_.ReadDialogLayouts(); }
  bool ReadParamTables() { return parts_library_.ReadParamTables(); }
  // All pin codes 3, then "PtsAcDef.txt".
  void ReadPinAttributes();
  // The colour chooser's custom colours from and to "MkColor.dat".
  void ReadUserColors();
  void WriteUserColors();

  // --- ModelHost.
  const void* OwnerWindow() const override { return static_cast<const QWidget*>(this); }
  void SetStatusText(std::string_view text) override;
  void InvalidateAll(bool erase) override;
  void InvalidateSheetRect(int left, int top, int right, int bottom, bool erase) override;
  const PartGeometry* Geometry() const override { return &geometry_; }
  void InvalidatePart(int part_index) override;
  GeneratorLines* SourceLines() override { return source_lines_; }
  SignalFileSlots* SignalFiles() override { return signal_files_; }
  // A checkpoint of the undo history after a completed edit.
  void TakeUndoSnapshot() override { undo_->TakeSnapshot(); }
  // Digital tester 1..8 as its window reports it; none while it is closed.
  TesterState Tester(int tester) const override;
  void RequestTesterUpdate(int tester) override;

  // --- Selection blocks and the undo history.
  SelectionSet& Selection() { return selection_; }
  BlockTransfer& Blocks() { return *blocks_; }
  CirIfMng& UndoHistory() { return *undo_; }
  CircuitWinUndoHost& UndoPorts() { return *undo_host_; }
  // Each true when parts, wires, junctions, numbering or instruments came
  // back (the caller then rebuilds the netlist); the selection set then
  // holds the difference to repaint.
  // A step back or forward may take the part of a model dialog away.
  bool Undo() {
    const bool changed = undo_->Undo();
    DeleteStaleModelDlgs();
    return changed;
  }
  bool Redo() {
    const bool changed = undo_->Redo();
    DeleteStaleModelDlgs();
    return changed;
  }
  // New, Open and every circuit read start a new history.
  void ClearUndoHistory() { undo_->Clear(); }
  // The application's file state, whose kind and function-code words head
  // every block written.
  void SetFileState(const CircuitFileState* state) { file_state_ = state; }
  const CircuitFileState* FileState() const override { return file_state_; }
  void NotifyGraphs(int part_index) override { book_.NotifyGraphs(part_index); }
  bool DefaultPartModel(PartKind kind, std::string& name, std::vector<double>& values) override {
    return parts_library_.DefaultPartModel(kind, name, values);
  }

  // --- InstrumentTickHost.
  bool StartTimer() override;
  void StopTimer() override;
  int PendingOpenAction() const override;
  void SetPendingOpenAction(int value) override;
  void OpenCommandLineFile() override;
  void ResetAnalysisTime() override;

  // --- InstrumentOwner: the window.
  QWidget* Widget() override { return this; }
  // The parent of the instrument windows (the drawing area).
  QWidget* InstrumentParent() override { return viewport(); }
  ModelDialogHost& PartModelHost() override { return *this; }

  // --- InstrumentHost.
  CircuitModel& Model() override { return *model_; }
  std::int32_t ColorSerial() const override { return color_serial_; }
  ColorRef PaletteColor(int index) const override;
  void AttachSteppedWindow(SteppedWindow* window) override { tick_->AddWindow(window); }
  // A window that goes leaves the tick, the stacking list and its table.
  void DetachSteppedWindow(SteppedWindow* window) override;

  // --- Instruments.
  InstrumentTick& Tick() { return *tick_; }
  void AddSteppedWindow(SteppedWindow* window) { tick_->AddWindow(window); }
  void RemoveSteppedWindow(SteppedWindow* window) { tick_->RemoveWindow(window); }
  void MoveSteppedWindowFirst(SteppedWindow* window) override { tick_->MoveWindowFirst(window); }
  bool StartInstrumentTimer() { return tick_->StartInstrumentTimer(); }
  void PauseInstruments() override { tick_->PauseInstruments(); }
  void ResumeInstruments() override { tick_->ResumeInstruments(); }
  void KillInstrumentTimers() override { tick_->KillTimer(); }
  bool InstrumentTimerActive() const { return timer_.isActive(); }
  void CmInterval(int command) { tick_->CmInterval(command); }
  bool IntervalChecked(int command) const { return tick_->IntervalChecked(command); }
  // The window's own commands: true when handled. Commands it does not know
  // go on to the frame and the application.
  bool EvCommand(int command) override;
  // The check mark of a menu item of the window, when it has one.
  std::optional<bool> CommandChecked(int command) const;
  // The state of one of the window's own commands; none for other commands
  // (they go on to the frame and the application).
  std::optional<CommandState> CommandEnable(int command) const override;

  // --- Tools.
  // Makes a tool current with its cursor; `keep_tool` is handed to the drop
  // of a pending pasted set.
  void SetTool(const QCursor& cursor, int tool_code, bool keep_tool) override;
  int CurrentTool() const override { return edit_->CurrentTool; }
  // The next mouse move must not erase a placing outline.
  void SetGhostConsumed() override { edit_->ConsumeGhost(); }
  bool GhostConsumed() const { return edit_->GhostConsumed; }
  // Zoom mode: 0 off, 1 zoom in, -1 zoom out.
  void SetZoomMode(int mode) override;
  int ZoomMode() const override { return zoom_direction_; }

  // --- Editing by mouse and keyboard.
  EditController& Editing() override { return *edit_; }
  CircuitWinEditing& EditingHost() { return *editing_; }
  // The courseware buttons' page commands; the application sets their
  // navigation.
  CircuitWinPages& Pages() { return *pages_; }
  // What the editing asks of the frame beyond its services: the cursor of
  // a tool and hiding the frame while an outside document is open. The
  // program sets them; each may be left empty.
  struct EditServices {
    std::function<std::optional<QCursor>(int tool)> tool_cursor;
    std::function<void(bool show)> show_frame;
  };
  void SetEditServices(EditServices services) { edit_services_ = std::move(services); }
  const EditServices& EditingServices() const { return edit_services_; }
  // Timers 50, 51, 60, 61, 70 and 80 stop (a circuit is read).
  void KillEffectTimers() { edit_->KillEffectTimers(); }
  // After a circuit was read: the tool before a temporary one comes back,
  // no probe is hovered.
  void ResetEditState();
  void ClearProbeHover();
  // One of the editing timers fired (a timer message of the window).
  void EditTimer(int timer_id);
  // The window's image between paints.
  const QImage& BackingImage() const { return backing_; }
  // A picture inverted on the backing image and shown; the ledger already
  // holds it (or not).
  void DrawFeedback(const FeedbackItem& item);
  // The selection set at its copies' places, every pen inverting.
  void DrawSelectionInverted(QPainter& painter);
  // The whole image is painted anew at the next paint.
  void Redraw() override;
  // What the window asks of the main frame, which sets these.
  void SetFrameServices(FrameServices services) override { frame_services_ = std::move(services); }
  const FrameServices& Frame() const { return frame_services_; }
  // The right button asks the frame for its context menu (a point in the
  // drawing area).
  void SetContextMenuHandler(std::function<void(QPoint)> handler) override {
    context_menu_ = std::move(handler);
  }
  void ShowContextMenu(QPoint at) {
    if (context_menu_) context_menu_(at);
  }
  // The menu of the last right click, at its point.
  void ShowContextMenuAtClick() { ShowContextMenu(context_point_); }
  // The application's command-line file: its flag and its opening.
  struct CommandLineHooks {
    std::function<int()> get;
    std::function<void(int)> set;
    std::function<void()> open;
  };
  void SetCommandLineHooks(CommandLineHooks hooks) { command_line_ = std::move(hooks); }

  // --- The continuous analysis (the window's engine host draws its LEDs and
  // tells the testers).
  TCirAnalysis& CirAnalysis() override { return *cir_analysis_; }
  // What the engines need of the schematic (the oscilloscopes' own runs).
  EngineHost& AnalysisHost() override;
  // An LED part's lit state is stored in the part and its lamp redrawn.
  void DrawLedState(int part, double current, bool lit);
  // Every open tester reads the new results at its next step.
  void NotifyTesters();

  // --- Instrument windows and their probe slots.
  void SetInstrumentFactory(InstrumentWindowFactory factory) { factory_ = std::move(factory); }
  void SetInstrumentNumbers(InstrumentNumberSource* numbers) { numbers_ = numbers; }
  // The frame's conversions of the instruments' stored positions (null: the
  // records keep their positions).
  void SetInstrumentPositions(const InstrumentPositions* positions) { positions_ = positions; }
  // With -1 the lowest free number, else that number (a window holding it
  // is replaced). The window is made, not shown; null when no number is
  // free or the kind has no maker.
  TBaseZolveryWindow* CreateOscilloscope(int number);
  TBaseZolveryWindow* CreateAnalyzer(int number);
  TBaseZolveryWindow* CreateTester(int number);
  TBaseZolveryWindow* CreateInstrument(InstrumentKind kind, int number);
  // The window of instrument `number`, or null.
  TBaseZolveryWindow* InstrumentWindow(InstrumentKind kind, int number) const override;
  // Closes the window as the user does (the number back, the probes
  // parked) and deletes it.
  void DeleteInstrument(InstrumentKind kind, int number);
  void CloseAllInstruments();
  // Which instrument a stacking-list entry is.
  bool IdentifyInstrument(const void* window, InstrumentKind& kind, int& number) const;
  // The instrument windows with their settings records (the undo history's
  // instruments; the reader's show; the save's records).
  CircuitWinInstruments& InstrumentLinks() { return *instrument_links_; }
  void SaveInstrumentRecords(StoredInstrumentRecords& records) override;
  // At start-up, from the records the undo ports hold (see SchematicClient).
  void RestoreWindowPlacement() override;
  void ShowStoredInstruments() override;
  void PlaceTesterWindow(int probe, bool show) override;
  bool TesterOutOfSight(int tester) const override;
  void GiveBackInstrumentNumber(InstrumentKind kind, int number) override;
  // The instrument windows by number, null when closed.
  std::array<TBaseZolveryWindow*, kScopes> ScopeWindows{};
  std::array<TBaseZolveryWindow*, kAnalyzers> AnalyzerWindows{};
  std::array<TBaseZolveryWindow*, kTesters> TesterWindows{};

  // --- File New and Open (circuit_win_file_commands.cpp).
  // Empties the circuit as File New does (the netlist is built afterwards
  // by the caller), then repaints.
  void ResetCircuit() override;
  // After New's reset: the present tool again, the reset counter raised,
  // the probes at their default places, the sheet at its size and the view
  // at its origin.
  void StartNewCircuit() override;
  // After a circuit was opened: the present tool again, a repaint.
  void CircuitOpened() override;
  // Shows every oscilloscope and analyser window that exists.
  void ShowInstrumentWindows() override;
  // Closes the open part-setup dialogs (their owner connects it).
  void ClosePartSetupDialogs() override {
    if (close_part_dialogs_) close_part_dialogs_();
  }
  void SetPartSetupDialogCloser(std::function<void()> closer) {
    close_part_dialogs_ = std::move(closer);
  }

  // --- Copy buffers and the clipboard (circuit_win_clipboard.cpp).
  // The folder of the copy-buffer files (the user folder).
  void SetUserFolder(const std::filesystem::path& folder);
  const std::filesystem::path& UserFolder() const;
  // The selection set into "_zbobjc.cpb" (kCopyBufferMoved) or "_zbobjd.cpb"
  // (kCopyBufferDeleted); false when it could not be written.
  bool WriteCopyBuffer(int which);
  // Commands 818 (kCopyBufferDeleted) and 819 (kCopyBufferMoved) and their
  // enabler: the file opens and starts with a circuit kind word.
  void PasteCopyBuffer(int which);
  bool CanPasteCopyBuffer(int which) const;
  // The clipboard holds a block of the program that passes every check.
  bool CanPaste() const override;
  // kClearAlways, kClearOwnData or kClearDamagedOwnData (a circuit read).
  void ClearClipboard(int mode);
  ClipboardCommands& Clipboard() { return *clipboard_; }
  // The edit commands. While a text field of the window has the keyboard
  // focus, cut, copy, paste and delete are that field's.
  void CmCut();
  void CmCopy();
  void CmPaste();
  void CmDelete();
  void CmSetupSelection();
  void CmPasteBufferD() { PasteCopyBuffer(kCopyBufferDeleted); }
  void CmPasteBufferC() { PasteCopyBuffer(kCopyBufferMoved); }
  // The attributes of the single clipboard item onto the selected items of
  // its kind.
  bool PasteAttributes(const BlockItem& item);
  // The state of an edit command above; none for other commands.
  std::optional<bool> EditCommandEnabled(int command) const;
  // A floating pasted set goes without being placed.
  void DropPendingPaste(bool restore_tool) { edit_->Selection().DropPendingPaste(restore_tool); }
  // The sampling time of the circuit's sample-and-hold, 0 without one.
  double GetType63Value() const;
  // Every open tester redraws at its next step.
  void InvalidateTesters() override;

  // --- Netlist export (circuit_win_netlist_export.cpp).
  struct NetlistExportContext {
    // Where the user's own copies of the two tables lie; the shipped ones
    // lie in the symbol folder.
    std::filesystem::path document_folder;
    std::function<std::string()> caption;  // the main window's caption
    std::function<std::filesystem::path()> circuit_folder;
    // Shows the written file in the desktop's text editor; false when no
    // editor came up.
    std::function<bool(const std::filesystem::path&)> open_text_file;
  };
  void SetNetlistExport(NetlistExportContext context) { export_ = std::move(context); }
  // Command 24335: writes the netlist export to a ".net" file the user
  // chooses and opens it in the editor; the status bar says where it was
  // written, and a box too when no editor came up. The instruments go on
  // meanwhile.
  void SaveNetlist();
  void CmSaveNetlist() { SaveNetlist(); }

  // --- View: zoom, scrolling, grid, status.
  int ZoomValue() const override { return zoom_; }
  // -1 one step in the zoom direction, > 0 that zoom.
  void Zoom(int target);
  void SetZoomDirection(int direction) { zoom_direction_ = direction; }
  // Sets the zoom without any other effect (printing); returns the old one.
  int SetZoom(int zoom) override;
  // A zoom from a circuit file or an undo record, kept within 4..30.
  void RestoreZoom(int stored_zoom);
  // A stored view: its zoom (kept within 4..30) and its sheet origin.
  void RestoreView(int stored_zoom, IntPoint sheet_origin);
  int StandardZoom = kDefaultZoom;
  void UpdateScrollRange();
  void ShowZoomAndNodeStatus();
  const std::string& StatusText() const override { return status_text_; }
  void SetNodeCount(int nodes) { node_count_ = nodes; }
  // Scroll position: raw pixels, or sheet units.
  IntPoint GetScrollOrigin(bool raw) const override;
  void ScrollToSheet(IntPoint sheet_point);
  void SetGrid(int fine, int coarse) override;
  int FineGrid() const override { return fine_grid_; }
  int CoarseGrid() const override { return coarse_grid_; }
  void SetDisplaySizeFlag(int flag) { display_size_flag_ = flag; }
  void SetSheetSize(int width, int height);
  IntPoint SheetSize() const override { return {sheet_width_, sheet_height_}; }
  // The last mouse point in sheet units (the zoom centres on it).
  IntPoint MousePoint{};
  // The last mouse point snapped to the placing step.
  IntPoint GetSnappedMouse() const { return edit_->SnappedPoint; }
  // Bit word of the modifier keys: bit 0 Ctrl, bit 4 Shift.
  static int GetModifierKeys();
  // Where status texts go (the frame's status bar).
  void SetStatusSink(std::function<void(const QString&)> sink) { status_sink_ = std::move(sink); }

  // --- Colours.
  // A new program palette: the colour serial moves on, pens are made anew.
  void SetPalette(const ProgramPalette& palette) override;
  const ProgramPalette& Palette() const override { return palette_; }
  void RecreatePens(bool delete_first);
  const ColorScheme& Scheme() const override { return scheme_; }
  ColorRef GetBackColor(bool grey) const override;
  void SetBackColor(ColorRef color);
  // The background colour command: the colour, the changed flag and a
  // checkpoint.
  void ChangeBackColor(ColorRef color);
  void UpdateBackPens();
  // The colour of a pen; a palette-index colour is looked up in the palette.
  ColorRef BrushColor(ColorRef pen_color, bool grey) const;
  // The print option "B/W Flag" and the option "BmpColorCode".
  void SetPrintGrey(bool grey) override { print_grey_ = grey; }
  void SetBitmapGrey(bool grey) override { bitmap_grey_ = grey; }

  // --- Probe markers (IndicateWindow 0-31), children of the drawing area.
  ProbeMarkerSet& Markers() override { return *markers_; }
  CircuitWinMarkerHost& MarkerHost() { return *marker_host_; }

  // --- Painting.
  // The layers start as the part labels, LED lamps and probe markers.
  PartDecorationLayers& Decorations() override { return *decorations_; }
  // After command 310 switched Decorations().OpenPins().enabled: the marks
  // of the current connections, or none, at the repaint.
  void ToggleOpenPinMarks() { decorations_->ToggleOpenPinMarks(*this); }
  // The whole plan into a painter whose origin is the sheet's pixel origin
  // at the current zoom; `device_rect` is the area to cover.
  void PaintCircuit(QPainter& painter, PaintMode mode, const IntRect& device_rect) override;
  // The inside of a sheet rectangle (one unit in from each edge) at a zoom,
  // over the background (grey with `grey_background`).
  QImage RenderSheet(const IntRect& sheet_rect, int zoom, PaintMode mode, bool grey_background);
  // The selection's rectangle as a picture on the clipboard, at zoom 10.
  void CopyAsBitmap(const IntRect& sheet_rect);
  // Mode-3 redraw of the selection set (one part, or with -1 everything).
  void DrawSelection(QPainter& painter, int part_index);
  // One part with its pins, marks and labels as the screen shows it, at the
  // window's zoom (the logic dialog's preview).
  void DrawParts(QPainter& painter, int part_index) override;
  // Bounding box of the drawing in sheet units.
  IntRect GetDrawingExtent() const;

  // --- Zoomed drawing for the window's other painters.
  // The painter's origin becomes the scroll position, or a sheet point.
  void SetDCOrigin(QPainter& painter) const;
  void SetDCOriginZoomed(QPainter& painter, int x, int y) const;
  // A sheet rectangle scaled to pixels, read by the sheet objects' drawing.
  void SetZoomedUpdateRect(const IntRect& sheet_rect);
  const IntRect& ZoomedUpdateRect() const { return update_rect_; }
  // At most 300 sheet points, each scaled.
  void ZoomPolyline(QPainter& painter, std::span<const SheetPoint> points) const;
  // A CP932 text at a sheet point.
  void ZoomTextOut(QPainter& painter, int x, int y, std::string_view text) const;
  // The junction dot at a sheet point in the painter's pen.
  void DrawJunctionGlyph(QPainter& painter, int x, int y) const;

  // --- Property dialogs.
  // The item of hit kind `mode` (junction, wire, part, sheet object) at
  // table index `index`: whether it has a dialog, or (with `open`) its
  // dialog opened and an OK applied.
  bool EditPartProperties(int mode, int index, bool open) {
    return dispatcher_->EditPartProperties(mode, index, open);
  }
  // The same for what lies at a sheet point (text, junction, wire, part);
  // false when nothing is there.
  bool EditPartAt(int x, int y, bool open);
  // The settings tool's click: the dialog of what lies at the raw point.
  void EditPartAt(SheetPoint raw) { EditPartAt(raw.x, raw.y, true); }
  // The dialogs of the part kinds, registered by their subsystems.
  PartDialogTable& PartDialogs() override { return part_dialogs_; }
  // Another factory (null: the window's own table).
  void SetPartDialogFactory(PartDialogFactory* factory) {
    dispatcher_->SetDialogFactory(factory ? *factory : part_dialogs_);
  }

  // --- PropertyDispatchHost.
  // The circuit's feature word, from the application's file state.
  std::uint32_t FunctionCodeWord() const override {
    return file_state_ ? file_state_->FunctionCodeWord : 0;
  }
  void ReleaseCapture() override;
  bool HasSheetObject(int index) const override;
  int OpenSheetObjectSettings(int index) override;

  // --- Part-model dialogs (circuit_win_model_dialogs.cpp), modeless
  // children of this window, at most one per family.
  // Offers the part to the first dialog of its family: mode 0 the user asked
  // for its properties, mode 1 it is about to be removed. True when a dialog
  // took it. (-1, -1, -1) deletes every dialog.
  bool UpdatePartSetupDlg(PartKind kind, int part_index, int mode);
  // On every dialog of the kind's family (-1: all): how 0 deletes it, how 1
  // hides it with its windows.
  void CloseOrRefreshPartSetupDlgs(PartKind kind, int how);
  // Deletes every dialog whose part is gone.
  void DeleteStaleModelDlgs();
  // Every shown dialog with unsaved edits asks; false when the user stays.
  bool ModelDialogsCanClose();
  // A new dialog of the family ("Fet", "Diod", "Tr", "OpAmp") for the part.
  void OpenPartSetupPro(int part_index, std::string_view category);
  // --- ModelDialogHost.
  PartsLibrary& Library() override { return parts_library_; }
  void ChangePartType(int part_index, PartKind kind) override;

  // --- Part display and find dialogs (commands 849 and 24351).
  // A new part display dialog, shown.
  ChangeCirNum* OpenChangeCirNum();
  // The find dialog, made when there is none, shown and focused.
  FindObjectDlg* OpenFindDialog();
  FindObjectDlg* FindDialog() const;
  // After a circuit was read: no ring, the find dialog emptied.
  void ResetFindDialog();
  // An arrow key (Left and Down -1, Up and Right +1): steps the find
  // dialog's designator while a found part is highlighted; false when the
  // key is not taken for that.
  bool StepFoundItem(int step);
  // --- FindHost: the found part scrolled into view and its ring.
  void ShowFoundPart(int part_index) override;
  void StopFindHighlight() override;
  const FoundPartHighlight& Highlight() const { return highlight_; }
  // Timer 80, the ring's blink.
  QTimer& FindTimer() { return find_timer_; }
  // The ring in NOT-XOR, while it is shown, into a painter at the sheet's
  // pixel origin.
  void DrawFindHighlight(QPainter& painter) const;

  // --- Sheet objects and testers.
  SheetObjectBook& Book() override { return book_; }
  // A new sheet object or tester window (a child of the drawing area) takes
  // its place in the stacking order; its destruction is forgotten by itself.
  void RegisterObjectWindow(SheetObjectWindow& window) override;
  void InstallSheetObjects(SheetObjectHooks hooks) override;
  // --- SheetObjectHost.
  void PlaceBehind(SheetObjectWindow& window, SheetObjectWindow* above) override;
  bool IsAnswerCorrect(std::string_view name) const override {
    return answer_check_ && answer_check_(name);
  }
  // The answer list's verdict on a question (the courseware's).
  void SetAnswerCheck(std::function<bool(std::string_view)> check) {
    answer_check_ = std::move(check);
  }
  // The parts library's categories and characteristic-graph data.
  PartGraphLibrary& GraphLibrary() { return graph_library_; }
  const GraphDataSet* GetPartGraphData(PartKind kind, int& count) const override {
    return zb::GetPartGraphData(graph_library_, kind, count);
  }
  // What a text box's settings dialog takes from the schematic.
  TextSetContext TextSettingsContext() override;
  void SetTextSetChoosers(TextSetChoosers choosers) { text_choosers_ = std::move(choosers); }
  CustomColours& CustomColourTable() { return custom_colours_; }

  // A tester number is erased by repainting what lies under it.
  void EraseTesterNumber(int tester_probe);

  // --- View and editing commands (circuit_win_commands.cpp).
  // Shows or hides instruments and courseware objects by a mask: bits 1 and
  // 2 the oscilloscopes, 4 and 8 the analysers, 16..2048 the testers, bit
  // 11 + n the sheet objects with display number n. Oscilloscopes and
  // analysers in `keep_mask` stay as they are unless the mask is -1; with
  // `keep_shown` a shown instrument's window is left alone.
  void ShowInstrumentsByMask(int mask, int keep_mask, bool keep_shown) override;
  // The faces of the visible oscilloscopes and analysers, back to front, at
  // their places on the sheet; the painter's unit is a sheet unit.
  void DrawInstruments(QPainter& painter, bool print) override;
  // The picture CopyAsBitmap puts on the clipboard: the circuit inside the
  // rectangle at zoom 10 with the instruments' faces.
  QImage CircuitPicture(const IntRect& sheet_rect);
  // The frame's switch to the print colours for the faces of a circuit
  // picture with "BmpColorCode" (true), and back (false).
  void SetPrintPaletteSwitch(std::function<void(bool)> to_print) {
    print_palette_ = std::move(to_print);
  }
  // A new sheet object (400, 408, 409, 410, 411) follows the mouse until a
  // click places it; refused at its kind's limit.
  void BeginPlaceSheetObject(std::int32_t kind);
  void CmUndo();
  void CmRedo();
  // The background colour's chooser: the current colour in, an invalid
  // colour when cancelled.
  using ColorChooser = std::function<QColor(const QColor& current, QWidget* parent)>;
  void SetColorChooser(ColorChooser chooser) { color_chooser_ = std::move(chooser); }
  // The junction dots' size (command 2120).
  int JunctionSize() const { return display_size_flag_; }
  bool Flag789() const { return flag_789_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // The dispatcher's road to the part-model dialogs, and File New and Open
  // deleting them.
  void InstallModelDialogs();
  void OnFindTimer();
  // The box repainted around a highlighted part.
  void InvalidateFoundPart(int part_index, bool erase);

  PaintContext MakeContext(PaintMode mode, const IntRect& device_rect) const;
  FeedbackPaint MakeFeedbackPaint();
  // The mouse point the window keeps follows the editing's.
  void SyncMousePoint() { MousePoint = edit_->MousePoint; }

  // Commands 803, 804 and 806.
  void CmInstrument(InstrumentKind kind);
  // Their enablers: not withheld by a page, a maker for the kind and a free
  // number (or the page shows the instrument).
  bool InstrumentCommandEnabled(int command) const;
  // The view and editing commands, their states and checks.
  bool EvViewEditCommand(int command);
  std::optional<CommandState> ViewEditCommandEnable(int command) const;
  std::optional<bool> ViewEditCommandChecked(int command) const;
  void ZoomStep(int direction);
  void CmShowHideScopes();
  void CmNewText();
  void CmGroupCode(bool set);
  void CmBackColor();
  // What an undo or redo that moved leaves to repaint, and what every one
  // clears.
  void AfterUndoStep(bool restored);
  // A text object's window or edit field gave the focus back: its edit in
  // place becomes an undo step.
  void FocusChanged(QWidget* old_focus, QWidget* new_focus);
  std::span<TBaseZolveryWindow*> WindowTable(InstrumentKind kind);
  std::span<TBaseZolveryWindow* const> WindowTable(InstrumentKind kind) const;

  std::unique_ptr<CircuitModel> model_;
  SelectionSet selection_;
  std::unique_ptr<CircuitWinUndoHost> undo_host_;
  std::unique_ptr<BlockTransfer> blocks_;
  std::unique_ptr<CirIfMng> undo_;
  const CircuitFileState* file_state_ = nullptr;
  SymbolStore symbols_;
  SymbolPartGeometry geometry_{symbols_};
  std::unique_ptr<InstrumentTick> tick_;
  std::unique_ptr<SchematicEngineHost> engine_host_;
  std::unique_ptr<TCirAnalysis> cir_analysis_;
  InstrumentWindowFactory factory_;
  std::unique_ptr<CircuitWinInstruments> instrument_links_;
  std::array<bool, kTesters> tester_out_of_sight_{};
  InstrumentNumberSource* numbers_ = nullptr;
  const InstrumentPositions* positions_ = nullptr;
  QTimer timer_;
  QImage backing_;
  CircuitLayers* layers_ = nullptr;
  std::unique_ptr<PartDecorationLayers> decorations_;
  std::unique_ptr<CircuitWinMarkerHost> marker_host_;
  std::unique_ptr<ProbeMarkerSet> markers_;
  std::filesystem::path symbol_folder_;
  PartsLibrary parts_library_;
  GeneratorLines* source_lines_ = nullptr;
  SignalFileSlots* signal_files_ = nullptr;
  ProgramPalette palette_{};
  ColorScheme scheme_;
  ColorRef background_ = kColorWhite;
  std::int32_t color_serial_ = 0;
  int zoom_ = kDefaultZoom;
  int zoom_direction_ = 0;
  int fine_grid_ = kDefaultFineGrid;
  int coarse_grid_ = kDefaultCoarseGrid;
  int display_size_flag_ = 0;
  int sheet_width_;
  int sheet_height_;
  int node_count_ = 0;
  bool print_grey_ = false;
  bool bitmap_grey_ = false;
  // The symbol set last read: the JIS one lays some labels out differently.
  bool jis_symbols_ = false;
  std::string status_text_;
  std::function<void(const QString&)> status_sink_;
  CommandLineHooks command_line_;
  std::function<void()> remove_sheet_objects_;
  std::function<void()> load_answer_list_;
  std::function<void()> close_part_dialogs_;
  NetlistExportContext export_;
  IntRect update_rect_{};
  std::function<void(QPoint)> context_menu_;
  QPoint context_point_;
  std::unique_ptr<CircuitWinEditing> editing_;
  std::unique_ptr<CircuitWinPages> pages_;
  std::unique_ptr<EditController> edit_;
  QtClipboardPort clipboard_port_;
  std::unique_ptr<ClipboardCommands> clipboard_;
  EditServices edit_services_;
  // The backing image is painted anew at the next paint; between, pictures
  // are inverted on it and only their areas are shown again.
  bool backing_dirty_ = true;
  QRegion feedback_region_;
  FrameServices frame_services_;
  PartDialogTable part_dialogs_;
  std::unique_ptr<PartPropertyDispatcher> dispatcher_;
  SheetObjectBook book_{*this};
  std::function<bool(std::string_view)> answer_check_;
  PartGraphLibrary graph_library_;
  FoundPartHighlight highlight_;
  QTimer find_timer_;
  QPointer<FindObjectDlg> find_dlg_;
  // The watches on registered windows' ends, undone before the books go.
  std::vector<QMetaObject::Connection> object_links_;
  CustomColours custom_colours_{};
  TextSetChoosers text_choosers_ = StandardTextSetChoosers();
  std::function<void(bool)> print_palette_;
  ColorChooser color_chooser_;
  bool flag_789_ = false;
};

}  // namespace zb
