#pragma once
// The application's generator line tables as the start-up sees them.
#include "app/app_ports.h"
#include "model/generator_lines.h"

namespace zb {

class ModelGeneratorLineTables : public GeneratorLineTables {
 public:
  explicit ModelGeneratorLineTables(GeneratorLines& lines) : lines_(lines) {}
  // No sound-file window exists yet to close a generator's input slot.
  void ResetSourceDefs(int index) override { lines_.ResetSourceDefs(index, nullptr); }

 private:
  GeneratorLines& lines_;
};

}  // namespace zb
