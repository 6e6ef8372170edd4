#pragma once
// A netlist put into the circuit model as the netlist builder leaves it, for
// the tests that run the continuous analysis on the model.
#include <cstdint>
#include <string>
#include <vector>

#include "model/circuit_model.h"
#include "simulation/engine_host.h"

namespace zb::test {

// Each line's part is the one `host` finds by the line's element name (none
// without a host); the netlist is ready and its generation advanced.
inline void SetModelNetlist(CircuitModel& model, const std::vector<std::string>& lines,
                            EngineHost* host = nullptr) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    NetlistLine& l = model.NetlistLines[i];
    l.fill('\0');
    lines[i].copy(l.data(), l.size() - 1);
    model.NetlistLinePart[i] =
        host ? host->FindPartByName(lines[i].substr(0, lines[i].find(' '))) : -1;
  }
  model.NetlistLineCount = static_cast<int32_t>(lines.size());
  model.NetlistReady = 1;
  ++model.NetlistGeneration;
}

}  // namespace zb::test
