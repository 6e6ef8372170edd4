#pragma once
// The frame's instrument numbers as the schematic window takes them:
// oscilloscopes and analysers from the companion library's allocators,
// digital testers from the frame's own list.
#include "app/app_ports.h"
#include "app/companion_binding.h"
#include "schematic/instrument_creation.h"

namespace zb {

class ShellInstrumentNumbers : public InstrumentNumberSource {
 public:
  explicit ShellInstrumentNumbers(CompanionLink& companion) : companion_(companion) {}

  int TakeLowest(InstrumentKind kind) override;
  void GiveBack(InstrumentKind kind, int number) override;

 private:
  int Request(InstrumentKind kind, int request);

  CompanionLink& companion_;
  TesterNumbers testers_;
};

}  // namespace zb
