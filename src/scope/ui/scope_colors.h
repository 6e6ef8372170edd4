#pragma once
// The pens and brushes of the oscilloscope face, taken from the program
// palette whenever the colour scheme changes: trace colours per scope
// number, the face, sub-panels, buttons, bevels, bezel, screen, graticule,
// readouts, markers and captions.
#include <QColor>
#include <array>
#include <functional>

namespace zb {

struct ScopeColors {
  std::array<QColor, 4> trace;  // this scope's channels
  QColor face, face_edge;
  QColor sub_panel, sub_panel_light, sub_panel_dark;
  QColor button, button_light, button_dark;
  QColor bezel_light, bezel_dark, bezel_highlight, shadow;
  QColor screen, graticule, marker;
  QColor readout_fill, readout_text;
  QColor caption, caption_pressed, caption_highlight, title;
  QColor coupling_dc, coupling_ac, coupling_gnd;
  QColor arrow;
  QColor separator_a, separator_b;
  QColor progress;
  QColor panel_background;  // the floating panels
  bool palette_entries_19_35_equal = false;
};

// From the palette entries (`entry(i)` gives entry i) for scope `number`.
ScopeColors TakeScopeColors(const std::function<QColor(int)>& entry, int number);

}  // namespace zb
