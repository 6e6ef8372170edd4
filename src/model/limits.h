#pragma once
// Fixed capacities, limits and codes of the circuit model. Tables are
// allocated once with these capacities; the editing operations test the
// limits before anything changes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/contract_limits.h"

namespace zb {

// Part kinds: 30..99 have a row in every per-kind table (row = kind - 30);
// 100 is accepted as a kind by registration but lies outside those tables.
inline constexpr int kFirstPartKind = 30;
inline constexpr int kLastTablePartKind = 99;
inline constexpr int kPartKindRows = 70;
inline constexpr int kLastPartKind = 100;
// Entries of the designator prefix table: primary prefixes 0..69, the
// alternative prefixes of kinds 30..99 at kind + 40 (70..139).
inline constexpr int kDesignatorPrefixEntries = 140;

// Sheet size in sheet units.
inline constexpr int kSheetWidth = 10200;
inline constexpr int kSheetHeight = 7100;
// Stored coordinates are held within this: no point of a sheet lies nearly
// so far, and every later sum of coordinates stays inside 32 bits.
inline constexpr std::int32_t kCoordinateLimit = 1'000'000;

// Table capacities and the limits the edits enforce.
inline constexpr int kPartSlots = 500;
inline constexpr int kMaxParts = 400;  // parts other than grounds
inline constexpr int kMaxGrounds = 200;
inline constexpr int kWireSlots = 1010;
inline constexpr int kMaxWires = 1000;
inline constexpr int kJunctionSlots = 410;
inline constexpr int kMaxJunctions = 400;
inline constexpr int kFilterSlots = 10;  // 5 in use, 5 for a pending paste
inline constexpr int kFilterNameSize = 256;
inline constexpr int kDelayRecords = 500;

// Designator numbers. The attribute word's 10-bit field holds 1..1023, but a
// number indexes the 700-record parameter tables, so only 1..700 are accepted
// from files, the clipboard and undo data.
inline constexpr int kMinDesignatorNumber = 1;
inline constexpr int kMaxDesignatorNumber = 700;
inline constexpr int kDesignatorFieldMax = 1023;
// Capacity of the numbering rows, and the highest number they take back.
inline constexpr int kNumberingCapacity = 2650;

// Per part.
inline constexpr int kRecordTextSize = 80;  // value and label texts

// Net codes in terminals, wires and probe slots (beside those of
// contract_limits.h).
inline constexpr std::int32_t kNetNotTraced = -1;
inline constexpr std::int32_t kNetUnconnected = -3;
inline constexpr std::int32_t kNetDrawnLine = -6;
inline constexpr std::int32_t kNetProbeUnused = -10;
inline constexpr std::int32_t kMaxNet = 29999;

// Nodes a netlist may number.
inline constexpr int kMaxNodes = 150;

// Net work tables.
inline constexpr int kNetWorkTableA = 2400;
inline constexpr int kNetWorkTableB = 1200;
inline constexpr int kNetWorkArraySize = 20000;
inline constexpr int kPartWorkBytes = 4800;
inline constexpr int kPointWorkBytes = 9600;
inline constexpr int kLinkWorkBytes = 4800;

// Probe slots per table.
inline constexpr int kScopeProbeSlots = 16;
inline constexpr int kAnalyzerProbeSlots = 10;
inline constexpr int kTesterProbeSlots = 16;
inline constexpr int kProbeMarkers = 32;

// Sheet objects.
inline constexpr int kSheetObjectSlots = 460;
inline constexpr int kSheetObjectRecordSize = 304;
inline constexpr int kSheetObjectTextSize = 3200;
// Sheet objects a circuit may hold: text and answer boxes, pictures and
// command buttons together, graphs.
inline constexpr int kMaxTextObjects = 300;
inline constexpr int kMaxButtonsAndPictures = 150;
inline constexpr int kMaxGraphs = 10;

// Parts-library definition tables that share the parameter block.
inline constexpr int kPartsLibraryTables = 8;
inline constexpr int kPartsLibraryTableBytes[kPartsLibraryTables] = {2920, 2280, 2280, 2280,
                                                                     4200, 2760, 3400, 2600};

// Managers.
inline constexpr int kZOrderCapacity = 30;
inline constexpr int kUndoSteps = 30;

// Instruments.
inline constexpr int kScopes = 2;
inline constexpr int kAnalyzers = 2;
inline constexpr int kTesters = 8;
// Requests to the instrument-number allocators (the companion library's for
// oscilloscopes and analysers, the shell's for testers): take the lowest free
// number, or give every number back. A number 0..limit-1 gives that one back.
inline constexpr int kInstrumentTakeLowest = 30003;
inline constexpr int kInstrumentReleaseAll = 30004;
inline constexpr int kInstrumentNoneFree = -2;  // what a take answers when none is free

// Owner codes of the model's global blocks, in the order they are allocated.
inline constexpr std::string_view kMemSheetObjects = "CC-50";
inline constexpr std::string_view kMemParameters = "CC-40";
inline constexpr std::string_view kMemNetlistLines = "CC-10";
inline constexpr std::string_view kMemModel = "CC-20";
inline constexpr std::string_view kMemNetWork = "CC-30";

// Circuit files. Everything that reads or writes one (the reader here, the
// companion library's writer, the application's file commands) takes the
// file's vocabulary from this section.
//
// The kind words, the version the writer stores, and the two masks of the
// kinds that hide their section tags and function-code word. The writer uses
// the same masks.
inline constexpr int kFileKindOld = 2330;  // read as 2745
inline constexpr int kFileKindCircuit = 2745;
inline constexpr int kFileKindMasked = 4815;
inline constexpr int kFileKindOther = 4256;
inline constexpr int kFileKindGuide = 4526;
inline constexpr double kWriterFileVersion = 4.032;
// The text line after the kind word, as the writer stores it.
inline constexpr const char kWriterVersionLine[] = "Zolvem Beranth Version 4.032\n";
// Version numbers are kept less this much, so "3.28" compares below 3.28.
inline constexpr double kFileVersionBias = 0.00001;
inline constexpr std::uint16_t kSectionTagMask = 0x5A3C;
inline constexpr std::uint32_t kFunctionCodeMask = 0x6B1D4E27u;

// Section tags. A part's section is tagged with its kind (30..100) and a
// sheet object's with its kind (400, 408..411); the others have these.
inline constexpr int kTagNumbering = 0;
// One section per line of a signal generator. The sin section opens the
// generator's set; the ext section is followed by its signal file's name.
inline constexpr int kTagGeneratorSin = 10;
inline constexpr int kTagGeneratorPulse = 11;
inline constexpr int kTagGeneratorRampUp = 12;
inline constexpr int kTagGeneratorExt = 13;
inline constexpr int kTagGeneratorCos = 14;
inline constexpr int kTagGeneratorTria = 15;
inline constexpr int kTagGeneratorRampDown = 16;
inline constexpr int kTagGeneratorImp = 17;
inline constexpr int kTagGeneratorNoise = 18;
inline constexpr int kTagWires = 20;
inline constexpr int kTagJunctions = 21;
inline constexpr int kTagFilterSets = 26;
inline constexpr int kTagBarLayout = 420;
inline constexpr int kTagPassedOver = 421;  // read past, never written
inline constexpr int kTagScope = 500;
inline constexpr int kTagAnalyzer = 501;
inline constexpr int kTagTester = 502;
inline constexpr int kTagViewPlacement = 503;
inline constexpr int kTagBackground = 505;

// Inside sections. A generator section holds up to seven values (three
// before version 2.52, four up to 3.28). A part section's placement block
// is six words; the word before its net block is this fixed one (the reader
// takes it as the block's length and reads the ten nets).
inline constexpr int kGeneratorSectionValues = 7;
inline constexpr int kPartPlacementBytes = 12;
inline constexpr int kPartNetBlockMarker = 56;
// Stored name of a signal file, its zero included (a coefficient file's is
// kFilterNameSize).
inline constexpr int kSignalFileNameSize = 256;
// The longest name of a signal file or a coefficient file a circuit file
// holds, in bytes of its stored form (CP932): with its line feed it fills a
// line of 255 characters, the longest the format's readers take whole. The
// writer, the reader and the dialogs where such a file is picked keep to it.
inline constexpr std::size_t kStoredFileNameMax = 254;

// Records stored whole, and the sizes they had in files up to 3.07, which
// carry no length word before them.
inline constexpr std::size_t kOscRecordSize = 480;
inline constexpr std::size_t kFrqRecordSize = 194;
inline constexpr std::size_t kTesterRecordSize = 64;
inline constexpr std::size_t kViewRecordSize = 72;
inline constexpr std::size_t kBackgroundBrushSize = 12;
inline constexpr std::size_t kBarLayoutSize = 66;
inline constexpr std::size_t kOldOscRecordSize = 400;
inline constexpr std::size_t kOldFrqRecordSize = 112;
inline constexpr std::size_t kOldTesterRecordSize = 56;
inline constexpr std::size_t kOldViewRecordSize = 52;

}  // namespace zb
