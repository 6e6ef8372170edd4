#include "app/companion_circuit_files.h"

#include "app/circuit_save.h"
#include "common/standard_messages.h"

namespace zb {

CompanionCircuitFiles::CompanionCircuitFiles(CompanionBinding& binding, ShellWindows& windows,
                                             std::function<const CircuitModel*()> model,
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
  CircuitSaveRecord record(model_ ? model_() : nullptr, windows_.GetFramePlacement(),
                           generator_lines_);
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
