/*
 * Paints the sheet as an ordered series of calls on a CircuitPainter, so one plan serves screen,
 * printer, clipboard, selection redraw and drag overlay. PaintCircuit fixes the layer order,
 * handing sheet objects, labels, lamps, readouts and instruments to CircuitLayers hooks, while
 * wires, junctions, parts and probes are drawn here. Each drawer picks its arrays by mode: the
 * selection mode reads the model's copy arrays up to the selected counts, the other modes the live
 * arrays up to their counts. A colour comes from the scheme, is replaced by a tool highlight, the
 * background or grey as the mode requires, and may then be turned grey for print or clipboard
 * output.
 */
#include "schematic/circuit_paint.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/part_param_record.h"
#include "model/record_text.h"
#include "model/value_text_steps.h"
#include "schematic/sheet_coordinates.h"

namespace zb {
namespace {

// Clamps a stored count into [0, capacity], so a negative or oversized count cannot make
// span::first run past the array: count 500 with capacity 400 gives 400.
int Count(std::int32_t count, std::size_t capacity) {
  return std::clamp<int>(count, 0, static_cast<int>(capacity));
}

// Scheme colours go grey only in the clipboard picture; a grey print keeps them and greys only the
// drawn lines' own colours (GreyOwnColors).
bool GreyPens(const PaintContext& c) { return c.mode == PaintMode::kClipboard && c.bitmap_grey; }

// Grey for what follows the grey rules: printing with "B/W Flag", the
// clipboard picture with "BmpColorCode".
bool GreyOwnColors(const PaintContext& c) {
  return (c.mode == PaintMode::kPrint && c.print_grey) || GreyPens(c);
}

ColorRef Shade(ColorRef color, bool grey) { return grey ? ToGrey(color) : color; }

// Only the first `count` entries of a selection list are searched; entries past it are not part of
// the selection.
bool InList(const std::vector<std::int32_t>& list, int count, int index) {
  const int n = std::clamp<int>(count, 0, static_cast<int>(list.size()));
  return std::find(list.begin(), list.begin() + n, index) != list.begin() + n;
}

// The selection lists are consulted only while SelectionActive is set, so a stale list marks
// nothing.
bool PartSelected(const CircuitModel& m, int i) {
  return m.SelectionActive && InList(m.SelectedParts, m.SelectedPartCount, i);
}
bool WireSelected(const CircuitModel& m, int i) {
  return m.SelectionActive && InList(m.SelectedWires, m.SelectedWireCount, i);
}
// The junction count comes from the context, not the model.
bool JunctionSelected(const CircuitModel& m, const PaintContext& c, int i) {
  return m.SelectionActive && InList(m.SelectedJunctions, c.selected_junction_count, i);
}

// Mode 5 draws the dragged set only, and not while the delete tool drags.
bool DragOverlayDrawsItems(const PaintContext& c) { return c.dragging && c.tool != kToolDelete; }

bool IsMode(const PaintContext& c, std::initializer_list<PaintMode> modes) {
  return std::find(modes.begin(), modes.end(), c.mode) != modes.end();
}

void ZoomedSegment(CircuitPainter& painter, int x1, int y1, int x2, int y2, int zoom) {
  const IntPoint pts[2] = {{ZoomCoord(x1, zoom), ZoomCoord(y1, zoom)},
                           {ZoomCoord(x2, zoom), ZoomCoord(y2, zoom)}};
  painter.Polyline(pts);
}

// A symbol variant drawn at a sheet point at the zoom.
void DrawSymbolAt(CircuitPainter& painter, const SymbolRecord& symbol, int variant, int x, int y,
                  int zoom) {
  if (symbol.Empty()) return;
  const auto commands =
      InterpretStrokes(symbol.stroke_counts, symbol.VariantPoints(variant), x, y, zoom);
  painter.Commands(commands);
}

// MOS kinds read their threshold from the MosfetParams record numbered by the designator less one
// (designator 3 reads record 2); a number outside the table leaves the state's default.
PartDrawState DrawStateOf(const CircuitModel& m, const PartRecord& part, int forced_variant) {
  PartDrawState state;
  state.forced_variant = forced_variant;
  state.has_step = HasStepControl(part.kind, RecordText(part.value_text));
  if (part.kind >= kKindNMos && part.kind <= kKindPMosBackGate) {
    const int record = part.DesignatorNumber() - 1;
    if (record >= 0 && record < static_cast<int>(m.MosfetParams.size())) {
      state.mosfet_threshold = m.MosfetParams[record][MosfetParam::VTO];
    }
  }
  return state;
}

}  // namespace

ColorRef ToGrey(ColorRef color) {
  // ColorRef holds red in the low byte, then green, then blue.
  const long double r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  const long double y = static_cast<long double>(0.299) * r + static_cast<long double>(0.587) * g +
                        static_cast<long double>(0.114) * b;
  const int v = static_cast<int>(y) & 0xFF;
  return RgbColor(v, v, v);
}

ColorScheme BuildColorScheme(std::span<const ColorRef> palette) {
  // Any palette index outside the span reads as black rather than failing.
  auto at = [&palette](int i) -> ColorRef {
    return i >= 0 && static_cast<std::size_t>(i) < palette.size() ? palette[i] : kColorBlack;
  };
  ColorScheme s;
  for (int i = 0; i < kPaletteProbeCount; ++i) s.probe[i] = at(kPaletteProbeFirst + i);
  s.analyzer_start = {at(kPaletteAnalyzerStart), at(kPaletteAnalyzerStart + 1)};
  s.analyzer_head = at(kPaletteAnalyzerHead);
  s.part = at(kPalettePart);
  s.wire = at(kPaletteWire);
  s.junction = at(kPaletteJunction);
  s.grid = at(kPaletteGrid);
  s.dotted = at(kPaletteDotted);
  s.tester_plus = at(kPaletteTesterPlus);
  s.tester_minus = at(kPaletteTesterMinus);
  s.tester_number = at(kPaletteTesterNumber);
  s.readout_fill = at(kPaletteReadoutFill);
  s.readout_text = at(kPaletteReadoutText);
  return s;
}

void DrawGrid(const PaintContext& c, CircuitPainter& painter) {
  painter.BeginItem(PaintItem::kGrid, 0);
  // Without a scheme the grid falls back to grey.
  painter.SetPen({Shade(c.scheme ? c.scheme->grid : kColorGrey, GreyPens(c))});
  const GridPlan plan = PlanGrid(c.fine_grid, c.coarse_grid, c.zoom);
  ForEachGridPoint(
      plan, c.device_rect, [&painter](int x, int y) { painter.Pixel(x, y); },
      [&painter](int x, int y) {
        // A five-pixel cross: a line's end pixel is not drawn, so each
        // stroke runs one past the three pixels it covers.
        const IntPoint h[2] = {{x - 1, y}, {x + 2, y}};
        const IntPoint v[2] = {{x, y - 1}, {x, y + 2}};
        painter.Polyline(h);
        painter.Polyline(v);
      });
}

void DrawWires(const CircuitModel& m, const PaintContext& c, CircuitPainter& painter) {
  const bool selection = c.mode == PaintMode::kSelection;
  // The drag overlay draws no wires unless a drag is under way with a tool other than delete.
  if (c.mode == PaintMode::kDragOverlay && !DragOverlayDrawsItems(c)) return;
  // In the selection mode the index i is an index into WireCopy, the selected wires only.
  std::span<const WireRecord> wires =
      selection ? std::span<const WireRecord>(m.WireCopy)
                      .first(Count(m.SelectedWireCount, m.WireCopy.size()))
                : std::span<const WireRecord>(m.Wires).first(Count(m.WireCount, m.Wires.size()));
  bool override_set = false;
  ColorRef override_color = 0;
  // Tool colours apply to the selection redraw only: red under the delete tool, orange under the
  // edit tool while not dragging.
  if (selection && c.tool == kToolDelete) {
    override_set = true;
    override_color = kColorRed;
  } else if (selection && c.tool == kToolEdit && !c.dragging) {
    override_set = true;
    override_color = kColorOrange;
  }
  const ColorRef wire_color = Shade(c.scheme ? c.scheme->wire : kColorBlack, GreyPens(c));
  for (int i = 0; i < static_cast<int>(wires.size()); ++i) {
    const WireRecord& w = wires[i];
    bool wire_override = override_set;
    ColorRef color = override_color;
    // On screen and behind buttons, selected live wires are painted out in the background colour;
    // the overlay draws only selected wires, in grey.
    if (IsMode(c, {PaintMode::kScreen, PaintMode::kButtonBack}) && WireSelected(m, i)) {
      wire_override = true;
      color = c.background;
    } else if (c.mode == PaintMode::kDragOverlay) {
      if (!WireSelected(m, i)) continue;
      wire_override = true;
      color = kColorGrey;
    }
    PenSpec pen;
    // A drawn line keeps its own colour in the attribute's bits 8 to 31, masked to 24 bits, and a
    // width of bits 1-2 plus one: attribute 0x0000FF04 gives colour 0xFF and width 3.
    if (w.IsDrawnLine()) {
      pen.color = wire_override ? color : static_cast<ColorRef>(w.attribute >> 8) & 0xFFFFFF;
      // The geometric pen with its own width and grey conversion is used only outside the
      // selection redraw and the overlay; those draw the line one pixel wide.
      if (!selection && c.mode != PaintMode::kDragOverlay) {
        pen.geometric = true;
        pen.width = ((w.attribute >> 1) & 3) + 1;
        pen.color = Shade(pen.color, GreyOwnColors(c));
      }
      painter.BeginItem(PaintItem::kDrawnLine, i);
    } else {
      pen.color = wire_override ? color : wire_color;
      painter.BeginItem(PaintItem::kWire, i);
    }
    painter.SetPen(pen);
    ZoomedSegment(painter, w.x1, w.y1, w.x2, w.y2, c.zoom);
  }
}

void DrawJunctions(const CircuitModel& m, const PaintContext& c, CircuitPainter& painter) {
  const bool selection = c.mode == PaintMode::kSelection;
  if (c.mode == PaintMode::kDragOverlay && !DragOverlayDrawsItems(c)) return;
  if (!c.symbols) return;
  std::span<const JunctionRecord> junctions =
      selection ? std::span<const JunctionRecord>(m.JunctionCopy)
                      .first(Count(c.selected_junction_count, m.JunctionCopy.size()))
                : std::span<const JunctionRecord>(m.Junctions)
                      .first(Count(m.JunctionCount, m.Junctions.size()));
  const SymbolRecord& glyph = c.symbols->main[kSymbolJunction];
  if (glyph.Empty()) return;
  // The glyph variant depends on zoom and display size flag; an empty glyph draws nothing.
  const int variant = JunctionGlyphVariant(c.zoom, c.display_size_flag, glyph.variant_count);
  ColorRef color = Shade(c.scheme ? c.scheme->junction : kColorBlack, GreyPens(c));
  if (selection && c.tool == kToolDelete) {
    color = kColorRed;
  } else if (selection && c.tool == kToolEdit && !c.dragging) {
    color = kColorOrange;
  }
  for (int i = 0; i < static_cast<int>(junctions.size()); ++i) {
    ColorRef pen = color;
    if (IsMode(c, {PaintMode::kScreen, PaintMode::kButtonBack}) && JunctionSelected(m, c, i)) {
      pen = c.background;
    } else if (c.mode == PaintMode::kDragOverlay) {
      if (!JunctionSelected(m, c, i)) continue;
      pen = kColorGrey;
    }
    painter.BeginItem(PaintItem::kJunction, i);
    painter.SetPen({pen});
    // The glyph keeps its pixel size: its offsets are added unscaled.
    const auto commands =
        InterpretStrokes(glyph.stroke_counts, glyph.VariantPoints(variant),
                         ZoomCoord(junctions[i].x, c.zoom), ZoomCoord(junctions[i].y, c.zoom), 10);
    painter.Commands(commands);
  }
}

void DrawParts(const CircuitModel& m, const PaintContext& c, CircuitPainter& painter,
               CircuitLayers& layers, int part_index, int forced_variant) {
  const bool selection = c.mode == PaintMode::kSelection;
  if (c.mode == PaintMode::kDragOverlay && !DragOverlayDrawsItems(c)) return;
  if (!c.symbols) return;
  std::span<const PartRecord> parts =
      selection ? std::span<const PartRecord>(m.PartCopy)
                      .first(Count(m.SelectedPartCount, m.PartCopy.size()))
                : std::span<const PartRecord>(m.Parts).first(Count(m.PartCount, m.Parts.size()));
  const ColorRef part_color = Shade(c.scheme ? c.scheme->part : kColorBlack, GreyPens(c));
  // These tools turn the whole selection set orange when not dragging; the delete tool turns it
  // red.
  const bool highlight_tool = c.tool == kToolScopeProbe || c.tool == kToolTesterProbe ||
                              c.tool == kToolEdit || c.tool == kToolOperate1 ||
                              c.tool == kToolOperate2;
  for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
    // A part_index of 0 or more draws only that part and skips every other.
    if (part_index >= 0 && i != part_index) continue;
    const PartRecord& part = parts[i];
    int highlight = 0;
    ColorRef color = part_color;
    if (selection) {
      if (highlight_tool && !c.dragging) {
        highlight = 4;
        color = kColorOrange;
      } else if (c.tool == kToolDelete) {
        highlight = 3;
        color = kColorRed;
      }
    } else if (IsMode(c, {PaintMode::kScreen, PaintMode::kButtonBack}) && PartSelected(m, i)) {
      highlight = 1;
      color = c.background;
    } else if (c.mode == PaintMode::kDragOverlay) {
      if (!PartSelected(m, i)) continue;
      // The overlay uses highlight 2 for a copy (Ctrl held) and 1 for a move, both in grey.
      highlight = c.drag_copy ? 2 : 1;
      color = kColorGrey;
    }
    // Ground has no labels, and the delete tool's red redraw leaves labels out.
    if (part.kind != kKindGround && !(selection && c.tool == kToolDelete)) {
      layers.PartLabels(painter, c, part, highlight);
    }
    painter.BeginItem(PaintItem::kPart, i);
    painter.SetPen({color});
    const auto commands =
        PartDrawCommands(*c.symbols, part, DrawStateOf(m, part, forced_variant), c.zoom);
    painter.Commands(commands);
    // The lamp is drawn only for an unhighlighted part outside the selection redraw, or in the
    // overlay of a dragged copy.
    if (part.kind == kKindLed &&
        ((highlight == 0 && !selection) || (c.mode == PaintMode::kDragOverlay && c.drag_copy))) {
      layers.LedLamp(painter, c, part);
    }
  }
}

