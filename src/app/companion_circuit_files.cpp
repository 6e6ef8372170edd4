#include "app/companion_circuit_files.h"

#include "app/circuit_save.h"
#include "common/standard_messages.h"

namespace zb {

CompanionCircuitFiles::CompanionCircuitFiles(CompanionBinding& binding, ShellWindows& windows,
                                             std::function<CircuitModel*()> model,
                                             CircuitFileReader* reader, CircuitFileState* state,
                                             const GeneratorLines* generator_lines)
    : binding_(binding),
      windows_(windows),
      model_(std::move(model)),
      reader_(reader),
      state_(state),
      generator_lines_(generator_lines) {}

bool CompanionCircuitFiles::ReadCircuitFile(const std::filesystem::path& file, bool interactive,
                                            int& file_kind_word) {
  if (!reader_ || !state_) return false;
  state_->FileKindWord = file_kind_word;
  // A file that was not read (start-up unfinished) is never adopted.
  if (reader_->Read(file, interactive) != CircuitReadResult::kRead) return false;
  file_kind_word = state_->FileKindWord;
  return true;
}

bool CompanionCircuitFiles::SaveCircuit(const std::filesystem::path& file, bool interactive) {
  CircuitModel* model = model_ ? model_() : nullptr;
  CircuitSaveRecord record(model, windows_.GetFramePlacement(), generator_lines_);
  if (state_) {
    record.SetFunctionCodeWord(state_->FunctionCodeWord);
    record.SetStepTime(state_->AnalysisTimeStep);
    record.SetClientExtent(state_->ClientExtent);
  }
  if (const FrameMetrics* metrics = frame_metrics_ ? frame_metrics_() : nullptr) {
    record.SetClientExtent(InstrumentPositions(*metrics).GetClientExtent());
  }
  if (bar_layout_) record.SetBarLayout(bar_layout_());
  record.SetFlags(untitled_flag_, model ? &model->Modified : nullptr);
  const auto result = binding_.SaveToFile(record.Get(), file, interactive);
  if (result == CompanionBinding::SaveResult::kNoBlock) {
    ShowOutOfMemoryAndQuit(windows_.BoxOwner(), "APP-10");
  }
  return result == CompanionBinding::SaveResult::kSaved;
}

int CompanionCircuitFiles::FileSaveAs() {
  // The Save As dialog comes with the File commands.
  return 2;
}

}  // namespace zb
