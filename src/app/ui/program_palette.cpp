#include "app/ui/program_palette.h"

#include "schematic/circuit_paint.h"

namespace zb {

// The schematic reads palette entries up to this one.
static_assert(kBuiltInColorCount >= kPaletteEntriesUsed && kPaletteSize == kProgramPaletteSize);

ProgramPalette ToProgramPalette(const PaletteTable& table) {
  ProgramPalette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = RgbColor(table[i].red, table[i].green, table[i].blue);
  }
  return palette;
}

}  // namespace zb
