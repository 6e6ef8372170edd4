#pragma once
// The lamp of an LED part: a triangle inside its symbol, filled lit or dark
// in the LED's colour, or in the background colour with the tool's outline
// while the part is selected or dragged. This decides what is drawn; the
// painters carry it out.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/zoom_geometry.h"
#include "model/circuit_model.h"
#include "schematic/circuit_paint.h"
#include "schematic/schematic_ids.h"
#include "schematic/symbol_store.h"

namespace zb {

enum class LedColor { kRed = 0, kYellow = 1, kGreen = 2, kBlue = 3 };
inline constexpr int kLedColorCount = 4;

// The colour of the first letter of the value text, upper-cased: "Y", "G",
// "B"; every other text is red, as the netlist gives it red's current.
LedColor LedColorOf(std::string_view value_text);

// The lit and dark colour of each LED colour (pen and brush alike).
struct LedLampColors {
  std::array<ColorRef, kLedColorCount> lit{};
  std::array<ColorRef, kLedColorCount> dark{};
};
// The schematic's built-in lamp colours.
const LedLampColors& DefaultLedLampColors();

// What is being drawn: 1 a printed page, 2 the clipboard picture, 3 and 5
// the selection forms (the part comes from the selection copies), any other
// value the screen.
inline constexpr int kLedOutputPrint = 1;
inline constexpr int kLedOutputPicture = 2;
inline constexpr int kLedOutputSelection = 3;
inline constexpr int kLedOutputSelectionDrag = 5;
inline constexpr int kLedOutputScreen = 0;
constexpr bool IsLedSelectionOutput(int type) {
  return type == kLedOutputSelection || type == kLedOutputSelectionDrag;
}

struct LedLampSettings {
  int zoom = kDefaultZoom;
  int tool = kToolEdit;
  ColorRef background = kColorWhite;
  ColorRef delete_pen = kColorRed;  // the pens of the delete and move tools
  ColorRef move_pen = kColorBlack;
  ColorRef current_pen = kColorBlack;     // the pen the selection drawing selected
  bool bitmap_grey = false;               // the option "BmpColorCode" (clipboard picture)
  bool print_grey = false;                // the print option "B/W Flag"
  const LedLampColors* colors = nullptr;  // null: the built-in colours
};

struct LedLampPlan {
  std::array<IntPoint, 3> triangle{};  // device units at the zoom
  ColorRef fill = 0;
  ColorRef outline = 0;
  // The selection form under a tool without its own pen outlines with the
  // pen the selection drawing selected (`outline` is then that pen).
  bool outline_with_current_pen = false;
};

// Sets (store) or reads the lit state of an LED part: with `store` the
// variant word becomes `state`; the state to draw is returned.
std::int32_t ApplyLedState(PartRecord& part, std::int32_t state, bool store);

// The lamp of an LED part drawn with `state`. False when nothing is drawn: a
// part of another kind, a symbol without its lamp points, or a part that is
// in the selection set drawn outside the selection forms.
bool PlanLedLamp(const SymbolStore& symbols, const PartRecord& part, std::int32_t state, int type,
                 bool in_selection, const LedLampSettings& settings, LedLampPlan& plan);

// Whether part `index` of the circuit is in the active selection set.
bool IsPartSelected(const CircuitModel& model, int index);

// The lamp filled in its fill colour and outlined in its outline colour.
void PaintLedLamp(CircuitPainter& painter, const LedLampPlan& plan);

// The output type of a paint mode: printing 1, the clipboard picture 2, the
// selection redraw 3, the drag overlay 5, the screen 0.
int LedOutputOf(PaintMode mode);
// The lamp settings of a paint: its zoom, tool, background and grey
// options; the delete tool's red, the part colour for the move tool, and
// the pen the part drawing selects for the current tool.
LedLampSettings LedLampSettingsOf(const PaintContext& context,
                                  const LedLampColors* colors = nullptr);

// The lamp of a part as the part drawing asks for it, with the state stored
// in the part.
void DrawLedLamp(CircuitPainter& painter, const PaintContext& context, const PartRecord& part,
                 const LedLampColors* colors = nullptr);

// The lamp of LED `index`: of the circuit's parts, or of the selection
// copies for types 3 and 5. With `store` the state is written into the
// part's variant word first; otherwise the stored state is drawn. Nothing for
// an index outside its table or a part of another kind.
void DrawLedState(CircuitPainter& painter, const PaintContext& context, CircuitModel& model,
                  int index, std::int32_t state, bool store, int type,
                  const LedLampColors* colors = nullptr);

}  // namespace zb
