/*
 * Holds the main menu and the Ctrl accelerators as constant data that the frame turns into its
 * menu bar and shortcuts. The menu is one flat, ordered list in which each pop-up is followed by
 * its items one level deeper. MainMenuEntries copies that list once into a static vector. In the
 * copy, every entry that is not a separator and has no text of its own takes its text from the
 * command table, looked up by its id. AcceleratorTable hands out its constant table unchanged.
 */
#include "app/main_menu.h"

#include <vector>

#include "app/command_table.h"

namespace zb {
namespace {

// These single-letter aliases for the three entry kinds keep each row of kMenu short enough to
// read as one line of the menu.
constexpr MenuEntry::Kind P = MenuEntry::kPopup;
constexpr MenuEntry::Kind C = MenuEntry::kCommand;
constexpr MenuEntry::Kind S = MenuEntry::kSeparator;

// Where each command stands; its text is its row's. The File pop-up has no
// id of its own, so it carries its text here.
constexpr MenuEntry kMenu[] = {
    {0, P, 0, "ﾌｧｲﾙ(&F)"},
    {1, C, kCmFileNew},
    {1, C, kCmFileOpen},
    {1, C, kCmFileSave},
    {1, C, kCmFileSaveAs},
    {1, C, kCmSaveNetlist},
    {1, S},
    {1, C, kCmTextMode},
    {1, C, kCmResetTool},
    {1, S},
    {1, C, kCmPreview},
    {1, C, kCmPrint},
    {1, C, kCmPrintSetup},
    {1, S},
    {1, C, kCmExit},

    {0, P, kMenuEdit},
    {1, C, kCmUndo},
    {1, C, kCmRedo},
    {1, S},
    {1, C, kCmEditCut},
    {1, C, kCmEditCopy},
    {1, C, kCmEditPaste},
    {1, C, kCmDeleteSelection},
    {1, S},
    {1, C, kCmFindObject},
    {1, S},
    {1, C, kCmPartSettings},
    {1, C, kCmChangeCirNum},

    {0, P, kCmPaletteInstruments},
    {1, C, kCmSignalGenerator},
    {1, C, kCmDcSupply},
    {1, S},
    {1, C, kCmOscilloscope},
    {1, C, kCmAnalyzer},
    {1, C, kCmTester},

    {0, P, kCmPaletteTools},
    {1, C, kCmWireTool},
    {1, C, kCmJunctionTool},
    {1, S},
    {1, C, kCmDeleteTool},
    {1, C, kCmMoveTool},
    {1, C, kCmSettingsTool},

    {0, P, kCmPaletteVirtual},
    {1, C, kCmDigitalFilter},
    {1, S},
    {1, C, kCmAdder},
    {1, C, kCmSubtractor},
    {1, C, kCmMultiplier},
    {1, C, kCmDivider},
    {1, C, kCmPower},
    {1, C, kCmIntegrator},
    {1, C, kCmDifferentiator},

    {0, P, kCmPaletteDigital},
    {1, C, kCmAnd},
    {1, C, kCmOr},
    {1, C, kCmNot},
    {1, C, kCmExOr},
    {1, S},
    {1, C, kCmFlipFlop},

    {0, P, kCmPaletteParts},
    {1, P, kMenuOpAmps},
    {2, C, kCmOpAmpSupply},
    {2, C, kCmOpAmp},
    {1, P, kMenuTransistors},
    {2, C, kCmNpn},
    {2, C, kCmPnp},
    {1, P, kMenuFets},
    {2, P, kMenuJfets},
    {3, C, kCmNJfet},
    {3, C, kCmPJfet},
    {2, P, kMenuMosfets},
    {3, C, kCmNMos},
    {3, C, kCmPMos},
    {3, C, kCmNMosBackGate},
    {3, C, kCmPMosBackGate},
    {1, P, kMenuTransformers},
    {2, C, kCmTransformer},
    {2, C, kCmTransformerPrimaryTap},
    {2, C, kCmTransformerBothTaps},
    {1, C, kCmSwitch},
    {1, S},
    {1, C, kCmResistor},
    {1, C, kCmVariableResistor},
    {1, C, kCmCapacitor},
    {1, C, kCmCoil},
    {1, P, kMenuDiodes},
    {2, C, kCmDiode},
    {2, C, kCmZener},
    {2, C, kCmLed},
    {1, S},
    {1, C, kCmGround},

    {0, P, kMenuView},
    {1, C, kCmToolBar},
    {1, C, kCmStatusBar},
    {1, C, kCmPartsBar},
    {1, C, kCmBigIcons},
    {1, S},
    {1, P, kMenuZoom},
    {2, C, kCmZoomModeToggle},
    {2, C, kCmSetStandardZoom},
    {2, C, kCmResetStandardZoom},
    {1, S},
    {1, C, kCmJisSymbols},
    {1, C, kCmJunctionSize},
    {1, C, kCmShowFreeTerminals},
    {1, P, kMenuGrid},
    {2, C, kCmFineGrid},
    {2, P, kMenuCoarseGrid},
    {3, C, kCmCoarseGrid50},
    {3, C, kCmCoarseGrid60},
    {3, C, kCmCoarseGrid100},
    {3, C, kCmCoarseGrid120},
    {3, C, kCmCoarseGridNone},
    {1, P, kMenuInstrumentColors},
    {2, C, kCmColorGrey},
    {2, C, kCmColorBlue},
    {2, C, kCmColorIvory},
    {2, C, kCmColorUser},
    {1, S},
    {1, C, kCmBackColor},

    {0, P, kMenuOptions},
    {1, P, kMenuLoadOptions},
    {2, C, kCmLoadInstruments},
    {2, C, kCmLoadWindowState},
    {2, C, kCmLoadBarState},
    {1, C, kCmArrowCursor},
    {1, C, kCmMonoBitmap},
    {1, P, kMenuInterval},
    {2, C, kCmInterval50},
    {2, C, kCmInterval200},
    {2, C, kCmInterval500},
    {2, C, kCmInterval1000},
    {2, C, kCmInterval2000},
    {2, C, kCmIntervalStop},
    {2, S},
    {2, C, kCmAnalysisReset},
    {1, S},
    {1, C, kCmSaveStateFlag},

    {0, P, kMenuHelp},
    {1, C, kCmHelp},
    {1, C, kCmGuide},
    {1, S},
    {1, C, kCmAbout},
};

// A command may appear under several keys. Zoom larger runs from the main plus, the numeric-pad
// plus and Up; zoom smaller runs from the two minus keys and Down.
constexpr Accelerator kAccelerators[] = {
    {'N', kCmFileNew},
    {'O', kCmFileOpen},
    {'S', kCmFileSave},
    {'P', kCmPrint},
    {'X', kCmEditCut},
    {'C', kCmEditCopy},
    {'V', kCmEditPaste},
    {'Z', kCmUndo},
    {'Y', kCmRedo},
    {kVkDelete, kCmDeleteSelection},
    {'1', kCmPartSettings},
    {'F', kCmFindObject},
    {kVkOemPlus, kCmZoomLarger},
    {kVkAdd, kCmZoomLarger},
    {kVkUp, kCmZoomLarger},
    {kVkOemMinus, kCmZoomSmaller},
    {kVkSubtract, kCmZoomSmaller},
    {kVkDown, kCmZoomSmaller},
    {'W', kCmWireTool},
    {'J', kCmJunctionTool},
};

}  // namespace

// Returns a view of a vector that is built on the first call and kept for the program's life. The
// span stays valid because nothing changes the vector after its initialiser.
std::span<const MenuEntry> MainMenuEntries() {
  // A function-local static is initialised exactly once, even when several threads make the first
  // call at the same time, so the command table is read only once.
  static const std::vector<MenuEntry> entries = [] {
    // kMenu is constexpr and CommandText runs at run time, so the entries are filled in a copy
    // rather than in place.
    std::vector<MenuEntry> v(std::begin(kMenu), std::end(kMenu));
    for (MenuEntry& e : v) {
      // Separators carry no text. The File pop-up has text in its row and keeps it. Every other
      // pop-up and command takes the command-table text of its id.
      if (e.kind != MenuEntry::kSeparator && !e.text) e.text = CommandText(e.id);
    }
    return v;
  }();
  // The vector converts to a span of const entries without being copied.
  return entries;
}

// The array has static storage, so the span over all its entries never outlives it.
std::span<const Accelerator> AcceleratorTable() { return kAccelerators; }

}  // namespace zb
