#pragma once
// Saving the circuit through the companion library's FileSave: the circuit's
// tables gathered into a FileSaveStruct, a lent block of global memory, and
// the returned image written to the file.
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/app_settings.h"
#include "common/int_point.h"
#include "companion/file_save_struct.h"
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

  FileSaveStruct& Get() { return save_; }
  // The courseware author's feature switches, stored masked as the reader
  // expects them (0 for a new circuit).
  void SetFunctionCodeWord(std::uint32_t word);
  // The continuous analysis' time step (0.2 s for a new circuit).
  void SetStepTime(double seconds) { view_.step_time = seconds; }
  // The frame's client offsets (those a short view record reads as for a
  // new circuit).
  void SetClientExtent(IntPoint extent);
  // The program's untitled and modified flags, which a save the user asked
  // for clears once the file is written; null keeps the record's own.
  void SetFlags(std::int32_t* untitled, std::int32_t* modified);

 private:
  FileSaveStruct save_;
  BackgroundBrushRecord brush_{};
  BarLayoutRecord bar_layout_{};
  ViewPlacementRecord view_{};
  std::array<InstrumentWindow, 5> instrument_list_{};
  std::array<InstrumentWindow, 2> scope_windows_{};
  std::array<ScopeRecordImage, 2> scope_records_{};
  std::array<InstrumentWindow, 2> analyzer_windows_{};
  std::array<AnalyzerRecordImage, 2> analyzer_records_{};
  std::array<InstrumentWindow, 8> tester_windows_{};
  std::array<TesterRecordImage, 8> tester_records_{};
  // FileSave reads the lines as nine tables (sin ... noise) of texts indexed
  // by generator number - 1.
  std::array<std::array<const char*, kMaxGenerators>, kGeneratorTables> line_texts_{};
  std::array<const char*, 8> signal_files_{"", "", "", "", "", "", "", ""};
  // A filter's coefficient file, index = filter number - 1.
  std::array<const char*, kMaxFilters> filter_names_{"", "", "", "", ""};
  std::int32_t untitled_ = 1;
  std::int32_t modified_ = 0;
  // Stand-ins when there is no model.
  std::unique_ptr<PartsNumMng> empty_numbering_;
  std::array<FilterCoefRecord, 5> empty_filters_{};
  std::vector<LogicParamRecord> empty_logic_;
  std::vector<JfetParamRecord> empty_jfet_;
  std::vector<MosfetParamRecord> empty_mosfet_;
  std::vector<TransformerParamRecord> empty_transformer_;
  std::vector<DiodeParamRecord> empty_diode_;
  std::vector<TransistorParamRecord> empty_transistor_;
  std::vector<OpAmpParamRecord> empty_opamp_;
};

}  // namespace zb
