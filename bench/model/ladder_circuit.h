#pragma once
// The benchmarks' circuit at the analysis's node limit: a generator feeding
// an RC ladder of 150 nodes with diodes, wires and oscilloscope probes, in a
// model whose parts lie in a row with their terminals 20 units apart.
#include "model/circuit_model.h"
#include "model/part_geometry.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"

namespace zb::bench {

// Terminals 20 units apart from the part's position, as symbols put them.
class RowGeometry : public PartGeometry {
 public:
  int PartTerminals(const PartRecord& part, TerminalList& out, bool) const override {
    out.count = 0;
    for (int s = 0; s < kPartTerminalSlots && part.nets[s] != kNetNoTerminal; ++s) {
      out.points[s] = {part.x + 10 + 20 * s, part.y};
      out.count = s + 1;
    }
    return 0;
  }
};

class BenchHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
  int ShowMessage(std::string_view, std::string_view, unsigned) override { return 1; }
  const PartGeometry* Geometry() const override { return &geometry_; }

 private:
  RowGeometry geometry_;
};

inline void AddPart(CircuitModel& m, PartKind kind, int number, std::int32_t a, std::int32_t b,
                    std::string_view value) {
  PartRecord& p = m.PartsPrimary[m.PartCount];
  p = PartRecord{};
  p.kind = kind;
  p.SetDesignatorNumber(number);
  p.x = 100 + 60 * (m.PartCount % 150);
  p.y = 100 + 100 * (m.PartCount / 150);
  p.nets.fill(kNetNoTerminal);
  p.nets[0] = a;
  p.nets[1] = b;
  SetRecordText(p.value_text, value);
  m.PartsNum.CollectUseNum(kind, number);
  if (kind == kKindDiode) m.DiodeParams[number - 1] = NewDiodeParams(kind);
  ++m.PartCount;
}

// A generator feeding an RC ladder of 150 nodes, a diode on every third node,
// a wire at every node and four oscilloscope probes: 301 parts.
inline void BuildLadder(CircuitModel& m) {
  AddPart(m, kKindGenerator, 1, 1, 0, "sin 0 0 1k 1 0 0 0");
  AddPart(m, kKindGround, 1, 0, kNetNoTerminal, "0");
  for (int n = 1; n < 150; ++n) AddPart(m, kKindResistor, n, n, n + 1, "1k");
  int diodes = 0, capacitors = 0;
  for (int n = 1; n <= 150; ++n) {
    if (n % 3 == 0) {
      AddPart(m, kKindDiode, ++diodes, n, 0, "100m");
    } else {
      AddPart(m, kKindCapacitor, ++capacitors, n, 0, "0.01u");
    }
    const PartRecord& r = m.PartsPrimary[2 + (n < 150 ? n - 1 : 148)];
    m.WiresPrimary[m.WireCount++] = WireRecord{r.x + 10, r.y - 50, r.x + 10, r.y, n, 0};
  }
  for (int s = 0; s < 4; ++s) {
    const WireRecord& w = m.WiresPrimary[s * 37];
    m.ScopeProbesPrimary[s] = ProbeSlot{};
    m.ScopeProbesPrimary[s].x = w.x1;
    m.ScopeProbesPrimary[s].y = w.y1;
    m.ScopeProbesPrimary[s].net = w.net;
  }
}

}  // namespace zb::bench
