#include "app/bar_gadget_table.h"

#include <array>

#include "app/command_table.h"

namespace zb {
namespace {

using Table = std::array<BarGadget, kBarGadgetCount>;

// Fills the table in order. A button takes its picture of the set from the
// command's row: the large set's picture, or in the small set the picture
// with the command's id.
struct Filler {
  Table& t;
  int i;
  bool large;
  Filler& Put(int picture, int command) {
    t[static_cast<std::size_t>(i++)] = {BarGadget::kButton, picture, command, 0};
    return *this;
  }
  Filler& B(int command) {
    const CommandRow* row = FindCommand(command);
    return Put(large && row ? row->large_picture : command, command);
  }
  // The parts-bar button as the tool bar shows it while the parts bar is
  // shown.
  Filler& Shown(int command) {
    const CommandRow* row = FindCommand(command);
    return Put(row ? (large ? row->shown_large_picture : row->shown_small_picture) : command,
               command);
  }
  Filler& S(int size) {
    t[static_cast<std::size_t>(i++)] = {BarGadget::kSeparator, 0, 0, size};
    return *this;
  }
  Filler& G(int size) {
    t[static_cast<std::size_t>(i++)] = {BarGadget::kGrip, 0, 0, size};
    return *this;
  }
  Filler& End() {
    ++i;
    return *this;
  }
};

// Separator widths of a set: the grip, the gap between groups, and the
// wider gaps before the printing group and before the reset-tool button.
struct Spacing {
  int grip, gap, print_gap, reset_gap;
};

// The tool bar's run, the parts bar's run and the tool bar's parts-bar
// button for the shown parts bar, each ended by an empty entry.
void FillSet(Filler f, const Spacing& s) {
  f.G(s.grip).B(kCmFileNew).B(kCmFileOpen).B(kCmFileSave);
  f.S(s.gap).B(kCmSignalGenerator).B(kCmDcSupply).B(kCmOscilloscope).B(kCmAnalyzer).B(kCmTester);
  f.S(s.gap).B(kCmWireTool).B(kCmJunctionTool).B(kCmDeleteTool).B(kCmMoveTool).B(kCmSettingsTool);
  f.S(s.gap).B(kCmPartsBar);
  f.S(s.print_gap).B(kCmPrint).B(kCmPreview);
  f.S(s.gap).B(kCmHelp);
  f.S(s.reset_gap).B(kCmResetTool).End();

  f.G(s.grip).B(kCmDigitalFilter);
  f.S(s.gap).B(kCmAdder).B(kCmSubtractor).B(kCmMultiplier).B(kCmDivider);
  f.B(kCmPower).B(kCmIntegrator).B(kCmDifferentiator);
  f.S(s.gap).B(kCmAnd).B(kCmOr).B(kCmNot).B(kCmExOr).B(kCmFlipFlop);
  f.S(s.gap).B(kCmOpAmpSupply).B(kCmOpAmp).B(kCmNpn).B(kCmPnp);
  f.B(kCmNJfet).B(kCmPJfet).B(kCmNMos).B(kCmPMos).B(kCmNMosBackGate).B(kCmPMosBackGate);
  f.B(kCmTransformer).B(kCmTransformerPrimaryTap).B(kCmTransformerBothTaps).B(kCmSwitch);
  f.B(kCmResistor).B(kCmVariableResistor).B(kCmCapacitor).B(kCmCoil);
  f.B(kCmDiode).B(kCmZener).B(kCmLed).B(kCmGround).End();

  f.Shown(kCmPartsBar).End();
}

Table Build() {
  Table t{};
  FillSet(Filler{t, kLargeToolGrip, true}, {12, 10, 20, 30});
  FillSet(Filler{t, kSmallToolGrip, false}, {10, 6, 10, 20});
  return t;
}

const Table& TheTable() {
  static const Table table = Build();
  return table;
}

}  // namespace

std::span<const BarGadget> BarGadgetTable() { return TheTable(); }

std::vector<int> BarGadgetRun(int start) {
  std::vector<int> run;
  const Table& t = TheTable();
  for (int i = start; i >= 0 && i < kBarGadgetCount; ++i) {
    if (t[static_cast<std::size_t>(i)].kind == BarGadget::kEmpty) break;
    run.push_back(i);
  }
  return run;
}

PictureSize BarPictureSize(int picture, bool large) {
  // The reset-tool button is the one wider picture of each set.
  const CommandRow* reset = FindCommand(kCmResetTool);
  if (large) return picture == reset->large_picture ? PictureSize{48, 32} : PictureSize{32, 32};
  return picture == kCmResetTool ? PictureSize{30, 20} : PictureSize{20, 20};
}

}  // namespace zb
