#pragma once
// The layers of the circuit painting that this part of the schematic draws:
// part labels, LED lamps and the probe markers of printed and copied
// pictures. A window that paints through PaintCircuit can use this as its
// layers, or forward these three hooks to it from its own.
#include "model/circuit_model.h"
#include "schematic/circuit_paint.h"
#include "schematic/led_lamps.h"
#include "schematic/ui/part_label_painter.h"

namespace zb {

class ProbeMarkerSet;

class PartDecorationLayers : public CircuitLayers {
 public:
  explicit PartDecorationLayers(const CircuitModel& model) : model_(model) {}

  void SetLabelColors(const PartLabelColors& colors) { label_colors_ = colors; }
  // Null: the built-in lamp colours.
  void SetLedColors(const LedLampColors* colors) { led_colors_ = colors; }
  void SetMarkers(const ProbeMarkerSet* markers) { markers_ = markers; }

  void PartLabels(CircuitPainter& painter, const PaintContext& context, const PartRecord& part,
                  int highlight) override;
  void LedLamp(CircuitPainter& painter, const PaintContext& context,
               const PartRecord& part) override;
  void ProbeMarkers(CircuitPainter& painter, const PaintContext& context) override;

 private:
  const CircuitModel& model_;
  PartLabelColors label_colors_;
  const LedLampColors* led_colors_ = nullptr;
  const ProbeMarkerSet* markers_ = nullptr;
};

}  // namespace zb
