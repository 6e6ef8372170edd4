#pragma once
// The content rules by which a checkpoint decides that a section changed.
// Each takes the stored and the fresh blob of one section (length word
// first, equal lengths) and answers true when they differ; a blob that
// cannot be decoded counts as different.
#include <cstdint>
#include <span>

namespace zb {

// Section 1: parts with their terminal nets left out, their tails, wires in
// any order, junctions in order.
bool ItemSectionDiffers(std::span<const std::uint8_t> stored, std::span<const std::uint8_t> fresh);
// Section 8: sheet objects in any order; a text box's right and bottom edges
// and identifier do not count.
bool ObjectSectionDiffers(std::span<const std::uint8_t> stored,
                          std::span<const std::uint8_t> fresh);
// Section 10: only probe positions; a position not placed equals any.
bool InstrumentSectionDiffers(std::span<const std::uint8_t> stored,
                              std::span<const std::uint8_t> fresh);
// Section 11: the testers' settings from byte 28 on.
bool TesterSectionDiffers(std::span<const std::uint8_t> stored,
                          std::span<const std::uint8_t> fresh);

// Byte offset of the record of an entry in a section 10 blob (code 500
// oscilloscope, 501 analyser) or a section 11 blob (code 502 tester), -1
// when absent.
int FindUndoInstrumentEntry(std::span<const std::uint8_t> blob, int code, int number);

}  // namespace zb
