// FileSave on a circuit filled to the model's limits: every part slot, every
// wire and junction, eight generators, five filters with full arrays, every
// sheet object with a full text, all instruments.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "common/si_value.h"
#include "companion/file_save.h"
#include "model/limits.h"
#include "model/parts_num_mng.h"
#include "platform/global_memory.h"

namespace zb {
namespace {

struct FullCircuit {
  FullCircuit() : numbering(kNumberingCapacity) {
    // Part kinds in turn, including those with parameter records.
    const int kinds[] = {30, 31, 32, 33, 34, 36, 37, 39, 41, 42, 43, 44, 46, 49, 51, 90, 35};
    for (int i = 0; i < kPartSlots; ++i) {
      PartRecord p;
      p.kind = kinds[i % std::size(kinds)];
      const int number = p.kind == 41 ? i % 8 + 1 : p.kind == 44 ? i % 5 + 1 : i / 17 + 1;
      p.SetDesignatorNumber(number);
      numbering.CollectUseNum(p.kind, number);
      p.x = 10 * (i % 100);
      p.y = 10 * (i / 100);
      p.nets.fill(-2);
      p.nets[0] = i;
      p.nets[1] = i + 1;
      std::snprintf(p.value_text.data(), p.value_text.size(), "%dk", i);
      std::snprintf(p.label_text.data(), p.label_text.size(), "{---}\t%d", i);
      parts.push_back(p);
    }
    for (int i = 0; i < kWireSlots; ++i) wires.push_back({i, i, i + 10, i, i % 50, 0});
    for (int i = 0; i < kJunctionSlots; ++i) junctions.push_back({i, 2 * i});
    for (int f = 0; f < 5; ++f) {
      filters[f] = FilterCoefRecord::NewFilter();
      filter_names[f] = f % 2 ? "coef.tap" : "";
    }
    for (int k = 0; k < 9; ++k) {
      for (int g = 0; g < 8; ++g) lines[k][g] = "sin 0 1.5 1k 2.2m 0 90 10";
      save.generator_lines[k] = lines[k].data();
    }
    for (int g = 0; g < 8; ++g) signal_files[g] = ".\\snd\\wave.wav";
    text_storage.assign(3199, 'T');
    sheet_texts.assign(460, text_storage.c_str());
    sheet_kinds.assign(460, 400);
    sheet_records.resize(460);
    for (int i = 0; i < 2; ++i) {
      scope_windows[i] = &instruments[i];
      analyzer_windows[i] = &instruments[2 + i];
      instrument_list[i] = &instruments[i];
      instrument_list[2 + i] = &instruments[2 + i];
    }
    for (int t = 0; t < 8; ++t) tester_windows[t] = &instruments[4 + t];

    save.background_brush = &brush;
    save.numbering = &numbering;
    save.instrument_list = instrument_list.data();
    save.bar_layout = &bar;
    save.view_placement = &view;
    save.sheet_object_count = 460;
    save.sheet_object_kinds = sheet_kinds.data();
    save.sheet_object_records = sheet_records.data();
    save.sheet_object_texts = sheet_texts.data();
    save.scope_windows = scope_windows.data();
    save.scope_records = scope_records.data();
    save.analyzer_windows = analyzer_windows.data();
    save.analyzer_records = analyzer_records.data();
    save.tester_windows = tester_windows.data();
    save.tester_records = tester_records.data();
    save.analysis_interval = 200;
    save.part_count = kPartSlots;
    save.parts = parts.data();
    save.number_parser = [](const char* t) { return ParseSiValue(t); };
    save.generator_count = 8;
    save.signal_file_names = signal_files.data();
    save.wire_count = kWireSlots;
    save.wires = wires.data();
    save.junction_count = kJunctionSlots;
    save.junctions = junctions.data();
    save.filter_sets = filters.data();
    save.filter_names = filter_names.data();
    save.logic_params = logic.data();
    save.jfet_params = jfet.data();
    save.mosfet_params = mosfet.data();
    save.transformer_params = transformer.data();
    save.diode_params = diode.data();
    save.transistor_params = transistor.data();
    save.opamp_params = opamp.data();
  }

  FileSaveStruct save;
  BackgroundBrushRecord brush;
  PartsNumMng numbering;
  BarLayoutRecord bar;
  ViewPlacementRecord view;
  std::vector<PartRecord> parts;
  std::vector<WireRecord> wires;
  std::vector<JunctionRecord> junctions;
  std::array<FilterCoefRecord, 5> filters;
  std::array<const char*, 5> filter_names{};
  std::array<std::array<const char*, 8>, 9> lines{};
  std::array<const char*, 8> signal_files{};
  std::string text_storage;
  std::vector<const char*> sheet_texts;
  std::vector<std::int32_t> sheet_kinds;
  std::vector<SheetObjectRecordImage> sheet_records;
  std::array<int, 12> instruments{};
  std::array<InstrumentWindow, 5> instrument_list{};
  std::array<InstrumentWindow, 2> scope_windows{}, analyzer_windows{};
  std::array<ScopeRecordImage, 2> scope_records{};
  std::array<AnalyzerRecordImage, 2> analyzer_records{};
  std::array<InstrumentWindow, 8> tester_windows{};
  std::array<TesterRecordImage, 8> tester_records{};
  std::vector<LogicParamRecord> logic = std::vector<LogicParamRecord>(700);
  std::vector<JfetParamRecord> jfet = std::vector<JfetParamRecord>(700);
  std::vector<MosfetParamRecord> mosfet = std::vector<MosfetParamRecord>(700);
  std::vector<TransformerParamRecord> transformer = std::vector<TransformerParamRecord>(700);
  std::vector<DiodeParamRecord> diode = std::vector<DiodeParamRecord>(700);
  std::vector<TransistorParamRecord> transistor = std::vector<TransistorParamRecord>(700);
  std::vector<OpAmpParamRecord> opamp = std::vector<OpAmpParamRecord>(700);
};

void BM_FileSaveFullCircuit(benchmark::State& state) {
  FullCircuit circuit;
  int bytes = 0;
  for (auto _ : state) {
    // As the program saves: lend the block, write, free whichever came back.
    platform::GlobalHandle block = platform::GlobalAlloc(1'100'000, "APP-10");
    bytes = FileSave(&circuit.save, &block, 0);
    benchmark::DoNotOptimize(bytes);
    platform::GlobalFree(block);
  }
  if (bytes == 0) state.SkipWithError("FileSave failed");
  state.counters["file_bytes"] = bytes;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_FileSaveFullCircuit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
