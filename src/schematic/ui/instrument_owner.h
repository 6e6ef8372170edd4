#pragma once
// What the windows the schematic window owns use of it: the oscilloscopes,
// analysers and testers, the courseware's sheet objects and their dialogs,
// the part dialogs, the hidden board link, and the program's save and print
// of the instruments. The schematic window implements it; these windows and
// dialogs see only this, never the window itself.
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/int_point.h"
#include "common/int_rect.h"
#include "model/part_kind.h"
#include "model/reader_host.h"
#include "schematic/circuit_paint.h"
#include "schematic/instrument_host.h"
#include "schematic/schematic_ids.h"

namespace zb {

class EditController;
class EngineHost;
class ModelDialogHost;
class PartDialogTable;
class ProbeMarkerSet;
class SheetObject;
class SheetObjectBook;
class SheetObjectInput;
class SheetObjectWindow;
class SymbolStore;
class TBaseZolveryWindow;
class TCirAnalysis;
struct CircuitFileState;
struct GraphDataSet;
struct StoredInstrumentRecords;
struct TextSetContext;

// What the courseware's sheet objects hand the schematic window: the maker
// the undo history restores them with, the editing's way to them, the
// layers that paint them over the window's own, their removal by File New,
// the answer list's reading and verdict, and the probe tooltip's label.
struct SheetObjectHooks {
  std::function<SheetObject*(std::int32_t kind)> factory;
  SheetObjectInput* input = nullptr;
  CircuitLayers* layers = nullptr;
  std::function<void()> remove_all;
  std::function<void()> load_answers;
  std::function<bool(std::string_view)> answer_check;
  std::function<QWidget*(IntPoint position, std::string_view text)> probe_label;
};

class InstrumentOwner : public InstrumentHost {
 public:
  // The key a window has in the model's stacking list.
  static void* ZOrderKey(SteppedWindow* window) { return window; }

  // --- The window.
  // The schematic window itself: parent of the part dialogs and the board
  // link, owner of their message boxes, the focus after an instrument's
  // dialog.
  virtual QWidget* Widget() = 0;
  // The drawing area: parent of the instrument and sheet-object windows; its
  // cursor is the current tool's.
  virtual QWidget* InstrumentParent() = 0;

  // --- The circuit (Model() is the InstrumentHost's).
  // The application's file state: the circuit's kind and function-code words.
  virtual const CircuitFileState* FileState() const = 0;
  // The function-code word the board link hands the board with a circuit.
  virtual std::uint32_t FunctionCodeWord() const = 0;
  // Rebuilds the netlist (with an undo checkpoint when `snapshot` is set).
  virtual void BuildNetlist(int snapshot) = 0;
  // A checkpoint of the undo history after a completed edit.
  virtual void TakeUndoSnapshot() = 0;
  // The continuous analysis, and what the engines need of the schematic.
  virtual TCirAnalysis& CirAnalysis() = 0;
  virtual EngineHost& AnalysisHost() = 0;
  // The circuit and the parts library as a part-model dialog sees them.
  virtual ModelDialogHost& PartModelHost() = 0;

  // --- The view.
  virtual int ZoomValue() const = 0;
  // Sets the zoom without any other effect (a preview, a print); returns
  // the old one.
  virtual int SetZoom(int zoom) = 0;
  // Scroll position: raw pixels, or sheet units.
  virtual IntPoint GetScrollOrigin(bool raw) const = 0;
  virtual IntPoint SheetSize() const = 0;
  // Zoom mode: 0 off, 1 zoom in, -1 zoom out.
  virtual int ZoomMode() const = 0;
  // Redraw requests, rectangles in sheet units.
  virtual void InvalidateAll(bool erase) = 0;
  virtual void InvalidateSheetRect(int left, int top, int right, int bottom, bool erase) = 0;
  // The editing by mouse and keyboard: its tool and state.
  virtual EditController& Editing() = 0;

  // --- Colours (PaletteColor() is the InstrumentHost's).
  virtual const ProgramPalette& Palette() const = 0;
  virtual ColorRef GetBackColor(bool grey) const = 0;
  virtual const ColorScheme& Scheme() const = 0;

  // --- Instruments.
  virtual void PauseInstruments() = 0;
  virtual void ResumeInstruments() = 0;
  // The window is stepped before every other (the board link).
  virtual void MoveSteppedWindowFirst(SteppedWindow* window) = 0;
  // The window of instrument `number`, or null.
  virtual TBaseZolveryWindow* InstrumentWindow(InstrumentKind kind, int number) const = 0;
  // A closing instrument gives its number back to the frame.
  virtual void GiveBackInstrumentNumber(InstrumentKind kind, int number) = 0;
  // The probe markers (IndicateWindow 0-31).
  virtual ProbeMarkerSet& Markers() = 0;
  // Moves the tester of probe slot `probe` beside its plus probe, sized at
  // the zoom, or out of sight.
  virtual void PlaceTesterWindow(int probe, bool show) = 0;
  // Tester `tester`'s window was last moved out of sight (its probe is
  // being dragged).
  virtual bool TesterOutOfSight(int tester) const = 0;
  // Every open tester redraws at its next step.
  virtual void InvalidateTesters() = 0;
  // The open windows bring their settings records up to date (a save).
  virtual void SaveInstrumentRecords(StoredInstrumentRecords& records) = 0;

  // --- Sheet objects.
  // Connects the courseware's sheet objects; empty hooks disconnect them.
  virtual void InstallSheetObjects(SheetObjectHooks hooks) = 0;
  // The window's own layers, which the sheet objects' layers paint over.
  virtual CircuitLayers& Decorations() = 0;
  virtual SheetObjectBook& Book() = 0;
  // A new sheet object or tester window (a child of the drawing area) takes
  // its place in the stacking order.
  virtual void RegisterObjectWindow(SheetObjectWindow& window) = 0;
  // The answer list's verdict on a question.
  virtual bool IsAnswerCorrect(std::string_view name) const = 0;
  // Shows or hides instruments and sheet objects by a mask (a page's).
  virtual void ShowInstrumentsByMask(int mask, int keep_mask, bool keep_shown) = 0;
  // What a text box's settings dialog takes from the schematic.
  virtual TextSetContext TextSettingsContext() = 0;
  virtual const SymbolStore& Symbols() const = 0;

  // --- Parts and their dialogs.
  virtual const GraphDataSet* GetPartGraphData(PartKind kind, int& count) const = 0;
  // The dialogs of the part kinds, registered by their subsystems.
  virtual PartDialogTable& PartDialogs() = 0;
  // One part as the screen shows it, at the window's zoom (a preview).
  virtual void DrawParts(QPainter& painter, int part_index) = 0;

  // --- Printing.
  // The whole plan into a painter at the sheet's pixel origin.
  virtual void PaintCircuit(QPainter& painter, PaintMode mode, const IntRect& device_rect) = 0;
  // The faces of the visible oscilloscopes and analysers at their places.
  virtual void DrawInstruments(QPainter& painter, bool print) = 0;
  // The print option "B/W Flag".
  virtual void SetPrintGrey(bool grey) = 0;
};

}  // namespace zb
