/*
 * Builds the record passed to the companion library's FileSave. The constructor copies the frame
 * placement and sets the default step time and client extent. It then fills the tables from the
 * generator lines and the model when those pointers are non-null. The setters then overwrite
 * single fields of tables_.
 */
#include "app/circuit_save.h"

#include "model/limits.h"
#include "model/stored_records.h"

namespace zb {

CircuitSaveRecord::CircuitSaveRecord(const CircuitModel* model,
                                     const WindowPlacement& frame_placement,
                                     const GeneratorLines* generator_lines) {
  tables_.view.placement = frame_placement;
  // Always sets the length to the structure's byte size, whatever length the copied placement had.
  tables_.view.placement.length = static_cast<std::int32_t>(WindowPlacement::kByteSize);
  SetStepTime(kDefaultStepTime);
  SetClientExtent({kDefaultClientX, kDefaultClientY});
  if (generator_lines) tables_.UseGeneratorLines(*generator_lines);
  if (model) tables_.UseCircuit(*model);
}

void CircuitSaveRecord::SetFunctionCodeWord(std::uint32_t word) {
  // Applying the same XOR mask again gives back the original word.
  tables_.view.masked_function_code = word ^ kFunctionCodeMask;
}

void CircuitSaveRecord::SetClientExtent(IntPoint extent) {
  tables_.view.client_top = extent.x;
  tables_.view.client_height = extent.y;
}

void CircuitSaveRecord::SetView(int zoom, int standard_zoom, IntPoint scroll_origin) {
  constexpr std::uint32_t kOriginBits = 0xFFFFFF;
  // Integer division truncates toward zero. Example: zoom 30 with standard 20 gives 15, zoom 10
  // gives 5, and zoom 21 gives 10.
  const auto relative = static_cast<std::uint8_t>((zoom - standard_zoom) / 2 + 10);
  // Only the low 24 bits of the origin are kept, so bits above bit 23 are dropped.
  tables_.view.scroll_x_word = (static_cast<std::uint32_t>(scroll_origin.x) & kOriginBits) |
                               static_cast<std::uint32_t>(relative) << 24;
  tables_.view.scroll_y_word = (static_cast<std::uint32_t>(scroll_origin.y) & kOriginBits) |
                               static_cast<std::uint32_t>(static_cast<std::uint8_t>(zoom)) << 24;
}

void CircuitSaveRecord::SetSignalFiles(
    const std::array<std::string, kMaxGenerators>& stored_names) {
  // The names are copied into a member first, so the c_str pointers stay valid while the record
  // lives, until this method is called again.
  signal_files_ = stored_names;
  for (int g = 0; g < kMaxGenerators; ++g) {
    tables_.signal_file_pointers[g] = signal_files_[g].c_str();
  }
}

void CircuitSaveRecord::SetFlags(std::int32_t* untitled, std::int32_t* modified) {
  // A null argument points the save struct at the record's own flag fields.
  tables_.save.untitled_flag = untitled ? untitled : &tables_.untitled;
  tables_.save.modified_flag = modified ? modified : &tables_.modified;
}

}  // namespace zb
