#pragma once
// The program's side of FileSave: every table a FileSaveStruct points at,
// owned in one place and wired once. The save's own records (background
// brush, bar layout, view placement), the instrument tables, the flags and
// the text lists live here; the circuit's tables are empty stand-ins until
// UseCircuit points them at a model. Header-only: the program binds the
// companion library at run time and links none of its code.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/si_value.h"
#include "companion/file_save_struct.h"
#include "model/circuit_model.h"
#include "model/generator_lines.h"
#include "model/limits.h"

namespace zb {

// The file carries the lines of generators 1 up to this number, so it is the
// highest number placed, not how many generators there are: a lone SG2 needs
// two.
inline int HighestGeneratorNumber(const CircuitModel& model) {
  int highest = 0;
  for (int p = 0; p < model.PartCount; ++p) {
    const PartRecord& part = model.PartsPrimary[p];
    if (part.kind == kKindGenerator) highest = std::max(highest, part.DesignatorNumber());
  }
  return std::min(highest, kMaxGenerators);
}

// One sheet object as the save writes it: its kind (0: left out), record
// and text.
struct SheetObjectWithText {
  std::int32_t kind = 0;
  SheetObjectRecordImage record{};
  std::string text;
};

struct FileSaveTables {
  FileSaveTables();
  FileSaveTables(const FileSaveTables&) = delete;
  FileSaveTables& operator=(const FileSaveTables&) = delete;

  // The model's numbering, parts, wires, junctions, filters with their
  // coefficient files and parameter tables, and its analysis interval; valid
  // while the model lives.
  void UseCircuit(const CircuitModel& model);
  // Every table's line texts; a table without lines keeps null (zero) lines.
  void UseGeneratorLines(const GeneratorLines& lines);
  // The sheet objects, kept here while the save runs.
  void UseSheetObjects(std::vector<SheetObjectWithText> objects);

  FileSaveStruct save;

  BackgroundBrushRecord brush{0, 0x00FFFFFF, 0};
  BarLayoutRecord bar_layout{};
  ViewPlacementRecord view{};
  std::array<InstrumentWindow, 5> instrument_list{};
  std::array<InstrumentWindow, 2> scope_windows{};
  std::array<ScopeRecordImage, 2> scope_records{};
  std::array<InstrumentWindow, 2> analyzer_windows{};
  std::array<AnalyzerRecordImage, 2> analyzer_records{};
  std::array<InstrumentWindow, 8> tester_windows{};
  std::array<TesterRecordImage, 8> tester_records{};
  std::int32_t untitled = 1;
  std::int32_t modified = 0;
  // FileSave reads the lines as nine tables (sin ... noise) of texts indexed
  // by generator number - 1.
  std::array<std::array<const char*, kMaxGenerators>, kGeneratorTables> line_pointers{};
  std::array<const char*, kMaxGenerators> signal_file_pointers{"", "", "", "", "", "", "", ""};
  std::array<const char*, kMaxFilters> filter_name_pointers{"", "", "", "", ""};
  std::vector<SheetObjectWithText> sheet_objects;
  std::vector<std::int32_t> sheet_object_kinds;
  std::vector<SheetObjectRecordImage> sheet_object_records;
  std::vector<const char*> sheet_object_texts;

  // The circuit's tables when no model is used.
  PartsNumMng numbering{kNumberingCapacity};
  std::array<FilterCoefRecord, kMaxFilters> filter_sets{};
  std::vector<LogicParamRecord> logic = std::vector<LogicParamRecord>(kParamRecordsPerTable);
  std::vector<JfetParamRecord> jfet = std::vector<JfetParamRecord>(kParamRecordsPerTable);
  std::vector<MosfetParamRecord> mosfet = std::vector<MosfetParamRecord>(kParamRecordsPerTable);
  std::vector<TransformerParamRecord> transformer =
      std::vector<TransformerParamRecord>(kParamRecordsPerTable);
  std::vector<DiodeParamRecord> diode = std::vector<DiodeParamRecord>(kParamRecordsPerTable);
  std::vector<TransistorParamRecord> transistor =
      std::vector<TransistorParamRecord>(kParamRecordsPerTable);
  std::vector<OpAmpParamRecord> opamp = std::vector<OpAmpParamRecord>(kParamRecordsPerTable);
};

inline FileSaveTables::FileSaveTables() {
  // Zoom bytes: the standard zoom and 10 tenths; function code word 0.
  view.scroll_x_word = 10u << 24;
  view.scroll_y_word = 10u << 24;
  view.masked_function_code = kFunctionCodeMask;

  save.background_brush = &brush;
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
  save.number_parser = [](const char* text) { return ParseSiValue(text); };
  for (int table = 0; table < kGeneratorTables; ++table) {
    save.generator_lines[table] = line_pointers[table].data();
  }
  save.signal_file_names = signal_file_pointers.data();
  save.filter_names = filter_name_pointers.data();

  save.numbering = &numbering;
  save.filter_sets = filter_sets.data();
  save.logic_params = logic.data();
  save.jfet_params = jfet.data();
  save.mosfet_params = mosfet.data();
  save.transformer_params = transformer.data();
  save.diode_params = diode.data();
  save.transistor_params = transistor.data();
  save.opamp_params = opamp.data();
}

inline void FileSaveTables::UseCircuit(const CircuitModel& model) {
  save.numbering = &model.PartsNum;
  save.analysis_interval = model.AnalysisInterval;
  save.part_count = model.PartCount;
  save.parts = model.PartsPrimary.data();
  save.generator_count = HighestGeneratorNumber(model);
  for (int f = 0; f < kMaxFilters; ++f) filter_name_pointers[f] = model.FilterNames[f].data();
  save.wire_count = model.WireCount;
  save.wires = model.WiresPrimary.data();
  save.junction_count = model.JunctionCount;
  save.junctions = model.Junctions.data();
  save.filter_sets = model.FilterCoefs.data();
  save.logic_params = model.LogicParams.data();
  save.jfet_params = model.JfetParams.data();
  save.mosfet_params = model.MosfetParams.data();
  save.transformer_params = model.TransformerParams.data();
  save.diode_params = model.DiodeParams.data();
  save.transistor_params = model.TransistorParams.data();
  save.opamp_params = model.OpAmpParams.data();
}

inline void FileSaveTables::UseSheetObjects(std::vector<SheetObjectWithText> objects) {
  sheet_objects = std::move(objects);
  sheet_object_kinds.clear();
  sheet_object_records.clear();
  sheet_object_texts.clear();
  for (const SheetObjectWithText& o : sheet_objects) {
    sheet_object_kinds.push_back(o.kind);
    sheet_object_records.push_back(o.record);
    sheet_object_texts.push_back(o.text.c_str());
  }
  save.sheet_object_count = static_cast<std::int32_t>(sheet_objects.size());
  save.sheet_object_kinds = sheet_object_kinds.data();
  save.sheet_object_records = sheet_object_records.data();
  save.sheet_object_texts = sheet_object_texts.data();
}

inline void FileSaveTables::UseGeneratorLines(const GeneratorLines& lines) {
  for (int table = 0; table < kGeneratorTables; ++table) {
    for (int g = 0; g < kMaxGenerators; ++g) {
      line_pointers[table][g] = lines.Line(table, g).data();
    }
  }
}

}  // namespace zb
