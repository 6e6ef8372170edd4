#pragma once
// Circuit files for the running program: saving goes through the companion
// library's FileSave, reading through the circuit-file reader.
#include <functional>

#include "app/app_ports.h"
#include "app/companion_binding.h"
#include "model/circuit_file_reader.h"
#include "model/circuit_model.h"

namespace zb {

class CompanionCircuitFiles : public CircuitFiles {
 public:
  // `model` gives the circuit to save (null: an empty circuit); `reader`
  // reads into the circuit in use (null: no file can be read).
  CompanionCircuitFiles(CompanionBinding& binding, ShellWindows& windows,
                        std::function<const CircuitModel*()> model,
                        CircuitFileReader* reader = nullptr, CircuitFileState* state = nullptr,
                        const GeneratorLines* generator_lines = nullptr);

  bool ReadCircuitFile(const std::filesystem::path& file, bool interactive,
                       int& file_kind_word) override;
  bool SaveCircuit(const std::filesystem::path& file, bool interactive) override;
  int FileSaveAs() override;

 private:
  CompanionBinding& binding_;
  ShellWindows& windows_;
  std::function<const CircuitModel*()> model_;
  CircuitFileReader* reader_;
  CircuitFileState* state_;
  const GeneratorLines* generator_lines_;
};

}  // namespace zb
