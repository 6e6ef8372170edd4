#pragma once
// Circuit files for the running program: saving goes through the companion
// library's FileSave, reading through the circuit-file reader.
#include <cstdint>
#include <functional>

#include "app/app_ports.h"
#include "app/companion_binding.h"
#include "model/circuit_file_reader.h"
#include "model/circuit_model.h"
#include "model/instrument_position.h"

namespace zb {

class CompanionCircuitFiles : public CircuitFiles {
 public:
  // `model` gives the circuit to save (null: an empty circuit); `reader`
  // reads into the circuit in use (null: no file can be read); `state` holds
  // what the last read gave beside the model (function code, step time,
  // client offsets), which the save stores again.
  CompanionCircuitFiles(CompanionBinding& binding, ShellWindows& windows,
                        std::function<CircuitModel*()> model, CircuitFileReader* reader = nullptr,
                        CircuitFileState* state = nullptr,
                        const GeneratorLines* generator_lines = nullptr);

  // The application's untitled flag, cleared with the circuit's modified
  // flag once a save the user asked for is on disk.
  void SetUntitledFlag(std::int32_t* flag) { untitled_flag_ = flag; }
  // The frame's measurements; while it gives none, the client offsets the
  // last read gave are saved again.
  void SetFrameMetrics(std::function<const FrameMetrics*()> metrics) {
    frame_metrics_ = std::move(metrics);
  }

  // The bars' layout as the save stores it; without it the record is empty.
  void SetBarLayout(std::function<BarLayoutRecord()> bar_layout) {
    bar_layout_ = std::move(bar_layout);
  }

  bool ReadCircuitFile(const std::filesystem::path& file, bool interactive,
                       int& file_kind_word) override;
  bool SaveCircuit(const std::filesystem::path& file, bool interactive) override;
  int FileSaveAs() override;

 private:
  CompanionBinding& binding_;
  ShellWindows& windows_;
  std::function<CircuitModel*()> model_;
  CircuitFileReader* reader_;
  CircuitFileState* state_;
  const GeneratorLines* generator_lines_;
  std::int32_t* untitled_flag_ = nullptr;
  std::function<const FrameMetrics*()> frame_metrics_;
  std::function<BarLayoutRecord()> bar_layout_;
};

}  // namespace zb
