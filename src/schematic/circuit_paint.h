#pragma once
// The painting of the whole sheet as a plan over a painter interface: the
// layer order, what each paint mode draws and omits, the colour of every
// item (selection, tool highlights, grey output) and the sheet-to-device
// rule. The QPainter side only executes the calls, so the same plan paints
// the screen, the printer and the clipboard picture.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/int_rect.h"
#include "common/zoom_geometry.h"
#include "model/circuit_model.h"
#include "schematic/point_lookup.h"
#include "schematic/schematic_ids.h"
#include "schematic/schematic_queries.h"
#include "schematic/symbol_drawing.h"
#include "schematic/symbol_store.h"

namespace zb {

enum class PaintMode : int {
  kScreen = 0,      // the window's paint
  kPrint = 1,       // a printed page
  kClipboard = 2,   // the circuit picture copied to the clipboard
  kSelection = 3,   // the selection set redrawn in the tool's colours
  kButtonBack = 4,  // the sheet behind a transparent command button
  kDragOverlay = 5  // the overlay of a dragged set
};

// Grey of a colour: trunc(0.299 R + 0.587 G + 0.114 B) in all three
// channels, summed in extended precision (so white gives 254).
ColorRef ToGrey(ColorRef color);
constexpr ColorRef RgbColor(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The schematic's colours, resolved from the program palette.
struct ColorScheme {
  std::array<ColorRef, kPaletteProbeCount> probe{};
  std::array<ColorRef, 2> analyzer_start{};
  ColorRef analyzer_head = 0;
  ColorRef part = 0;
  ColorRef wire = 0;
  ColorRef junction = 0;
  ColorRef grid = 0;
  ColorRef dotted = 0;
  ColorRef tester_plus = 0;
  ColorRef tester_minus = 0;
  ColorRef tester_number = 0;
  ColorRef readout_fill = 0;
  ColorRef readout_text = 0;
};
// Entries beyond the palette's size read as black.
ColorScheme BuildColorScheme(std::span<const ColorRef> palette);

struct PenSpec {
  ColorRef color = 0;
  int width = 1;
  bool dotted = false;
  bool geometric = false;  // bevel joins and square ends (drawn lines)
  bool xor_white = false;  // the white XOR pen of the selection redraw
  friend bool operator==(const PenSpec&, const PenSpec&) = default;
};

// What is being drawn next; painters that only draw ignore it.
enum class PaintItem {
  kGrid,
  kWire,
  kDrawnLine,
  kJunction,
  kPart,
  kScopeProbe,
  kAnalyzerProbe,
  kTesterProbe,
  kTesterNumber,
};

class CircuitPainter {
 public:
  virtual ~CircuitPainter() = default;
  virtual void BeginItem(PaintItem /*item*/, int /*index*/) {}
  virtual void SetPen(const PenSpec& pen) = 0;
  // Device units. Polygons of the commands are filled in the pen's colour.
  virtual void Polyline(std::span<const IntPoint> points) = 0;
  virtual void Pixel(int x, int y) = 0;
  virtual void Commands(std::span<const DrawCommand> commands) = 0;
  // A CP932 text on its baseline at a device point, transparent, in the pen
  // colour, at a font height in pixels.
  virtual void Text(int x, int y, std::string_view text, int height) = 0;
  // A rectangle filled in a colour (device units, right and bottom outside).
  virtual void FillRect(const IntRect& /*rect*/, ColorRef /*color*/) {}
  // A CP932 text with its top-left at a device point, transparent, in the
  // pen colour, in the named font at a pixel height.
  virtual void FaceText(int /*x*/, int /*y*/, std::string_view /*text*/, int /*height*/,
                        std::string_view /*face*/) {}
  // How far right of and below the point FaceText takes as its top-left the
  // ink of `text` reaches on this painter's device; false when the painter
  // cannot tell.
  virtual bool FaceTextReach(std::string_view /*text*/, int /*height*/, std::string_view /*face*/,
                             IntPoint& /*reach*/) {
    return false;
  }
};

struct PaintContext;

// Layers the other windows of the program paint into the same context
// (sheet objects, part labels, LED lamps, probe markers, tester readouts,
// instrument faces...). Every hook defaults to nothing.
class CircuitLayers {
 public:
  virtual ~CircuitLayers() = default;
  virtual void CollectSheetObjects(const PaintContext&) {}
  virtual void Pictures(CircuitPainter&, const PaintContext&, int /*layer*/) {}
  virtual void SheetTexts(CircuitPainter&, const PaintContext&, int /*layer*/) {}
  virtual void RefreshOpenPinMarks(CircuitPainter&, const PaintContext&) {}
  // Designator and value of a part, with the highlight code (0 none, 1
  // background, 2 grey copy, 3 delete red, 4 orange).
  virtual void PartLabels(CircuitPainter&, const PaintContext&, const PartRecord&,
                          int /*highlight*/) {}
  virtual void LedLamp(CircuitPainter&, const PaintContext&, const PartRecord&) {}
  virtual void DragFrame(CircuitPainter&, const PaintContext&) {}
  virtual void GraphObjects(CircuitPainter&, const PaintContext&) {}
  virtual void ProbeMarkers(CircuitPainter&, const PaintContext&) {}
  virtual void TesterReadout(CircuitPainter&, const PaintContext&, int /*tester*/) {}
  virtual void ButtonObjects(CircuitPainter&, const PaintContext&) {}
  virtual void Instruments(CircuitPainter&, const PaintContext&) {}
  virtual void LinkMarks(CircuitPainter&, const PaintContext&) {}
  virtual void FoundPartHighlight(CircuitPainter&, const PaintContext&) {}
};

struct PaintContext {
  PaintMode mode = PaintMode::kScreen;
  int zoom = kDefaultZoom;
  ColorRef background = kColorWhite;
  bool print_grey = false;   // the print option "B/W Flag"
  bool bitmap_grey = false;  // the option "BmpColorCode"
  int tool = kToolEdit;
  bool dragging = false;     // a selected set is being dragged
  bool drag_copy = false;    // ... as a copy (Ctrl held)
  bool xor_context = false;  // the selection redraw draws in XOR
  int fine_grid = kDefaultFineGrid;
  int coarse_grid = kDefaultCoarseGrid;
  int display_size_flag = 0;
  // Device rectangle to cover (pixels of the whole sheet at the zoom).
  IntRect device_rect{};
  // The probe slot the mouse drags (table 0 scope, 1 analyser, 2 tester).
  int dragged_probe_table = -1;
  int dragged_probe_slot = -1;
  // Selected junctions among the model's SelectedJunctions.
  int selected_junction_count = 0;
  TesterFlags testers;
  bool jis_symbols = false;
  const ColorScheme* scheme = nullptr;
  const SymbolStore* symbols = nullptr;
};

// The whole sheet in the context's mode, layer by layer.
void PaintCircuit(const CircuitModel& model, const PaintContext& context, CircuitPainter& painter,
                  CircuitLayers& layers);

// Mode-3 drawing of the selection set: its parts (all, or the one given)
// and, with -1, its wires, junctions and probe symbols.
void DrawSelection(const CircuitModel& model, const PaintContext& context, CircuitPainter& painter,
                   CircuitLayers& layers, int part_index = -1);

// The layer painters.
void DrawGrid(const PaintContext& context, CircuitPainter& painter);
void DrawWires(const CircuitModel& model, const PaintContext& context, CircuitPainter& painter);
void DrawJunctions(const CircuitModel& model, const PaintContext& context, CircuitPainter& painter);
void DrawParts(const CircuitModel& model, const PaintContext& context, CircuitPainter& painter,
               CircuitLayers& layers, int part_index = -1, int forced_variant = -1);
void DrawProbes(const CircuitModel& model, const PaintContext& context, CircuitPainter& painter,
                bool colored);
void DrawTesterNumber(const CircuitModel& model, const PaintContext& context,
                      CircuitPainter& painter, int tester_probe);

// Where the window of a tester goes beside its probe slot: shown, at sheet
// (x + 21, y + 9) less the scroll origin, scaled with its size; hidden, at
// (x, -100) unscaled. False (nothing to move) for a parked slot.
bool TesterWindowRect(const ProbeSlot& slot, IntPoint scroll_origin_sheet, int zoom, int width,
                      int height, bool show, IntRect& out);

// The sheet rectangle a tester number covers, invalidated to erase it.
IntRect TesterNumberRect(const ProbeSlot& slot);

}  // namespace zb
