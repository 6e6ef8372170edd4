#pragma once
// Writes the circuit-file image of a FileSaveStruct into a SaveBlock: the
// header, then the entries in their fixed order (generators, parts, wires,
// junctions, designator numbers, filter sets, bar layout and background,
// sheet objects, oscilloscopes and analysers, testers, view placement).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "companion/file_save_struct.h"
#include "companion/save_block.h"

namespace zb {

class CircuitFileWriter {
 public:
  CircuitFileWriter(const FileSaveStruct& save, SaveBlock& out) : save_(save), out_(out) {}

  // False when the image does not fit (the block says why).
  bool Write();

 private:
  // What the filter entry will store for filter number f (1..5), learnt
  // while the parts are written.
  struct FilterUse {
    bool used = false;
    int last_part_index = -1;
  };

  bool WriteHeader();
  bool WriteGenerators();
  bool WriteParts();
  bool WriteWires();
  bool WriteJunctions();
  bool WriteNumbering();
  bool WriteFilterSets();
  bool WriteBarLayoutAndBackground();
  bool WriteSheetObjects();
  bool WriteInstruments();
  bool WriteTesters();
  bool WriteViewPlacement();

  bool WriteGeneratorValues(int tag, const char* line);
  std::vector<std::uint8_t> ParameterBlock(const PartRecord& part) const;
  bool WriteRecordEntry(int tag, const std::uint8_t* bytes, std::size_t n);
  bool WriteNumberedRecord(int tag, int number, const std::uint8_t* bytes, std::size_t n);

  const FileSaveStruct& save_;
  SaveBlock& out_;
  std::array<FilterUse, kMaxFilters> filters_{};
  int highest_filter_number_ = 0;
};

// Texts the save record points at, read no further than their field.
std::string_view BoundedText(const char* text, std::size_t field_bytes);

}  // namespace zb
