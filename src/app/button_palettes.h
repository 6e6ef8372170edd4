#pragma once
// The five floating palettes (tools, instruments, virtual parts, digital
// parts, parts) that open at the mouse pointer, and where one is placed.
#include <array>
#include <span>

#include "common/int_point.h"
#include "common/int_rect.h"

namespace zb {

inline constexpr int kPaletteCount = 5;
// A requested position of -1000, -1000 means "at the mouse pointer".
inline constexpr int kPaletteAtPointer = -1000;

struct ButtonPaletteSpec {
  int command;  // the palette command that opens it
  int rows;
  std::span<const int> buttons;  // commands, in order
  int large_height, large_width;
  int small_height, small_width;
};

std::span<const ButtonPaletteSpec> ButtonPalettes();
// Index of the palette a command opens, -1 for other commands.
int PaletteIndexOfCommand(int command);
// Picture of a palette button: the bar's large picture of the command, or
// in the small size the picture whose id equals the command.
int PalettePictureId(int command, bool large);

// TButtonMenu::SetupWindow's placement: the top-left corner of a palette of
// the given height and width opened at `point` (the pointer, or the
// requested position) inside a frame with window rectangle `frame`.
IntPoint PlacePalette(const IntRect& frame, IntPoint point, int height, int width);

}  // namespace zb
