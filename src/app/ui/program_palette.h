#pragma once
// The program palette handed to the schematic window: the palette's entries
// as the Windows colour values its pens are made of.
#include "app/color_palette.h"
#include "schematic/schematic_ids.h"

namespace zb {

ProgramPalette ToProgramPalette(const PaletteTable& table);

}  // namespace zb
