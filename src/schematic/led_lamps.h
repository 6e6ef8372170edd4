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

// The move tool (the selection form outlines with its pen).
inline constexpr int kToolMove = 23;
// The outline of a selected lamp under the edit tool.
inline constexpr ColorRef kSelectedLampOrange = 0x00A0FF;  // RGB(255, 160, 0)

struct LedLampSettings {
  int zoom = kDefaultZoom;
  int tool = kToolEdit;
  ColorRef background = kColorWhite;
  ColorRef delete_pen = kColorRed;  // the pens of the delete and move tools
  ColorRef move_pen = kColorBlack;
  bool bitmap_grey = false;               // the option "BmpColorCode" (clipboard picture)
  bool print_grey = false;                // the print option "B/W Flag"
  const LedLampColors* colors = nullptr;  // null: the built-in colours
};

struct LedLampPlan {
  std::array<IntPoint, 3> triangle{};  // device units at the zoom
  ColorRef fill = 0;
  ColorRef outline = 0;
  // The selection form under a tool without its own pen outlines with the
  // pen the caller has selected.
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

// Grey of a colour: trunc(0.299 R + 0.587 G + 0.114 B) in all three
// channels, summed in extended precision (white gives 254).
ColorRef LampGrey(ColorRef color);

}  // namespace zb
