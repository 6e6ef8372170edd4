#pragma once
// Fixed values of the companion library that are its own: its export
// ordinals, the instrument-number allocator's room and the save-block sizes.
// The circuit file's vocabulary is the model's, in model/limits.h.
#include <cstddef>
#include <cstdint>

#include "model/limits.h"

namespace zb::companion {

// The library as the program names it, and the ordinals it binds.
inline constexpr const char* kLibraryName = "vorlasset.dll";
inline constexpr int kOrdinalFileSave = 2;
inline constexpr int kOrdinalCalcOsc = 5;
inline constexpr int kOrdinalCalcFrq = 9;
inline constexpr int kExportTableEntries = 10;  // ordinals 0..9

// Instrument numbers (oscilloscopes and analysers alike): the requests and
// the answer when none is free are the model's (model/limits.h).
inline constexpr int kInstrumentNumberLimit = kScopes;
static_assert(kScopes == kAnalyzers);
inline constexpr int kFreeListRoom = 20;

// Save blocks. The caller lends the first one; the library moves to its own
// once the image passes the move threshold and gives up past the fail one.
inline constexpr std::size_t kCallerBlockBytes = 1'100'000;
inline constexpr std::size_t kMoveThresholdBytes = 1'000'000;
inline constexpr std::size_t kOwnBlockBytes = 10'000'000;
inline constexpr std::size_t kFailThresholdBytes = 9'900'000;
inline constexpr const char* kOwnBlockOwner = "FS-10";

// The writer's own facts; the circuit file's kinds, tags, sizes and records
// are the model's (model/limits.h, model/stored_records.h).
// Oscilloscope and analyser windows a save stacks at most.
inline constexpr int kMaxStackedInstruments = kScopes + kAnalyzers;
// Parts of this kind store a text where others store their parameter block.
inline constexpr int kTextPartKind = 72;

// A 16-bit word holds -32768..32767; larger values are clamped on write.
inline constexpr int kWordMin = -32768;
inline constexpr int kWordMax = 32767;

}  // namespace zb::companion
