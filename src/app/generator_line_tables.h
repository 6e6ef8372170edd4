#pragma once
// The application's generator line tables as the start-up sees them.
#include "app/app_ports.h"
#include "model/generator_lines.h"
#include "model/signal_file_slots.h"

namespace zb {

class ModelGeneratorLineTables : public GeneratorLineTables {
 public:
  // Resetting a generator also closes its input slot in `sound`, when given.
  explicit ModelGeneratorLineTables(GeneratorLines& lines, SignalFileSlots* sound = nullptr)
      : lines_(lines), sound_(sound) {}
  void ResetSourceDefs(int index) override { lines_.ResetSourceDefs(index, sound_); }

 private:
  GeneratorLines& lines_;
  SignalFileSlots* sound_;
};

}  // namespace zb
