#include "app/companion_circuit_files.h"

#include "app/circuit_save.h"
#include "common/standard_messages.h"

namespace zb {

CompanionCircuitFiles::CompanionCircuitFiles(CompanionBinding& binding, ShellWindows& windows,
                                             std::function<const CircuitModel*()> model)
    : binding_(binding), windows_(windows), model_(std::move(model)) {}

bool CompanionCircuitFiles::ReadCircuitFile(const std::filesystem::path&, bool, int&) {
  // No reader is connected yet: every start file counts as unreadable.
  return false;
}

bool CompanionCircuitFiles::SaveCircuit(const std::filesystem::path& file, bool interactive) {
  CircuitSaveRecord record(model_ ? model_() : nullptr, windows_.GetFramePlacement());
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
