/*
 * Paints part labels through the abstract circuit painter. PartLabelColor chooses the colour from
 * the flag and type. PaintPartLabel asks PartLabels for one part's placed texts, with its
 * formatted value. PaintPlacedLabels writes them at a zoom-scaled height, moving centred and
 * right-aligned texts back by their measured width. DrawPartLabels walks the circuit's parts or
 * the selection copies. In clipboard pictures with the grey flag set, the colour is turned to
 * grey.
 */
#include "schematic/ui/part_label_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "model/record_text.h"
#include "model/value_text_steps.h"
#include "platform/cp932.h"
#include "schematic/schematic_queries.h"
#include "schematic/ui/qt_circuit_painter.h"

namespace zb {

namespace {

// ColorRef keeps red in its low byte, so 0x0000FF below is pure red.
constexpr ColorRef kLabelGrey = 0x808080;  // RGB(128, 128, 128)
constexpr ColorRef kLabelRed = 0x0000FF;   // RGB(255, 0, 0)

// The options are whether the part's kind and value text give it a step control, plus the
// context's JIS-symbol setting.
LabelOptions OptionsOf(const PaintContext& context, const PartRecord& part) {
  return {HasStepControl(part.kind, RecordText(part.value_text)), context.jis_symbols};
}

bool GreyLabels(const PaintContext& c) { return c.mode == PaintMode::kClipboard && c.bitmap_grey; }

}  // namespace

// Type 1 and any type not listed fall to the default, the label colour.
ColorRef PartLabelColor(bool color_flag, int color_type, const PartLabelColors& colors) {
  if (!color_flag) return colors.label;
  switch (color_type) {
    case 0:
      return colors.selection_text;
    case 2:
      return kLabelGrey;
    case 3:
      return kLabelRed;
    case 4:
      return kColorOrange;
    default:
      return colors.label;
  }
}

int LabelTextWidth(std::string_view text, int pixel_height) {
  // The font the circuit painter writes its texts in.
  const QFontMetrics metrics(LabelFont(pixel_height));
  return metrics.horizontalAdvance(QString::fromStdString(platform::Cp932ToUtf8(text)));
}

void PaintPlacedLabels(CircuitPainter& painter, std::span<const PlacedLabel> labels,
                       std::int32_t zoom, ColorRef color) {
  if (labels.empty()) return;
  // kPartLabelFontHeight is the height at zoom 10; the same height serves for measuring and for
  // drawing.
  const int height = ZoomCoord(kPartLabelFontHeight, zoom);
  painter.SetPen({color});
  for (const PlacedLabel& label : labels) {
    int x = label.at.x;
    // Left-aligned texts need no measuring. A text 40 pixels wide at x 100 starts at 80 when
    // centred and at 60 when right-aligned.
    if (label.align != LabelAlign::kLeft) {
      const int width = LabelTextWidth(label.text, height);
      x -= label.align == LabelAlign::kCentre ? width / 2 : width;
    }
    painter.Text(x, label.at.y, label.text, height);
  }
}

void PaintPartLabel(CircuitPainter& painter, const PaintContext& context, const CircuitModel& model,
                    const PartRecord& part, ColorRef color) {
  const std::vector<PlacedLabel> labels =
      PartLabels(part, OptionsOf(context, part), FormatPartValue(model, part), context.zoom);
  PaintPlacedLabels(painter, labels, context.zoom, GreyLabels(context) ? ToGrey(color) : color);
}

void DrawPartLabels(CircuitPainter& painter, const PaintContext& context, const CircuitModel& model,
                    int index, bool circuit, bool color_flag, int color_type,
                    const PartLabelColors& colors) {
  // The circuit's table uses PartCount, the copies' table SelectedPartCount.
  const std::span<const PartRecord> table = circuit ? model.Parts : model.PartCopy;
  // A count larger than its table is cut to the table's size and a negative one to 0, so the loop
  // stays inside the span.
  const int count = std::clamp(circuit ? model.PartCount : model.SelectedPartCount, 0,
                               static_cast<int>(table.size()));
  // One colour for every part drawn in this call.
  const ColorRef color = PartLabelColor(color_flag, color_type, colors);
  for (int i = 0; i < count; ++i) {
    // A negative index paints every part; otherwise only the part at that position.
    if (index >= 0 && i != index) continue;
    PaintPartLabel(painter, context, model, table[static_cast<std::size_t>(i)], color);
  }
}

}  // namespace zb
