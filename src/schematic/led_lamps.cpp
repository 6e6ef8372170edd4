/*
 * Decides and draws the lamp of an LED part. PlanLedLamp turns a part, its lit state and an output
 * type into a LedLampPlan holding the zoomed triangle, a fill colour and an outline colour, and
 * PaintLedLamp carries that plan out on a CircuitPainter. LedOutputOf and LedLampSettingsOf derive
 * the plan's inputs from a PaintContext. DrawLedLamp draws the state already stored in a part.
 * DrawLedState first picks the part from the circuit's table or from the selection copies, and can
 * store a new state through ApplyLedState before drawing.
 */
#include "schematic/led_lamps.h"

#include <algorithm>

#include "schematic/symbol_drawing.h"

namespace zb {

namespace {

// Red goes in the low byte, then green, then blue: Rgb(255, 160, 0) packs to 0x00A0FF.
constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>(r | (g << 8) | (b << 16));
}

}  // namespace

// Only the first character counts, so "Green" and "g5" both give green; an empty text, "R" or any
// other letter gives red.
LedColor LedColorOf(std::string_view value_text) {
  if (value_text.empty()) return LedColor::kRed;
  switch (value_text[0]) {
    case 'Y':
    case 'y':
      return LedColor::kYellow;
    case 'G':
    case 'g':
      return LedColor::kGreen;
    case 'B':
    case 'b':
      return LedColor::kBlue;
    default:
      return LedColor::kRed;
  }
}

// Built once on first use, so the returned reference stays valid for the whole run. The first row
// is lit and the second dark, each in LedColor order: red, yellow, green, blue.
const LedLampColors& DefaultLedLampColors() {
  static const LedLampColors colors{
      {Rgb(255, 0, 0), Rgb(255, 230, 0), Rgb(0, 230, 0), Rgb(0, 96, 255)},
      {Rgb(96, 0, 0), Rgb(96, 88, 0), Rgb(0, 88, 0), Rgb(0, 24, 96)},
  };
  return colors;
}

// Without `store` the part is untouched and `state` is ignored; the state already stored in the
// part is returned.
std::int32_t ApplyLedState(PartRecord& part, std::int32_t state, bool store) {
  if (store) part.variant = state;
  return part.variant;
}

bool IsPartSelected(const CircuitModel& model, int index) {
  // Only the first SelectedPartCount entries are searched, clamped to the array, so a negative
  // count searches nothing.
  if (!model.SelectionActive) return false;
  const int n =
      std::clamp(model.SelectedPartCount, 0, static_cast<int>(model.SelectedParts.size()));
  return std::find(model.SelectedParts.begin(), model.SelectedParts.begin() + n, index) !=
         model.SelectedParts.begin() + n;
}

bool PlanLedLamp(const SymbolStore& symbols, const PartRecord& part, std::int32_t state, int type,
                 bool in_selection, const LedLampSettings& settings, LedLampPlan& plan) {
  if (part.kind != kKindLed) return false;
  const bool selection_form = IsLedSelectionOutput(type);
  // A selected part drawn to the screen, a page or the picture gets nothing here, because the
  // selection forms draw it instead.
  if (!selection_form && in_selection) return false;
  SymbolPoint corners[3];
  // Every false return leaves `plan` untouched, since the triangle is written only after the
  // symbol yields its three lamp points.
  if (!LedLampTriangle(symbols, part, corners)) return false;
  for (int i = 0; i < 3; ++i) {
    plan.triangle[static_cast<std::size_t>(i)] = {ZoomCoord(corners[i].x, settings.zoom),
                                                  ZoomCoord(corners[i].y, settings.zoom)};
  }
  plan.outline_with_current_pen = false;
  // The selection forms ignore `state`: the fill is the background and only the outline shows the
  // tool, with orange for the edit tool.
  if (selection_form) {
    plan.fill = settings.background;
    switch (settings.tool) {
      case kToolDelete:
        plan.outline = settings.delete_pen;
        break;
      case kToolMove:
        plan.outline = settings.move_pen;
        break;
      case kToolEdit:
        plan.outline = kColorOrange;  // RGB(255, 160, 0)
        break;
      default:
        plan.outline_with_current_pen = true;
        plan.outline = settings.current_pen;
        break;
    }
    return true;
  }
  // The LedColor value indexes both rows, and any nonzero state counts as lit.
  const LedLampColors& colors = settings.colors ? *settings.colors : DefaultLedLampColors();
  const auto c =
      static_cast<std::size_t>(LedColorOf({part.value_text.data(), part.value_text.size()}));
  ColorRef color = state != 0 ? colors.lit[c] : colors.dark[c];
  // Grey applies only to the clipboard picture with bitmap_grey set and to printing with
  // print_grey set; the screen always keeps its colour.
  if ((type == kLedOutputPicture && settings.bitmap_grey) ||
      (type == kLedOutputPrint && settings.print_grey)) {
    color = ToGrey(color);
  }
  plan.fill = color;
  plan.outline = color;
  return true;
}

