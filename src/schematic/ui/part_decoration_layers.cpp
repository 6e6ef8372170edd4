#include "schematic/ui/part_decoration_layers.h"

#include "schematic/mark_link_drawing.h"
#include "schematic/tester_readout_paint.h"
#include "schematic/ui/indicate_window.h"

namespace zb {

void PartDecorationLayers::PartLabels(CircuitPainter& painter, const PaintContext& context,
                                      const PartRecord& part, int highlight) {
  // The part drawing passes its highlight code as the colour type.
  PaintPartLabel(painter, context, model_, part, PartLabelColor(true, highlight, label_colors_));
}

void PartDecorationLayers::LedLamp(CircuitPainter& painter, const PaintContext& context,
                                   const PartRecord& part) {
  DrawLedLamp(painter, context, part, led_colors_);
}

void PartDecorationLayers::LinkMarks(CircuitPainter& painter, const PaintContext& context) {
  if (link_book_ && context.symbols) {
    DrawMarkLinks(*link_book_, context.symbols->link_mark, context.zoom, painter);
  }
}

void PartDecorationLayers::ProbeMarkers(CircuitPainter& painter, const PaintContext& context) {
  if (markers_ != nullptr) markers_->DrawInto(painter, context.zoom);
}

void PartDecorationLayers::RefreshOpenPinMarks(CircuitPainter& painter,
                                               const PaintContext& context) {
  // The painting starts from a cleared picture, so the old marks need no
  // erasing: the list is rebuilt and drawn. Without the terminal points
  // every wire end at a part would look open: no marks then.
  if (!open_pins_.enabled || geometry_ == nullptr) return;
  open_pins_.Rebuild(model_, geometry_);
  const bool grey = context.mode == PaintMode::kClipboard && context.bitmap_grey;
  open_pins_.Draw(painter, context, 1, open_mark_color_, grey);
}

void PartDecorationLayers::ToggleOpenPinMarks(ModelHost& window) {
  zb::ToggleOpenPinMarks(open_pins_, model_, geometry_, window);
}

void PartDecorationLayers::TesterReadout(CircuitPainter& painter, const PaintContext& context,
                                         int tester) {
  TesterReadoutView readout;
  const std::size_t plus = static_cast<std::size_t>(2 * tester);
  if (!readouts_ || plus >= model_.TesterProbes.size() || !readouts_(tester, readout)) return;
  DrawTesterReadout(model_.TesterProbes[plus], readout, context, painter);
}

}  // namespace zb
