#pragma once
// Fixed capacities, limits and codes of the circuit model. Tables are
// allocated once with these capacities; the editing operations test the
// limits before anything changes.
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

// Owner codes of the model's global blocks, in the order they are allocated.
inline constexpr std::string_view kMemSheetObjects = "CC-50";
inline constexpr std::string_view kMemParameters = "CC-40";
inline constexpr std::string_view kMemNetlistLines = "CC-10";
inline constexpr std::string_view kMemModel = "CC-20";
inline constexpr std::string_view kMemNetWork = "CC-30";

// Circuit files: the kind words, the version the writer stores, and the two
// masks of the kinds that hide their section tags and function-code word.
// The writer uses the same masks.
inline constexpr int kFileKindOld = 2330;  // read as 2745
inline constexpr int kFileKindCircuit = 2745;
inline constexpr int kFileKindMasked = 4815;
inline constexpr int kFileKindOther = 4256;
inline constexpr int kFileKindGuide = 4526;
inline constexpr double kWriterFileVersion = 4.032;
// Version numbers are kept less this much, so "3.28" compares below 3.28.
inline constexpr double kFileVersionBias = 0.00001;
inline constexpr std::uint16_t kSectionTagMask = 0x5A3C;
inline constexpr std::uint32_t kFunctionCodeMask = 0x6B1D4E27u;

}  // namespace zb
