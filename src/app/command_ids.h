#pragma once
// Fixed numbers and names of the application shell: start-up status values,
// command and resource ids, file names and limits.
#include <cstddef>
#include <cstdint>

#include "common/window_placement.h"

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

// Circuit kind words (FileKindWord).
inline constexpr int kFileKindNormal = 2745;
inline constexpr int kFileKindGuidePage = 4526;

// PendingOpenAction.
inline constexpr int kPendingOpenNone = 0;
inline constexpr int kPendingOpenRunning = 1;
inline constexpr int kPendingOpenWaiting = 2;

// Instrument number requests.
inline constexpr int kInstrumentTakeLowest = 30003;
inline constexpr int kInstrumentReleaseAll = 30004;
inline constexpr int kInstrumentNoneFree = -2;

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
inline constexpr int kInstrumentSlotsPerKind = 2;
// Longest RegPath key text handed to the first-run program.
inline constexpr std::size_t kFirstRunKeyMax = 255;
inline constexpr std::size_t kFirstRunLineMax = 1000;

// Show commands of a stored window placement.
inline constexpr int kShowNormal = WindowPlacement::kShowNormal;
inline constexpr int kShowMinimized = WindowPlacement::kShowMinimized;
inline constexpr int kShowMaximized = WindowPlacement::kShowMaximized;
inline constexpr int kPlacementRestoreToMaximized = WindowPlacement::kRestoreToMaximized;

}  // namespace zb
