#pragma once
// The layers of the circuit painting that this part of the schematic draws:
// part labels, LED lamps, the marks at open terminals and the probe markers
// of printed and copied pictures, and the check marks of the Mark-button
// links. A window that paints through PaintCircuit can use this as its
// layers, or forward these hooks to it from its own.
#include <functional>

#include "model/circuit_model.h"
#include "schematic/circuit_paint.h"
#include "schematic/led_lamps.h"
#include "schematic/open_pin_marks.h"
#include "schematic/tester_link.h"
#include "schematic/ui/part_label_painter.h"

namespace zb {

class ProbeMarkerSet;
class SheetObjectBook;

class PartDecorationLayers : public CircuitLayers {
 public:
  explicit PartDecorationLayers(const CircuitModel& model) : model_(model) {}

  void SetLabelColors(const PartLabelColors& colors) { label_colors_ = colors; }
  // Null: the built-in lamp colours.
  void SetLedColors(const LedLampColors* colors) { led_colors_ = colors; }
  void SetMarkers(const ProbeMarkerSet* markers) { markers_ = markers; }
  // Terminal points for the open-terminal marks; without them no marks are
  // drawn.
  void SetGeometry(const PartGeometry* geometry) { geometry_ = geometry; }
  void SetOpenMarkColor(ColorRef color) { open_mark_color_ = color; }
  // The Mark-button links whose check marks are drawn; null for none.
  void SetLinkMarks(const SheetObjectBook* book) { link_book_ = book; }
  // Where the open testers' readouts come from (tester 0..7; false for
  // none); without it no readout is drawn.
  void SetTesterReadouts(std::function<bool(int, TesterReadoutView&)> readouts) {
    readouts_ = std::move(readouts);
  }
  // The marks and their option (`OpenPins().enabled`).
  OpenPinMarks& OpenPins() { return open_pins_; }
  // After the option command switched the option: rebuilds the marks when
  // it is on and has `window` repaint.
  void ToggleOpenPinMarks(ModelHost& window);

  void PartLabels(CircuitPainter& painter, const PaintContext& context, const PartRecord& part,
                  int highlight) override;
  void LedLamp(CircuitPainter& painter, const PaintContext& context,
               const PartRecord& part) override;
  void ProbeMarkers(CircuitPainter& painter, const PaintContext& context) override;
  void RefreshOpenPinMarks(CircuitPainter& painter, const PaintContext& context) override;
  void LinkMarks(CircuitPainter& painter, const PaintContext& context) override;
  void TesterReadout(CircuitPainter& painter, const PaintContext& context, int tester) override;

 private:
  const CircuitModel& model_;
  PartLabelColors label_colors_;
  const LedLampColors* led_colors_ = nullptr;
  const ProbeMarkerSet* markers_ = nullptr;
  const PartGeometry* geometry_ = nullptr;
  const SheetObjectBook* link_book_ = nullptr;
  OpenPinMarks open_pins_;
  std::function<bool(int, TesterReadoutView&)> readouts_;
  ColorRef open_mark_color_ = kColorRed;
};

}  // namespace zb