void PaintLedLamp(CircuitPainter& painter, const LedLampPlan& plan) {
  DrawCommand fill;
  fill.type = DrawCommand::Type::kPolygon;
  for (const IntPoint& p : plan.triangle) fill.points.push_back({p.x, p.y});
  painter.SetPen({plan.fill});
  painter.Commands({&fill, 1});
  // Lit and dark plans have outline equal to fill, so they stop after the polygon. Only a
  // selection form whose pen differs from the background gets the closed outline, which repeats
  // the first corner.
  if (plan.outline == plan.fill) return;
  const IntPoint closed[4] = {plan.triangle[0], plan.triangle[1], plan.triangle[2],
                              plan.triangle[0]};
  painter.SetPen({plan.outline});
  painter.Polyline(closed);
}

int LedOutputOf(PaintMode mode) {
  switch (mode) {
    case PaintMode::kPrint:
      return kLedOutputPrint;
    case PaintMode::kClipboard:
      return kLedOutputPicture;
    case PaintMode::kSelection:
      return kLedOutputSelection;
    case PaintMode::kDragOverlay:
      return kLedOutputSelectionDrag;
    default:
      return kLedOutputScreen;
  }
}

LedLampSettings LedLampSettingsOf(const PaintContext& c, const LedLampColors* colors) {
  LedLampSettings s;
  s.zoom = c.zoom;
  s.tool = c.tool;
  s.background = c.background;
  s.bitmap_grey = c.bitmap_grey;
  s.print_grey = c.print_grey;
  s.colors = colors;
  const ColorRef part = c.scheme ? c.scheme->part : kColorBlack;
  s.delete_pen = kColorRed;
  s.move_pen = part;
  // The drag overlay outlines in grey. The probe and operate tools outline in orange when no drag
  // is running. Anything else uses the scheme's part colour, or black when there is no scheme.
  if (c.mode == PaintMode::kDragOverlay) {
    s.current_pen = kColorGrey;
  } else if (!c.dragging && (c.tool == kToolScopeProbe || c.tool == kToolTesterProbe ||
                             c.tool == kToolOperate1 || c.tool == kToolOperate2)) {
    s.current_pen = kColorOrange;
  } else {
    s.current_pen = part;
  }
  return s;
}

void DrawLedLamp(CircuitPainter& painter, const PaintContext& context, const PartRecord& part,
                 const LedLampColors* colors) {
  // Without a symbol store the lamp's points cannot be found, so nothing is drawn.
  if (context.symbols == nullptr) return;
  LedLampPlan plan;
  if (PlanLedLamp(*context.symbols, part, part.variant, LedOutputOf(context.mode), false,
                  LedLampSettingsOf(context, colors), plan)) {
    PaintLedLamp(painter, plan);
  }
}

void DrawLedState(CircuitPainter& painter, const PaintContext& context, CircuitModel& model,
                  int index, std::int32_t state, bool store, int type,
                  const LedLampColors* colors) {
  const bool copies = IsLedSelectionOutput(type);
  // Types 3 and 5 index PartCopy up to SelectedPartCount; the others index Parts up to PartCount.
  // The index must also lie inside the table's actual size.
  std::span<PartRecord> table = copies ? model.PartCopy : model.Parts;
  const int count = copies ? model.SelectedPartCount : model.PartCount;
  if (index < 0 || index >= count || index >= static_cast<int>(table.size())) return;
  PartRecord& part = table[static_cast<std::size_t>(index)];
  if (part.kind != kKindLed || context.symbols == nullptr) return;
  // The state is stored before planning, so it is kept even when PlanLedLamp then declines to
  // draw, as for a selected part on the screen.
  const std::int32_t drawn = ApplyLedState(part, state, store);
  LedLampPlan plan;
  // Only the circuit's own table asks about selection, because the copies are the selection
  // itself.
  if (PlanLedLamp(*context.symbols, part, drawn, type, !copies && IsPartSelected(model, index),
                  LedLampSettingsOf(context, colors), plan)) {
    PaintLedLamp(painter, plan);
  }
}

}  // namespace zb
