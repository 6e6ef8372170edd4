#pragma once
// Fixed numbers and names of the application shell: start-up status values,
// command and resource ids, file names and limits.
#include <cstddef>
#include <cstdint>

#include "common/window_placement.h"
#include "model/limits.h"
// The schematic window's own commands (intervals, instruments).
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

// Commands and resources.
inline constexpr int kCmSaveStateFlag = 200;
inline constexpr int kCmAbout = 2004;
inline constexpr int kMainMenuId = 2300;
inline constexpr int kAcceleratorTableId = 2301;

// Menus the frame keeps for the schematic's right button.
inline constexpr int kGeneralPopupMenuId = 2150;
inline constexpr int kZoomPopupMenuId = 14000;
inline constexpr int kEditPopupMenuId = 14020;
inline constexpr int kTesterPopupMenuId = 14010;

// Frame commands: tools, palettes, bars and options.
inline constexpr int kCmSelectTool = 2100;
inline constexpr int kCmRotate = 2101;
inline constexpr int kCmPolarity = 2102;
inline constexpr int kCmDeleteTool = 813;
inline constexpr int kCmMoveTool = 814;
inline constexpr int kCmSettingsTool = 815;
inline constexpr int kCmWireTool = 811;
inline constexpr int kCmJunctionTool = 812;
inline constexpr int kCmRedraw = 816;
inline constexpr int kCmNewText = 817;
inline constexpr int kCmRestoreDeleted = 818;
inline constexpr int kCmUseCopied = 819;
inline constexpr int kCmSignalGenerator = 801;
inline constexpr int kCmDcSupply = 802;
inline constexpr int kCmDigitalFilter = 341;
inline constexpr int kCmResistor = 835;
inline constexpr int kCmPaletteTools = 810;
inline constexpr int kCmPaletteInstruments = 800;
inline constexpr int kCmPaletteVirtual = 340;
inline constexpr int kCmPaletteDigital = 350;
inline constexpr int kCmPaletteParts = 820;
inline constexpr int kCmToolBar = 2111;
inline constexpr int kCmBigIcons = 2114;
inline constexpr int kCmPartsBar = 2117;
inline constexpr int kCmShowFreeTerminals = 310;
inline constexpr int kCmColorGrey = 313;
inline constexpr int kCmColorBlue = 314;
inline constexpr int kCmColorIvory = 315;
inline constexpr int kCmColorUser = 316;
inline constexpr int kCmFineGrid = 321;
inline constexpr int kCmCoarseGrid50 = 331;
inline constexpr int kCmCoarseGrid60 = 332;
inline constexpr int kCmCoarseGrid100 = 333;
inline constexpr int kCmCoarseGrid120 = 334;
inline constexpr int kCmCoarseGridNone = 335;
inline constexpr int kCmJisSymbols = 901;
inline constexpr int kCmArrowCursor = 902;
inline constexpr int kCmExit = 24310;
inline constexpr int kCmFileNew = 24331;
inline constexpr int kCmFileOpen = 24332;
inline constexpr int kCmFileSave = 24333;
inline constexpr int kCmFileSaveAs = 24334;
// Help, guide, load options and printing.
inline constexpr int kCmHelp = 2001;
inline constexpr int kCmGuide = 2002;
inline constexpr int kCmLoadInstruments = 853;
inline constexpr int kCmLoadWindowState = 854;
inline constexpr int kCmLoadBarState = 855;
inline constexpr int kCmMonoBitmap = 903;
inline constexpr int kCmPrint = 24337;
inline constexpr int kCmPrintSetup = 24338;
inline constexpr int kCmPreview = 24340;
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
inline constexpr int kCmStatusBar = 32040;

// Schematic commands the frame's routing and menus name.
inline constexpr int kCmZoomModeToggle = 2122;
inline constexpr int kCmZoomMenuFirst = 14001;
inline constexpr int kCmZoomMenuLast = 14008;
inline constexpr int kCmZoomStandard = 14011;
inline constexpr int kCmZoom60 = 14012;
inline constexpr int kCmZoomLarger = 14013;
inline constexpr int kCmZoomSmaller = 14014;
inline constexpr int kCmPartDialog = 14021;
inline constexpr int kCmReleaseGang = 14022;
inline constexpr int kCmSetGang = 14023;
inline constexpr int kCmUndo = 24321;
inline constexpr int kCmCut = 24322;
inline constexpr int kCmCopy = 24323;
inline constexpr int kCmPaste = 24324;
inline constexpr int kCmDelete = 24325;
inline constexpr int kCmRedo = 24329;
inline constexpr int kCmResetTool = 24402;

// Tool codes the frame's commands give the schematic window.
inline constexpr int kToolCodeDelete = 22;
inline constexpr int kToolCodeMove = 23;
inline constexpr int kToolCodeSettings = 24;
inline constexpr int kToolCodeSelect = 25;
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
