/*
 * Copies the oscilloscope face colours out of the palette entries in one pass. The trace colours
 * depend on the scope number; every other colour comes from a fixed entry. Example: scope 1,
 * channel 2 reads entry 1 x 8 + 2 x 2 = 12.
 */
#include "scope/ui/scope_colors.h"

namespace zb {

ScopeColors TakeScopeColors(const std::function<QColor(int)>& entry, int number) {
  ScopeColors c;
  // Each channel draws in the colour of its plus probe.
  for (int ch = 0; ch < 4; ++ch) c.trace[static_cast<std::size_t>(ch)] = entry(number * 8 + 2 * ch);
  c.face = entry(24);
  c.face_edge = entry(31);
  c.sub_panel = entry(35);
  c.sub_panel_light = entry(29);
  c.sub_panel_dark = entry(37);
  c.button = entry(30);
  c.button_light = entry(25);
  c.button_dark = entry(31);
  c.bezel_light = entry(27);
  c.bezel_dark = entry(31);
  c.bezel_highlight = entry(41);
  c.shadow = entry(37);
  c.screen = entry(32);
  c.graticule = entry(33);
  c.marker = entry(43);
  c.readout_fill = entry(42);
  c.readout_text = entry(43);
  // The face colours 0x31..0x36, 0x39..0x3B and 0x21.
  c.caption = entry(0x34);
  c.caption_pressed = entry(0x35);
  c.caption_highlight = entry(0x3A);
  c.title = entry(0x32);
  c.coupling_dc = entry(0x39);
  c.coupling_ac = entry(0x3B);
  c.coupling_gnd = entry(0x33);
  c.arrow = entry(0x36);
  c.separator_a = entry(19);
  c.separator_b = entry(20);
  c.progress = entry(0x31);
  c.panel_background = entry(24);
  // True only when palette entries 19 and 35 compare equal as colours.
  c.palette_entries_19_35_equal = entry(19) == entry(35);
  return c;
}

}  // namespace zb
