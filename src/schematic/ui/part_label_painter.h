#pragma once
// Draws the part labels through the circuit painter: the label font scaled
// by the zoom, transparent, on the baseline, each text placed by its
// alignment with the font's own widths.
#include <cstdint>
#include <span>
#include <string_view>

#include "model/circuit_model.h"
#include "schematic/circuit_paint.h"
#include "schematic/part_labels.h"

namespace zb {

// The label font's height in pixels at zoom 10.
inline constexpr int kPartLabelFontHeight = 12;

// The label colours of the window's colour set.
struct PartLabelColors {
  ColorRef label = kColorBlack;
  ColorRef selection_text = kColorBlack;
};

// The colour of a label: with the colour flag clear the label colour; with
// it set by type: 0 the selection text colour, 1 the label colour, 2 grey,
// 3 red, 4 (the orange highlight) orange.
ColorRef PartLabelColor(bool color_flag, int color_type, const PartLabelColors& colors);

// Width in pixels of a CP932 text in the label font of that height.
int LabelTextWidth(std::string_view text, int pixel_height);

// The placed texts at `zoom`, in `color`.
void PaintPlacedLabels(CircuitPainter& painter, std::span<const PlacedLabel> labels,
                       std::int32_t zoom, ColorRef color);

// One part's labels as the part drawing asks for them; the value defaults to
// the part's formatted value.
void PaintPartLabel(CircuitPainter& painter, const PaintContext& context, const CircuitModel& model,
                    const PartRecord& part, ColorRef color);

// All parts (index -1) or one, of the circuit (`circuit` set) or of the
// selection copies, in the colour the flag and type choose. The clipboard
// picture with "BmpColorCode" gets them in grey.
void DrawPartLabels(CircuitPainter& painter, const PaintContext& context, const CircuitModel& model,
                    int index, bool circuit, bool color_flag, int color_type,
                    const PartLabelColors& colors);

}  // namespace zb
