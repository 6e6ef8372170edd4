#include "app/part_tool_commands.h"

#include <algorithm>
#include <array>

#include "app/command_ids.h"

namespace zb {
namespace {

constexpr int P = kCursorPartCursor;

constexpr std::array<PartToolCommand, 41> kCommands{{
    {kCmSelectTool, kToolCodeSelect, P, true},
    {kCmDeleteTool, kToolCodeDelete, 24002, false},
    {kCmMoveTool, kToolCodeMove, 24003, false},
    {kCmSettingsTool, kToolCodeSettings, 24004, false},
    {kCmSignalGenerator, 41, P, false},
    {kCmDcSupply, 40, P, false},
    {kCmDigitalFilter, 44, P, false},
    {391, 56, P, false},  // adder
    {392, 57, P, false},  // subtractor
    {393, 58, P, false},  // multiplier
    {394, 59, P, false},  // divider
    {395, 60, P, false},  // power
    {396, 61, P, false},  // integrator
    {397, 62, P, false},  // differentiator
    {351, 46, P, false},  // AND, NAND
    {352, 47, P, false},  // OR, NOR
    {353, 48, P, false},  // NOT, BUFFER
    {354, 39, P, false},  // ExOR, ExNOR
    {401, 66, P, false},  // flip-flops
    {822, 38, P, false},  // op-amp with supply pins
    {823, 30, P, false},  // op-amp without
    {831, 36, P, false},  // NPN
    {832, 37, P, false},  // PNP
    {382, 49, P, false},  // JFET N
    {383, 50, P, false},  // JFET P
    {385, 51, P, false},  // MOS N
    {386, 52, P, false},  // MOS P
    {387, 53, P, false},  // MOS N with back gate
    {388, 54, P, false},  // MOS P with back gate
    {426, 90, P, false},  // transformer
    {427, 91, P, false},  // primary centre tap
    {428, 92, P, false},  // both centre taps
    {845, 45, P, false},  // switch
    {kCmResistor, 31, P, false},
    {390, 55, P, false},  // variable resistor
    {866, 32, P, false},  // capacitor
    {837, 33, P, false},  // coil
    {841, 34, P, false},  // diode
    {842, 42, P, false},  // Zener diode
    {843, 43, P, false},  // LED
    {844, 35, P, false},  // ground
}};

}  // namespace

std::span<const PartToolCommand> PartToolCommands() { return kCommands; }

const PartToolCommand* FindPartToolCommand(int command) {
  const auto it =
      std::find_if(kCommands.begin(), kCommands.end(),
                   [command](const PartToolCommand& c) { return c.command == command; });
  return it == kCommands.end() ? nullptr : &*it;
}

bool PartToolCommandEnabled(int command, int generator_count, int filter_count) {
  if (command == kCmSignalGenerator) return generator_count < kMaxSignalGenerators;
  if (command == kCmDigitalFilter) return filter_count < kMaxDigitalFilters;
  return true;
}

}  // namespace zb