void DrawTesterNumber(const CircuitModel& m, const PaintContext& c, CircuitPainter& painter,
                      int tester_probe) {
  if (tester_probe < 0 || tester_probe >= static_cast<int>(m.TesterProbes.size())) return;
  const ProbeSlot& slot = m.TesterProbes[tester_probe];
  painter.BeginItem(PaintItem::kTesterNumber, tester_probe);
  painter.SetPen({Shade(c.scheme ? c.scheme->tester_number : kColorBlack, GreyPens(c))});
  // Probe slots pair up per tester, so slots 4 and 5 both show "3". The 12-pixel font scales with
  // the zoom: zoom 14 gives 168 / 10 = 16.
  painter.Text(ZoomCoord(slot.x + 15, c.zoom), ZoomCoord(slot.y + 14, c.zoom),
               std::to_string(tester_probe / 2 + 1), 12 * c.zoom / 10);
}

void DrawProbes(const CircuitModel& m, const PaintContext& c, CircuitPainter& painter,
                bool colored) {
  // Probes are never drawn in the drag overlay.
  if (c.mode == PaintMode::kDragOverlay || !c.symbols) return;
  const bool selection = c.mode == PaintMode::kSelection;
  const bool grey = GreyPens(c);
  struct Table {
    std::span<const ProbeSlot> slots;
    std::span<const std::int32_t> selected;
    PaintItem item;
    int symbol;
  };
  // The table index t is the number dragged_probe_table uses, so the probe under the mouse is
  // skipped in its own table only.
  const Table tables[3] = {
      {selection ? std::span<const ProbeSlot>(m.ScopeProbesCopy) : m.ScopeProbes,
       m.ScopeProbeSelected, PaintItem::kScopeProbe, kSymbolScopeProbe},
      {selection ? std::span<const ProbeSlot>(m.AnalyzerProbesCopy) : m.AnalyzerProbes,
       m.AnalyzerProbeSelected, PaintItem::kAnalyzerProbe, kSymbolAnalyzerProbe},
      {selection ? std::span<const ProbeSlot>(m.TesterProbesCopy) : m.TesterProbes,
       m.TesterProbeSelected, PaintItem::kTesterProbe, kSymbolTesterProbe},
  };
  for (int t = 0; t < 3; ++t) {
    const Table& table = tables[t];
    const SymbolRecord& symbol = c.symbols->main[table.symbol];
    for (int i = 0; i < static_cast<int>(table.slots.size()); ++i) {
      const ProbeSlot& slot = table.slots[i];
      if (slot.net == kNetProbeUnused) continue;
      if (t == c.dragged_probe_table && i == c.dragged_probe_slot) continue;
      // On screen and behind buttons each probe is drawn in exactly one pass: those marked 2 in
      // the selected list by the selection redraw, the rest by the ordinary paint; print and
      // clipboard draw all.
      if (!IsMode(c, {PaintMode::kPrint, PaintMode::kClipboard})) {
        const bool is_selected =
            i < static_cast<int>(table.selected.size()) && table.selected[i] == 2;
        if (selection != is_selected) continue;
      }
      PenSpec pen;
      if (selection) {
        pen.color = c.xor_context ? kColorWhite : kColorBlack;
        pen.xor_white = c.xor_context;
      } else if (!colored) {
        pen.color = c.background;
      } else if (c.scheme) {
        const ColorScheme& s = *c.scheme;
        if (t == 0) {
          // Scope colours interleave even and odd slots: i = 0, 1, 2, 3 give entries 0, 8, 1, 9.
          pen.color = s.probe[((i & 1) * 8 + (i >> 1)) & 15];
        } else if (t == 1) {
          // Analyser probes come in groups of five led by a start probe whose colour alternates
          // per group; the others use entry i - i/5 - 1, so i = 1 gives 0 and i = 6 gives 4.
          if (i % 5 == 0) {
            // The start probe's filled head first, from the symbol's second set.
            painter.BeginItem(table.item, i);
            painter.SetPen({Shade(s.analyzer_head, grey)});
            DrawSymbolAt(painter, symbol, 1, slot.x, slot.y, c.zoom);
            pen.color = s.analyzer_start[(i / 5) & 1];
          } else {
            pen.color = s.probe[(i - i / 5 - 1) & 15];
          }
        } else {
          // The tester number is drawn before the probe; even slots take the plus colour, odd
          // slots the minus colour.
          DrawTesterNumber(m, c, painter, i);
          pen.color = (i % 2 == 0) ? s.tester_plus : s.tester_minus;
        }
        pen.color = Shade(pen.color, grey);
      }
      painter.BeginItem(table.item, i);
      painter.SetPen(pen);
      DrawSymbolAt(painter, symbol, 0, slot.x, slot.y, c.zoom);
    }
  }
}

