#pragma once
// Fixed numbers and names of the application shell: start-up status values,
// resource ids, file names and limits, with every command id
// (common/command_ids.h).
#include <cstddef>
#include <cstdint>

#include "common/command_ids.h"
#include "common/window_placement.h"
#include "model/limits.h"
// The schematic window's tool codes.
#include "schematic/schematic_ids.h"

namespace zb {

// StartupStatus values.
inline constexpr int kStartupRunning = 0;
inline constexpr int kStartupNoLibrary = 3;
inline constexpr int kStartupNoTimer = 5;
inline constexpr int kStartupNoSymbols = 9;
inline constexpr int kStartupMemoryStep = 100;
inline constexpr int kStartupFinished = -1;
inline constexpr int kStartupPainted = -2;

// Names the program gives itself.
inline constexpr const char* kAppName = "Zolvem  Beranth";  // two blanks
inline constexpr const char* kFrameClassName = "Zolvemberanth";
inline constexpr const char* kTitlePrefix = "Zolvemberanth  Version";
inline constexpr const char* kVersionText = "4.0";
inline constexpr const char* kFirstRunKeyText = "Zolvemberanth 4.0QVE";
inline constexpr const char* kMakerFolder = "Quendrix";
inline constexpr const char* kProductFolder = "Zb40";
inline constexpr const char* kProgramFileName = "Zolvemberanth.exe";

// Files.
inline constexpr const char* kSettingsFileName = "Zolvery.ini";
inline constexpr const char* kExitStateFileName = "_zbstart.stt";
inline constexpr const char* kHeldCircuitFileName = "~TmpFile.zvm";
inline constexpr const char* kIntroCircuitName = "~IntroZb.zvm";
inline constexpr const char* kPageHistoryFileName = "ZbRet.sys";
inline constexpr const char* kFirstRunListName = "FileList.tdf";
inline constexpr const char* kFirstRunLogName = "DelList.tdf";
inline constexpr const char* kFirstRunProgramName = "InitApp.exe";
inline constexpr const char* kSplashPictureName = "zb_stup.teb";
inline constexpr const char* kAboutPictureName = "about.teb";
inline constexpr const char* kCompanionLibraryName = "vorlasset.dll";
// Shipped data files live in this subfolder of the program folder.
inline constexpr const char* kProgramDataSubfolder = "data";

// Page history.
inline constexpr int kPageHistorySlots = 300;
inline constexpr int kPageHistoryLineMax = 256;

// The held circuit's questions, by the action asking.
inline constexpr int kHeldForNew = 1;
inline constexpr int kHeldForDrop = 2;
inline constexpr int kHeldForOpen = 3;
// The guide, when a held file left by an earlier run would be held over.
inline constexpr int kHeldForGuide = 4;

// Circuit kind words (FileKindWord).
inline constexpr int kFileKindNormal = kFileKindCircuit;
inline constexpr int kFileKindGuidePage = kFileKindGuide;

// PendingOpenAction.
inline constexpr int kPendingOpenNone = 0;
inline constexpr int kPendingOpenRunning = 1;
inline constexpr int kPendingOpenWaiting = 2;

// Shell folder numbers as the [Path] section stores them.
inline constexpr int kShellFolderPersonal = 5;
inline constexpr int kShellFolderAppData = 26;
inline constexpr int kShellFolderProgramFiles = 38;
inline constexpr int kPathNumberDefault = -100;
inline constexpr int kProgramFolderModeNumber = -1;

// Timers.
inline constexpr int kSplashMilliseconds = 1500;
inline constexpr int kInstrumentTimerMilliseconds = 50;

// Resources. The command ids themselves are in common/command_ids.h.
inline constexpr int kMainMenuId = 2300;
inline constexpr int kAcceleratorTableId = 2301;

// Menus the frame keeps for the schematic's right button (the zoom menu's id
// carries a hint).
inline constexpr int kGeneralPopupMenuId = 2150;
inline constexpr int kZoomPopupMenuId = 14000;
inline constexpr int kEditPopupMenuId = 14020;
inline constexpr int kTesterPopupMenuId = 14010;

// The print preview's commands (menu 900) and its ratio text gadget.
inline constexpr int kCmPreviewEnd = 24500;
inline constexpr int kCmPreviewShrink = 24501;
inline constexpr int kCmPreviewEnlarge = 24502;
inline constexpr int kPreviewRatioGadget = 24505;
inline constexpr int kCmPreviewMonochrome = 24506;
inline constexpr int kCmPreviewScopeEnlarge = 24507;
inline constexpr int kCmPreviewAnalyzerEnlarge = 24508;
inline constexpr int kPreviewPrintPicture = 24509;
inline constexpr int kCmPreviewInstrumentPlace = 24510;
inline constexpr int kCmPreviewPrinterSetup = 24511;
inline constexpr int kPreviewMenuId = 900;

// Limits the part commands' enablers check.
inline constexpr int kMaxSignalGenerators = kMaxGenerators;
inline constexpr int kMaxDigitalFilters = kMaxFilters;
inline constexpr int kSplashDialogId = 3600;
inline constexpr int kAboutDialogId = 3100;

// Palette.
inline constexpr int kPaletteSize = 256;
inline constexpr int kBuiltInColorCount = 82;
inline constexpr int kColorFileCount = 6;
inline constexpr int kColorCodeBuiltIn = -1;
inline constexpr int kColorCodeDefault = 1;
inline constexpr int kColorCodePrint = 4;
inline constexpr int kColorFileLineMax = 255;

// Settings limits.
inline constexpr int kPrintRatioMin = 1;
inline constexpr int kPrintRatioMax = 30;
inline constexpr int kWinOpDefault = 15;
inline constexpr int kInstrumentSlotsPerKind = kScopes;  // and kAnalyzers
// Longest RegPath key text handed to the first-run program.
inline constexpr std::size_t kFirstRunKeyMax = 255;
inline constexpr std::size_t kFirstRunLineMax = 1000;

// Show commands of a stored window placement.
inline constexpr int kShowNormal = WindowPlacement::kShowNormal;
inline constexpr int kShowMinimized = WindowPlacement::kShowMinimized;
inline constexpr int kShowMaximized = WindowPlacement::kShowMaximized;
inline constexpr int kPlacementRestoreToMaximized = WindowPlacement::kRestoreToMaximized;

}  // namespace zb
