#include "schematic/update_part_nets.h"

#include "model/net_tracing.h"

namespace zb {

void UpdatePartNets(CircuitModel& model, int index) {
  if (index < 0 || index >= model.PartCount) return;
  PartRecord& part = model.Parts[index];
  part.nets.fill(kNetNoTerminal);
  TerminalList terminals;
  const int count = PartTerminalPoints(model, part, terminals);
  // The present slots wait for the trace; the rest end the terminal list.
  for (int k = 0; k < count; ++k) part.nets[k] = kNetNotTraced;
  CheckConnections(model, std::span(terminals.points.data(), static_cast<std::size_t>(count)));
}

}  // namespace zb