void DrawSelection(const CircuitModel& m, const PaintContext& context, CircuitPainter& painter,
                   CircuitLayers& layers, int part_index) {
  // A copy of the context carries the selection mode, leaving the caller's context untouched.
  PaintContext c = context;
  c.mode = PaintMode::kSelection;
  DrawParts(m, c, painter, layers, part_index);
  // A single-part redraw stops after the parts.
  if (part_index >= 0) return;
  DrawWires(m, c, painter);
  DrawJunctions(m, c, painter);
  DrawProbes(m, c, painter, true);
}

void PaintCircuit(const CircuitModel& m, const PaintContext& c, CircuitPainter& painter,
                  CircuitLayers& layers) {
  if (c.mode == PaintMode::kSelection) {
    DrawSelection(m, c, painter, layers, -1);
    return;
  }
  const bool overlay = c.mode == PaintMode::kDragOverlay;
  // Print and the drag overlay draw no grid; the overlay also skips pictures and sheet texts.
  const bool with_grid =
      IsMode(c, {PaintMode::kScreen, PaintMode::kClipboard, PaintMode::kButtonBack});
  layers.CollectSheetObjects(c);
  if (!overlay) layers.Pictures(painter, c, 0);
  if (with_grid) DrawGrid(c, painter);
  if (!overlay) {
    layers.SheetTexts(painter, c, 0);
    layers.Pictures(painter, c, 1);
  }
  if (with_grid) layers.RefreshOpenPinMarks(painter, c);
  DrawWires(m, c, painter);
  DrawJunctions(m, c, painter);
  DrawParts(m, c, painter, layers);
  DrawProbes(m, c, painter, true);
  layers.DragFrame(painter, c);
  if (!overlay) layers.Pictures(painter, c, 2);
  // Screen painting leaves these layers out; tester readouts are painted in print and clipboard
  // only, for open testers.
  if (IsMode(c, {PaintMode::kPrint, PaintMode::kClipboard, PaintMode::kButtonBack})) {
    layers.GraphObjects(painter, c);
    layers.ProbeMarkers(painter, c);
    layers.SheetTexts(painter, c, 1);
    if (c.mode != PaintMode::kButtonBack) {
      for (int t = 0; t < kTesters; ++t) {
        if (c.testers.Open(t)) layers.TesterReadout(painter, c, t);
      }
    }
    layers.ButtonObjects(painter, c);
  }
  // Instrument faces are painted into the clipboard picture only.
  if (c.mode == PaintMode::kClipboard) layers.Instruments(painter, c);
  layers.LinkMarks(painter, c);
  layers.FoundPartHighlight(painter, c);
}

bool TesterWindowRect(const ProbeSlot& slot, IntPoint origin, int zoom, int width, int height,
                      bool show, IntRect& out) {
  if (slot.net == kNetProbeUnused) return false;
  // A hidden window is parked at sheet y -100 with its size unscaled and no scroll offset.
  if (!show) {
    out = {slot.x, -100, slot.x + width, -100 + height};
    return true;
  }
  // A shown window sits 21 right and 9 below the slot, measured from the scroll origin and
  // converted with the zoom.
  const int x = ZoomCoord(slot.x - origin.x + 21, zoom);
  const int y = ZoomCoord(slot.y - origin.y + 9, zoom);
  out = {x, y, x + ZoomCoord(width, zoom), y + ZoomCoord(height, zoom)};
  return true;
}

IntRect TesterNumberRect(const ProbeSlot& slot) {
  // Covers x+15 to x+21 and y+6 to y+14; DrawTesterNumber puts the text's baseline origin at
  // (x+15, y+14), this rectangle's bottom-left corner.
  return {slot.x + 15, slot.y + 6, slot.x + 21, slot.y + 14};
}

}  // namespace zb
