#include "app/circuit_save.h"

#include "model/limits.h"
#include "model/stored_records.h"

namespace zb {

CircuitSaveRecord::CircuitSaveRecord(const CircuitModel* model,
                                     const WindowPlacement& frame_placement,
                                     const GeneratorLines* generator_lines) {
  tables_.view.placement = frame_placement;
  tables_.view.placement.length = static_cast<std::int32_t>(WindowPlacement::kByteSize);
  SetStepTime(kDefaultStepTime);
  SetClientExtent({kDefaultClientX, kDefaultClientY});
  if (generator_lines) tables_.UseGeneratorLines(*generator_lines);
  if (model) tables_.UseCircuit(*model);
}

void CircuitSaveRecord::SetFunctionCodeWord(std::uint32_t word) {
  tables_.view.masked_function_code = word ^ kFunctionCodeMask;
}

void CircuitSaveRecord::SetClientExtent(IntPoint extent) {
  tables_.view.client_top = extent.x;
  tables_.view.client_height = extent.y;
}

void CircuitSaveRecord::SetFlags(std::int32_t* untitled, std::int32_t* modified) {
  tables_.save.untitled_flag = untitled ? untitled : &tables_.untitled;
  tables_.save.modified_flag = modified ? modified : &tables_.modified;
}

}  // namespace zb
