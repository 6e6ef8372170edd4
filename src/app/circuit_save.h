#pragma once
// Saving the circuit through the companion library's FileSave: the circuit's
// tables gathered into a FileSaveStruct, a lent block of global memory, and
// the returned image written to the file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "common/int_point.h"
#include "companion/file_save_tables.h"
#include "model/circuit_model.h"
#include "model/generator_lines.h"

namespace zb {

// A FileSaveStruct over a circuit model and the generator line tables, with
// empty tables standing in for a missing model (and zero lines for missing
// tables). Valid while the model and the tables live.
class CircuitSaveRecord {
 public:
  CircuitSaveRecord(const CircuitModel* model, const WindowPlacement& frame_placement,
                    const GeneratorLines* generator_lines = nullptr);
  CircuitSaveRecord(const CircuitSaveRecord&) = delete;
  CircuitSaveRecord& operator=(const CircuitSaveRecord&) = delete;

  FileSaveStruct& Get() { return tables_.save; }
  // The instrument windows and records, the stacking order and the sheet
  // objects are filled in here by their owners.
  FileSaveTables& Tables() { return tables_; }
  void SetFileKind(std::int32_t kind_word) { tables_.save.file_kind = kind_word; }
  // The courseware author's feature switches, stored masked as the reader
  // expects them (0 for a new circuit).
  void SetFunctionCodeWord(std::uint32_t word);
  // The continuous analysis' time step (0.2 s for a new circuit).
  void SetStepTime(double seconds) { tables_.view.step_time = seconds; }
  // The frame's client offsets (those a short view record reads as for a
  // new circuit).
  void SetClientExtent(IntPoint extent);
  // The zoom (tenths) and the scroll origin in sheet units: the origin in
  // bits 0-23 of the two scroll words; the x word's top byte holds the zoom
  // relative to the standard zoom ((zoom - standard) / 2 + 10), the y word's
  // the zoom itself.
  void SetView(int zoom, int standard_zoom, IntPoint scroll_origin);
  // The schematic's background colour (a Windows colour value).
  void SetBackgroundColour(std::uint32_t colour) { tables_.brush.colour = colour & 0xFFFFFF; }
  // Stored names of the generators' signal files, index generator - 1.
  void SetSignalFiles(const std::array<std::string, kMaxGenerators>& stored_names);
  // The layout code and the rectangles of the two bars.
  void SetBarLayout(const BarLayoutRecord& bars) { tables_.bar_layout = bars; }
  // The program's untitled and modified flags, which a save the user asked
  // for clears once the file is written; null keeps the record's own.
  void SetFlags(std::int32_t* untitled, std::int32_t* modified);
  // Paths the sheet objects left out because a circuit file could not hold
  // them (stored form, whole); the save names them.
  std::vector<std::string>& LeftOutPaths() { return left_out_paths_; }

 private:
  FileSaveTables tables_;
  std::vector<std::string> left_out_paths_;
  std::array<std::string, kMaxGenerators> signal_files_;
};

}  // namespace zb
