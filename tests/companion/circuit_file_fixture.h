#pragma once
// Save records for the writer tests: the tables a FileSaveStruct points at,
// owned in one place so each test fills only what it is about.
#include <array>
#include <string>
#include <vector>

#include "common/si_value.h"
#include "companion/file_save_struct.h"
#include "model/parts_num_mng.h"

namespace zb::test {

struct SaveTables {
  SaveTables() : numbering(2650) {
    save.background_brush = &brush;
    save.numbering = &numbering;
    save.instrument_list = instrument_list.data();
    save.bar_layout = &bar_layout;
    save.view_placement = &view;
    save.scope_windows = scope_windows.data();
    save.scope_records = scope_records.data();
    save.analyzer_windows = analyzer_windows.data();
    save.analyzer_records = analyzer_records.data();
    save.tester_windows = tester_windows.data();
    save.tester_records = tester_records.data();
    save.untitled_flag = &untitled;
    save.modified_flag = &modified;
    save.analysis_interval = 200;
    save.number_parser = [](const char* text) { return ParseSiValue(text); };
    for (int k = 0; k < 9; ++k) {
      line_pointers[k].fill(nullptr);
      save.generator_lines[k] = line_pointers[k].data();
    }
    save.signal_file_names = signal_file_pointers.data();
    save.filter_sets = filter_sets.data();
    save.filter_names = filter_name_pointers.data();
    save.logic_params = logic.data();
    save.jfet_params = jfet.data();
    save.mosfet_params = mosfet.data();
    save.transformer_params = transformer.data();
    save.diode_params = diode.data();
    save.transistor_params = transistor.data();
    save.opamp_params = opamp.data();
    view.placement = {44, 0, 1, -1, -1, -1, -1, 10, 20, 810, 620};
    view.scroll_x_word = (11u << 24) | 300u;
    view.scroll_y_word = (10u << 24) | 400u;
    view.masked_function_code = 0xDEADBEEF;
    view.client_top = 4;
    view.client_height = 102;
    view.step_time = 0.2;
    bar_layout.layout_code = 12;
    bar_layout.tool_bar = {1, 2, 3, 4};
    bar_layout.parts_bar = {5, 6, 7, -8};
    brush = {0, 0x00C0C0C0, 0};
  }
  SaveTables(const SaveTables&) = delete;

  void SetParts(std::vector<PartRecord> p) {
    parts = std::move(p);
    save.parts = parts.data();
    save.part_count = static_cast<int>(parts.size());
  }
  void SetWires(std::vector<WireRecord> w) {
    wires = std::move(w);
    save.wires = wires.data();
    save.wire_count = static_cast<int>(wires.size());
  }
  void SetJunctions(std::vector<JunctionRecord> j) {
    junctions = std::move(j);
    save.junctions = junctions.data();
    save.junction_count = static_cast<int>(junctions.size());
  }

  FileSaveStruct save;
  BackgroundBrushRecord brush;
  PartsNumMng numbering;
  std::array<InstrumentWindow, 5> instrument_list{};
  BarLayoutRecord bar_layout;
  ViewPlacementRecord view;
  std::array<InstrumentWindow, 2> scope_windows{};
  std::array<ScopeRecordImage, 2> scope_records{};
  std::array<InstrumentWindow, 2> analyzer_windows{};
  std::array<AnalyzerRecordImage, 2> analyzer_records{};
  std::array<InstrumentWindow, 8> tester_windows{};
  std::array<TesterRecordImage, 8> tester_records{};
  std::int32_t untitled = 1;
  std::int32_t modified = 1;
  std::vector<PartRecord> parts;
  std::array<std::array<const char*, 8>, 9> line_pointers{};
  std::array<const char*, 8> signal_file_pointers{};
  std::vector<WireRecord> wires;
  std::vector<JunctionRecord> junctions;
  std::array<FilterCoefRecord, 5> filter_sets{};
  std::array<const char*, 5> filter_name_pointers{"", "", "", "", ""};
  std::vector<LogicParamRecord> logic = std::vector<LogicParamRecord>(700);
  std::vector<JfetParamRecord> jfet = std::vector<JfetParamRecord>(700);
  std::vector<MosfetParamRecord> mosfet = std::vector<MosfetParamRecord>(700);
  std::vector<TransformerParamRecord> transformer = std::vector<TransformerParamRecord>(700);
  std::vector<DiodeParamRecord> diode = std::vector<DiodeParamRecord>(700);
  std::vector<TransistorParamRecord> transistor = std::vector<TransistorParamRecord>(700);
  std::vector<OpAmpParamRecord> opamp = std::vector<OpAmpParamRecord>(700);
};

inline PartRecord MakePart(int kind, int number, int x, int y, const char* value = "",
                           const char* label = "") {
  PartRecord p;
  p.kind = kind;
  p.SetDesignatorNumber(number);
  p.x = x;
  p.y = y;
  p.nets.fill(-2);
  std::string v(value), l(label);
  std::copy_n(v.begin(), std::min<std::size_t>(v.size(), 80), p.value_text.begin());
  std::copy_n(l.begin(), std::min<std::size_t>(l.size(), 80), p.label_text.begin());
  return p;
}

}  // namespace zb::test
