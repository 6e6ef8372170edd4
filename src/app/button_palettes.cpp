#include "app/button_palettes.h"

#include "app/bar_gadget_table.h"
#include "app/command_ids.h"

namespace zb {
namespace {

constexpr int kTools[] = {811, 812, 813, 814, 815};
constexpr int kInstruments[] = {801, 802, 803, 804, 806};
constexpr int kVirtual[] = {341, 391, 392, 393, 394, 395, 396, 397};
constexpr int kDigital[] = {351, 352, 353, 354, 401};
constexpr int kParts[] = {822, 823, 831, 832, 382, 383, 385, 386, 387, 388, 426,
                          427, 428, 845, 835, 390, 866, 837, 841, 842, 843, 844};

// The parts palette is kept inside the frame by 3 pixels only, whatever its
// drawn height.
const ButtonPaletteSpec kPalettes[kPaletteCount] = {
    {kCmPaletteTools, 1, kTools, 35, 175, 25, 125},
    {kCmPaletteInstruments, 1, kInstruments, 35, 175, 25, 125},
    {kCmPaletteVirtual, 1, kVirtual, 35, 280, 25, 200},
    {kCmPaletteDigital, 1, kDigital, 35, 175, 25, 125},
    {kCmPaletteParts, 3, kParts, 3, 280, 3, 200},
};

}  // namespace

std::span<const ButtonPaletteSpec> ButtonPalettes() { return kPalettes; }

int PaletteIndexOfCommand(int command) {
  for (int i = 0; i < kPaletteCount; ++i) {
    if (kPalettes[i].command == command) return i;
  }
  return -1;
}

int PalettePictureId(int command, bool large) {
  if (!large) return command;
  // The large palettes share the large set's pictures.
  for (const BarGadget& g : BarGadgetTable()) {
    if (g.kind == BarGadget::kButton && g.command == command) return g.picture;
  }
  return command;
}

IntPoint PlacePalette(const IntRect& frame, IntPoint point, int height, int width) {
  if (point.y > frame.bottom - height) point.y -= height;
  if (point.x > frame.right - width) point.x -= width;
  return point;
}

}  // namespace zb
