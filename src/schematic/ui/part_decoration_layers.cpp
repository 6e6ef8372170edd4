#include "schematic/ui/part_decoration_layers.h"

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

void PartDecorationLayers::ProbeMarkers(CircuitPainter& painter, const PaintContext& context) {
  if (markers_ != nullptr) markers_->DrawInto(painter, context.zoom);
}

}  // namespace zb
