/*
 * Holds the five palettes in a fixed table. Each palette names the command that opens it, a row
 * count, the commands of its buttons in order, and its height and width in the large and small
 * sizes. Callers find a palette by its opening command, pick each button's picture through the
 * command table, and place the palette so it opens away from the frame's right and bottom edges.
 */
#include "app/button_palettes.h"

#include "app/command_table.h"

namespace zb {
namespace {

// The button lists are referenced from kPalettes through spans; the order of each list is the
// order of the buttons.
constexpr int kTools[] = {kCmWireTool, kCmJunctionTool, kCmDeleteTool, kCmMoveTool,
                          kCmSettingsTool};
constexpr int kInstruments[] = {kCmSignalGenerator, kCmDcSupply, kCmOscilloscope, kCmAnalyzer,
                                kCmTester};
constexpr int kVirtual[] = {kCmDigitalFilter, kCmAdder, kCmSubtractor, kCmMultiplier,
                            kCmDivider,       kCmPower, kCmIntegrator, kCmDifferentiator};
constexpr int kDigital[] = {kCmAnd, kCmOr, kCmNot, kCmExOr, kCmFlipFlop};
constexpr int kParts[] = {kCmOpAmpSupply,
                          kCmOpAmp,
                          kCmNpn,
                          kCmPnp,
                          kCmNJfet,
                          kCmPJfet,
                          kCmNMos,
                          kCmPMos,
                          kCmNMosBackGate,
                          kCmPMosBackGate,
                          kCmTransformer,
                          kCmTransformerPrimaryTap,
                          kCmTransformerBothTaps,
                          kCmSwitch,
                          kCmResistor,
                          kCmVariableResistor,
                          kCmCapacitor,
                          kCmCoil,
                          kCmDiode,
                          kCmZener,
                          kCmLed,
                          kCmGround};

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

// A linear search that returns the first palette whose opening command matches.
int PaletteIndexOfCommand(int command) {
  for (int i = 0; i < kPaletteCount; ++i) {
    if (kPalettes[i].command == command) return i;
  }
  return -1;
}

int PalettePictureId(int command, bool large) {
  // The large palettes share the large bar pictures.
  const CommandRow* row = FindCommand(command);
  // Falls back to the command id when the small set is asked for, when the command has no row, or
  // when the row's large picture is 0.
  return large && row && row->large_picture ? row->large_picture : command;
}

// Each axis is handled on its own: a palette that would pass the frame's edge opens up or to the
// left of the point instead. Example: with a frame bottom of 600, a height of 175 and point.y 500,
// y becomes 325. Nothing stops the result from falling above or left of the frame.
IntPoint PlacePalette(const IntRect& frame, IntPoint point, int height, int width) {
  if (point.y > frame.bottom - height) point.y -= height;
  if (point.x > frame.right - width) point.x -= width;
  return point;
}

}  // namespace zb
