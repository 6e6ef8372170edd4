/*
 * Routes instrument number requests by kind: scopes and analysers go to the companion link's
 * allocators, testers to the frame's own list. TakeLowest asks for the lowest free number and
 * accepts only results inside the kind's limit. GiveBack passes the number itself as the request.
 */
#include "app/shell_instrument_numbers.h"

#include "app/command_ids.h"

namespace zb {

int ShellInstrumentNumbers::Request(InstrumentKind kind, int request) {
  switch (kind) {
    case InstrumentKind::kScope:
      return companion_.AllocScopeNumber(request);
    case InstrumentKind::kAnalyzer:
      return companion_.AllocAnalyzerNumber(request);
    case InstrumentKind::kTester:
      return testers_.Request(request);
  }
  return kInstrumentNoneFree;
}

int ShellInstrumentNumbers::TakeLowest(InstrumentKind kind) {
  const int number = Request(kind, kInstrumentTakeLowest);
  return number >= 0 && number < InstrumentLimit(kind) ? number : kNoInstrumentNumber;
}

void ShellInstrumentNumbers::GiveBack(InstrumentKind kind, int number) {
  if (number >= 0 && number < InstrumentLimit(kind)) Request(kind, number);
}

}  // namespace zb
