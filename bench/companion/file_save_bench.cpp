// FileSave on a circuit filled to the model's limits: every part slot, every
// wire and junction, eight generators, five filters with full arrays, every
// sheet object with a full text, all instruments.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "companion/file_save.h"
#include "companion/file_save_tables.h"
#include "model/limits.h"
#include "platform/global_memory.h"

namespace zb {
namespace {

struct FullCircuit : FileSaveTables {
  FullCircuit() {
    // Part kinds in turn, including those with parameter records.
    const int kinds[] = {30, 31, 32, 33, 34, 36, 37, 39, 41, 42, 43, 44, 46, 49, 51, 90, 35};
    // Part kinds repeat every 17 slots, so slot i gets kinds[i % 17]: slot 17 is kind 30 again and
    // slot 40 is kind 37.
    for (int i = 0; i < kPartSlots; ++i) {
      PartRecord p;
      p.kind = kinds[i % std::size(kinds)];
      // Kind 41 takes numbers 1 to 8 in turn and kind 44 numbers 1 to 5, so many of their slots
      // repeat a number. Every other kind gets i / 17 + 1, one new number per round of 17 slots:
      // slot 40, kind 37, gets 3.
      const int number = p.kind == 41 ? i % 8 + 1 : p.kind == 44 ? i % 5 + 1 : i / 17 + 1;
      p.SetDesignatorNumber(number);
      numbering.CollectUseNum(p.kind, number);
      p.x = 10 * (i % 100);
      p.y = 10 * (i / 100);
      // Each slot has two connected terminals, and part i's second net equals part i + 1's first.
      // This chains the parts through nets 0 to kPartSlots.
      p.nets.fill(-2);
      p.nets[0] = i;
      p.nets[1] = i + 1;
      std::snprintf(p.value_text.data(), p.value_text.size(), "%dk", i);
      std::snprintf(p.label_text.data(), p.label_text.size(), "{---}\t%d", i);
      parts.push_back(p);
    }
    // Each wire is 10 units long and horizontal at y = i, and its net is i % 50, so nets 0 to 49
    // repeat.
    for (int i = 0; i < kWireSlots; ++i) wires.push_back({i, i, i + 10, i, i % 50, 0});
    for (int i = 0; i < kJunctionSlots; ++i) junctions.push_back({i, 2 * i});
    for (int f = 0; f < 5; ++f) {
      filter_sets[f] = FilterCoefRecord::NewFilter();
      filter_name_pointers[f] = f % 2 ? "coef.tap" : "";
    }
    for (int k = 0; k < 9; ++k) {
      // All 9 × 8 line pointers share one string literal, so every generator line is written with
      // the same text.
      for (int g = 0; g < 8; ++g) line_pointers[k][g] = "sin 0 1.5 1k 2.2m 0 90 10";
    }
    for (int g = 0; g < 8; ++g) signal_file_pointers[g] = ".\\snd\\wave.wav";
    // All 460 sheet texts point into this one 3199-character string. text_storage must not be
    // assigned or resized after this line, or every pointer dangles.
    text_storage.assign(3199, 'T');
    sheet_texts.assign(460, text_storage.c_str());
    sheet_kinds.assign(460, 400);
    sheet_records.resize(460);
    // Of the 12 instrument slots, 0–1 are scopes and 2–3 are analyzers, and instrument_list holds
    // those four. Slots 4–11 are the eight testers.
    for (int i = 0; i < 2; ++i) {
      scope_windows[i] = &instruments[i];
      analyzer_windows[i] = &instruments[2 + i];
      instrument_list[i] = &instruments[i];
      instrument_list[2 + i] = &instruments[2 + i];
    }
    for (int t = 0; t < 8; ++t) tester_windows[t] = &instruments[4 + t];

    // save points into the member vectors filled above. Those vectors must keep their storage from
    // here on, or FileSave reads freed memory.
    save.sheet_object_count = 460;
    save.sheet_object_kinds = sheet_kinds.data();
    save.sheet_object_records = sheet_records.data();
    save.sheet_object_texts = sheet_texts.data();
    save.analysis_interval = 200;
    save.part_count = kPartSlots;
    save.parts = parts.data();
    save.generator_count = 8;
    save.wire_count = kWireSlots;
    save.wires = wires.data();
    save.junction_count = kJunctionSlots;
    save.junctions = junctions.data();
  }

  std::vector<PartRecord> parts;
  std::vector<WireRecord> wires;
  std::vector<JunctionRecord> junctions;
  std::string text_storage;
  std::vector<const char*> sheet_texts;
  std::vector<std::int32_t> sheet_kinds;
  std::vector<SheetObjectRecordImage> sheet_records;
  std::array<int, 12> instruments{};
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
  // Only the last iteration's result is checked, and a return of 0 counts as failure.
  if (bytes == 0) state.SkipWithError("FileSave failed");
  state.counters["file_bytes"] = bytes;
  // This assumes every save has the same size as the last one, since bytes holds only the final
  // result.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_FileSaveFullCircuit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb

BENCHMARK_MAIN();
