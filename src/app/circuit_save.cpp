#include "app/circuit_save.h"

#include <algorithm>

#include "common/si_value.h"
#include "model/limits.h"
#include "model/stored_records.h"

namespace zb {

namespace {

// The file carries the lines of generators 1 up to this number, so it is the
// highest number placed, not how many generators there are: a lone SG2 needs
// two.
int HighestGeneratorNumber(const CircuitModel& model) {
  int highest = 0;
  for (int p = 0; p < model.PartCount; ++p) {
    const PartRecord& part = model.PartsPrimary[p];
    if (part.kind == kKindGenerator) highest = std::max(highest, part.DesignatorNumber());
  }
  return std::min(highest, kMaxGenerators);
}

}  // namespace

CircuitSaveRecord::CircuitSaveRecord(const CircuitModel* model,
                                     const WindowPlacement& frame_placement,
                                     const GeneratorLines* generator_lines) {
  view_.placement = {44,
                     frame_placement.flags,
                     frame_placement.show_cmd,
                     frame_placement.min_position.x,
                     frame_placement.min_position.y,
                     frame_placement.max_position.x,
                     frame_placement.max_position.y,
                     frame_placement.normal.left,
                     frame_placement.normal.top,
                     frame_placement.normal.right,
                     frame_placement.normal.bottom};
  // Zoom bytes: the standard zoom and 10 tenths.
  view_.scroll_x_word = 10u << 24;
  view_.scroll_y_word = 10u << 24;
  brush_.colour = 0x00FFFFFF;
  SetFunctionCodeWord(0);
  SetStepTime(kDefaultStepTime);
  SetClientExtent({kDefaultClientX, kDefaultClientY});

  save_.background_brush = &brush_;
  save_.instrument_list = instrument_list_.data();
  save_.bar_layout = &bar_layout_;
  save_.view_placement = &view_;
  save_.scope_windows = scope_windows_.data();
  save_.scope_records = scope_records_.data();
  save_.analyzer_windows = analyzer_windows_.data();
  save_.analyzer_records = analyzer_records_.data();
  save_.tester_windows = tester_windows_.data();
  save_.tester_records = tester_records_.data();
  save_.untitled_flag = &untitled_;
  save_.modified_flag = &modified_;
  save_.number_parser = [](const char* text) { return ParseSiValue(text); };
  if (generator_lines) {
    for (int table = 0; table < kGeneratorTables; ++table) {
      for (int g = 0; g < kMaxGenerators; ++g) {
        line_texts_[table][g] = generator_lines->Line(table, g).data();
      }
      save_.generator_lines[table] = line_texts_[table].data();
    }
  }
  save_.signal_file_names = signal_files_.data();
  save_.filter_names = filter_names_.data();

  if (model) {
    save_.numbering = &model->PartsNum;
    save_.analysis_interval = model->AnalysisInterval;
    save_.part_count = model->PartCount;
    save_.parts = model->PartsPrimary.data();
    save_.generator_count = HighestGeneratorNumber(*model);
    for (int f = 0; f < kMaxFilters; ++f) filter_names_[f] = model->FilterNames[f].data();
    save_.wire_count = model->WireCount;
    save_.wires = model->WiresPrimary.data();
    save_.junction_count = model->JunctionCount;
    save_.junctions = model->Junctions.data();
    save_.filter_sets = model->FilterCoefs.data();
    save_.logic_params = model->LogicParams.data();
    save_.jfet_params = model->JfetParams.data();
    save_.mosfet_params = model->MosfetParams.data();
    save_.transformer_params = model->TransformerParams.data();
    save_.diode_params = model->DiodeParams.data();
    save_.transistor_params = model->TransistorParams.data();
    save_.opamp_params = model->OpAmpParams.data();
    return;
  }
  empty_numbering_ = std::make_unique<PartsNumMng>(kNumberingCapacity);
  save_.numbering = empty_numbering_.get();
  save_.filter_sets = empty_filters_.data();
  empty_logic_.resize(kParamRecordsPerTable);
  empty_jfet_.resize(kParamRecordsPerTable);
  empty_mosfet_.resize(kParamRecordsPerTable);
  empty_transformer_.resize(kParamRecordsPerTable);
  empty_diode_.resize(kParamRecordsPerTable);
  empty_transistor_.resize(kParamRecordsPerTable);
  empty_opamp_.resize(kParamRecordsPerTable);
  save_.logic_params = empty_logic_.data();
  save_.jfet_params = empty_jfet_.data();
  save_.mosfet_params = empty_mosfet_.data();
  save_.transformer_params = empty_transformer_.data();
  save_.diode_params = empty_diode_.data();
  save_.transistor_params = empty_transistor_.data();
  save_.opamp_params = empty_opamp_.data();
}

void CircuitSaveRecord::SetFunctionCodeWord(std::uint32_t word) {
  view_.masked_function_code = word ^ kFunctionCodeMask;
}

void CircuitSaveRecord::SetClientExtent(IntPoint extent) {
  view_.client_top = extent.x;
  view_.client_height = extent.y;
}

void CircuitSaveRecord::SetFlags(std::int32_t* untitled, std::int32_t* modified) {
  save_.untitled_flag = untitled ? untitled : &untitled_;
  save_.modified_flag = modified ? modified : &modified_;
}

}  // namespace zb
