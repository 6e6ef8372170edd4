#pragma once
// Every command id of the main window and the schematic window, named once:
// the menu, the accelerators, the bars, the palettes and the context menus
// send them; the schematic window, the frame and the application answer
// them. Here, at the bottom, so that every layer from the model up uses the
// same name. What a command shows (menu text, hint, bar picture, tool) is
// its row in app/command_table.cpp. The digital tester's and the print
// preview's own menus keep their ids with their windows.

namespace zb {

// --- File menu. The pop-up itself has no id.
inline constexpr int kCmFileNew = 24331;
inline constexpr int kCmFileOpen = 24332;
inline constexpr int kCmFileSave = 24333;
inline constexpr int kCmFileSaveAs = 24334;
inline constexpr int kCmSaveNetlist = 24335;
inline constexpr int kCmTextMode = 825;  // places a text box
inline constexpr int kCmResetTool = 24402;
inline constexpr int kCmPreview = 24340;
inline constexpr int kCmPrint = 24337;
inline constexpr int kCmPrintSetup = 24338;
inline constexpr int kCmExit = 24310;

// --- Edit menu.
inline constexpr int kMenuEdit = 24320;
inline constexpr int kCmUndo = 24321;
inline constexpr int kCmRedo = 24329;
inline constexpr int kCmEditCut = 24322;
inline constexpr int kCmEditCopy = 24323;
inline constexpr int kCmEditPaste = 24324;
inline constexpr int kCmDeleteSelection = 24325;
inline constexpr int kCmFindObject = 24351;    // find dialog (Ctrl+F)
inline constexpr int kCmPartSettings = 14021;  // settings of the selected item (Ctrl+1)
inline constexpr int kCmChangeCirNum = 849;    // part display dialog

// --- Instruments: the pop-up opens the instruments palette elsewhere.
inline constexpr int kCmPaletteInstruments = 800;
inline constexpr int kCmSignalGenerator = 801;
inline constexpr int kCmDcSupply = 802;
inline constexpr int kCmOscilloscope = 803;  // a new oscilloscope
inline constexpr int kCmAnalyzer = 804;      // a new frequency analyser
inline constexpr int kCmTester = 806;        // a new digital tester

// --- Tools.
inline constexpr int kCmPaletteTools = 810;
inline constexpr int kCmWireTool = 811;
inline constexpr int kCmJunctionTool = 812;
inline constexpr int kCmDeleteTool = 813;
inline constexpr int kCmMoveTool = 814;
inline constexpr int kCmSettingsTool = 815;

// --- Virtual parts.
inline constexpr int kCmPaletteVirtual = 340;
inline constexpr int kCmDigitalFilter = 341;
inline constexpr int kCmAdder = 391;
inline constexpr int kCmSubtractor = 392;
inline constexpr int kCmMultiplier = 393;
inline constexpr int kCmDivider = 394;
inline constexpr int kCmPower = 395;
inline constexpr int kCmIntegrator = 396;
inline constexpr int kCmDifferentiator = 397;
// The delay and the sample-and-hold have placing commands but no menu item.
inline constexpr int kCmPlaceDelay = 398;
inline constexpr int kCmPlaceSampleHold = 399;

// --- Digital parts.
inline constexpr int kCmPaletteDigital = 350;
inline constexpr int kCmAnd = 351;
inline constexpr int kCmOr = 352;
inline constexpr int kCmNot = 353;
inline constexpr int kCmExOr = 354;
inline constexpr int kCmFlipFlop = 401;

// --- Parts.
inline constexpr int kCmPaletteParts = 820;
inline constexpr int kMenuOpAmps = 821;
inline constexpr int kCmOpAmpSupply = 822;  // with supply terminals
inline constexpr int kCmOpAmp = 823;        // without
inline constexpr int kMenuTransistors = 830;
inline constexpr int kCmNpn = 831;
inline constexpr int kCmPnp = 832;
inline constexpr int kMenuFets = 380;
inline constexpr int kMenuJfets = 381;
inline constexpr int kCmNJfet = 382;
inline constexpr int kCmPJfet = 383;
inline constexpr int kMenuMosfets = 384;
inline constexpr int kCmNMos = 385;
inline constexpr int kCmPMos = 386;
inline constexpr int kCmNMosBackGate = 387;
inline constexpr int kCmPMosBackGate = 388;
inline constexpr int kMenuTransformers = 425;
inline constexpr int kCmTransformer = 426;  // no centre tap
inline constexpr int kCmTransformerPrimaryTap = 427;
inline constexpr int kCmTransformerBothTaps = 428;
inline constexpr int kCmSwitch = 845;
inline constexpr int kCmResistor = 835;
inline constexpr int kCmVariableResistor = 390;
inline constexpr int kCmCapacitor = 866;
inline constexpr int kCmCoil = 837;
inline constexpr int kMenuDiodes = 840;
inline constexpr int kCmDiode = 841;
inline constexpr int kCmZener = 842;
inline constexpr int kCmLed = 843;
inline constexpr int kCmGround = 844;

// --- View.
inline constexpr int kMenuView = 2110;
inline constexpr int kCmToolBar = 2111;
inline constexpr int kCmStatusBar = 32040;
inline constexpr int kCmPartsBar = 2117;
inline constexpr int kCmBigIcons = 2114;
inline constexpr int kMenuZoom = 2121;
inline constexpr int kCmZoomModeToggle = 2122;
inline constexpr int kCmSetStandardZoom = 2123;
inline constexpr int kCmResetStandardZoom = 2124;
inline constexpr int kCmJisSymbols = 901;
inline constexpr int kCmJunctionSize = 2120;
inline constexpr int kCmShowFreeTerminals = 310;
inline constexpr int kMenuGrid = 320;
inline constexpr int kCmFineGrid = 321;
inline constexpr int kMenuCoarseGrid = 330;
inline constexpr int kCmCoarseGrid50 = 331;
inline constexpr int kCmCoarseGrid60 = 332;
inline constexpr int kCmCoarseGrid100 = 333;
inline constexpr int kCmCoarseGrid120 = 334;
inline constexpr int kCmCoarseGridNone = 335;
inline constexpr int kMenuInstrumentColors = 311;
inline constexpr int kCmColorGrey = 313;
inline constexpr int kCmColorBlue = 314;
inline constexpr int kCmColorIvory = 315;
inline constexpr int kCmColorUser = 316;
inline constexpr int kCmBackColor = 2125;

// --- Options.
inline constexpr int kMenuOptions = 851;
inline constexpr int kMenuLoadOptions = 852;
inline constexpr int kCmLoadInstruments = 853;
inline constexpr int kCmLoadWindowState = 854;
inline constexpr int kCmLoadBarState = 855;
inline constexpr int kCmArrowCursor = 902;
inline constexpr int kCmMonoBitmap = 903;
// The analysis interval: the digital testers show a new value this often.
inline constexpr int kMenuInterval = 300;
inline constexpr int kCmInterval50 = 301;
inline constexpr int kCmInterval200 = 302;
inline constexpr int kCmInterval500 = 303;
inline constexpr int kCmInterval1000 = 304;
inline constexpr int kCmInterval2000 = 305;
inline constexpr int kCmIntervalStop = 306;
inline constexpr int kCmAnalysisReset = 307;
inline constexpr int kCmSaveStateFlag = 200;

// --- Help.
inline constexpr int kMenuHelp = 2000;
inline constexpr int kCmHelp = 2001;
inline constexpr int kCmGuide = 2002;
inline constexpr int kCmAbout = 2004;

// --- Context menus of the schematic window and accelerator-only commands.
inline constexpr int kCmSelectTool = 2100;  // the arrow: tools and parts go back
inline constexpr int kCmRotate = 2101;
inline constexpr int kCmPolarity = 2102;
inline constexpr int kCmRedraw = 816;
inline constexpr int kCmNewText = 817;
inline constexpr int kCmPasteBufferD = 818;  // the parts deleted last
inline constexpr int kCmPasteBufferC = 819;  // the parts moved or copied last
inline constexpr int kCmReleaseGroupCode = 14022;
inline constexpr int kCmGroupCode = 14023;
// The zoom menu and the fixed zooms.
inline constexpr int kCmZoomIn = 14001;
inline constexpr int kCmZoomOut = 14002;
inline constexpr int kCmZoom200 = 14003;
inline constexpr int kCmZoom140 = 14004;
inline constexpr int kCmZoom100 = 14005;
inline constexpr int kCmZoom80 = 14006;
inline constexpr int kCmZoom40 = 14007;
inline constexpr int kCmZoomEnd = 14008;
inline constexpr int kCmZoomStandard = 14011;
inline constexpr int kCmZoom60 = 14012;
inline constexpr int kCmZoomLarger = 14013;   // Ctrl with plus
inline constexpr int kCmZoomSmaller = 14014;  // Ctrl with minus

// --- The schematic window's commands no menu of the frame shows.
inline constexpr int kCmShowHideScopes = 788;
inline constexpr int kCmToggleFlag789 = 789;
inline constexpr int kCmNothing = 904;

}  // namespace zb
