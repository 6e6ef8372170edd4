#pragma once
// Fixed values of the companion library (own namespace: the model and the
// reader have tags and limits of the same names): its export ordinals, the instrument
// number requests, the save-block sizes and the circuit-file tags.
#include <cstddef>
#include <cstdint>

namespace zb::companion {

// The library as the program names it, and the ordinals it binds.
inline constexpr const char* kLibraryName = "vorlasset.dll";
inline constexpr int kOrdinalFileSave = 2;
inline constexpr int kOrdinalCalcOsc = 5;
inline constexpr int kOrdinalCalcFrq = 9;
inline constexpr int kExportTableEntries = 10;  // ordinals 0..9

// Instrument numbers (oscilloscopes and analysers alike).
inline constexpr int kRequestTakeNumber = 30003;
inline constexpr int kRequestReleaseAll = 30004;
inline constexpr int kNoNumberFree = -2;
inline constexpr int kInstrumentNumberLimit = 2;
inline constexpr int kFreeListRoom = 20;

// Save blocks. The caller lends the first one; the library moves to its own
// once the image passes the move threshold and gives up past the fail one.
inline constexpr std::size_t kCallerBlockBytes = 1'100'000;
inline constexpr std::size_t kMoveThresholdBytes = 1'000'000;
inline constexpr std::size_t kOwnBlockBytes = 10'000'000;
inline constexpr std::size_t kFailThresholdBytes = 9'900'000;
inline constexpr const char* kOwnBlockOwner = "FS-10";

// Circuit file header.
inline constexpr int kFileKind = 2745;
inline constexpr const char kVersionLine[] = "Zolvem Beranth Version 4.032\n";

// Tags of the circuit-file entries.
inline constexpr int kTagNumbering = 0;
inline constexpr int kTagWires = 20;
inline constexpr int kTagJunctions = 21;
inline constexpr int kTagFilterSets = 26;
inline constexpr int kTagBarLayout = 420;
inline constexpr int kTagScope = 500;
inline constexpr int kTagAnalyzer = 501;
inline constexpr int kTagTester = 502;
inline constexpr int kTagViewPlacement = 503;
inline constexpr int kTagBackground = 505;
// Generator entries of one generator, in file order: sin, cos, pulse, tria,
// rmpu, rmpd, ext; then the signal-file line; then imp, noise.
inline constexpr int kGeneratorTags[9] = {10, 14, 11, 15, 12, 16, 13, 17, 18};
inline constexpr int kGeneratorExtIndex = 6;  // the signal-file line follows it
inline constexpr int kGeneratorValues = 7;

// Sizes of what the save record points at.
inline constexpr int kMaxGenerators = 8;
inline constexpr int kGeneratorLineBytes = 80;
inline constexpr int kSignalFileNameBytes = 256;
inline constexpr int kFilterSets = 5;
inline constexpr int kFilterNameBytes = 256;
inline constexpr int kScopeCount = 2;
inline constexpr int kAnalyzerCount = 2;
inline constexpr int kTesterCount = 8;
inline constexpr int kMaxStackedInstruments = 4;
inline constexpr int kScopeRecordBytes = 480;
inline constexpr int kAnalyzerRecordBytes = 194;
inline constexpr int kTesterRecordBytes = 64;
inline constexpr int kSheetObjectRecordBytes = 304;
inline constexpr int kSheetObjectTextOffset = 16;  // in-memory text reference, stored as 0
inline constexpr int kSheetObjectTextBytes = 3200;
inline constexpr int kProbeLabelKind = 412;  // sheet objects of this kind are not stored
inline constexpr int kPartNetCount = 10;
inline constexpr int kPartNetBlockMarker = 56;  // fixed word before the net block
inline constexpr int kPartPlacementBytes = 12;
inline constexpr int kNumberingRows = 70;
inline constexpr int kFirstNumberedKind = 30;
inline constexpr int kDigitalFilterKind = 44;
inline constexpr int kSignalGeneratorKind = 41;
inline constexpr int kTextPartKind = 72;

// A 16-bit word holds -32768..32767; larger values are clamped on write.
inline constexpr int kWordMin = -32768;
inline constexpr int kWordMax = 32767;

}  // namespace zb::companion
