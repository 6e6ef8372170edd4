#include "model/netlist_nodes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "common/si_value.h"
#include "model/net_tracing.h"
#include "model/record_text.h"
#include "model/sample_hold_chain.h"

namespace zb {

namespace {

bool IsGround(const PartRecord& part) { return part.kind == kKindGround; }

template <class F>
void ForEachProbe(CircuitModel& model, F&& f) {
  for (ProbeSlot& slot : model.ScopeProbes) f(slot);
  for (ProbeSlot& slot : model.AnalyzerProbes) f(slot);
  for (ProbeSlot& slot : model.TesterProbes) f(slot);
}

// Renumbering by exchanges of two numbers, applied to the tables in one pass
// at the end instead of one pass per exchange.
class NetRelabel {
 public:
  explicit NetRelabel(int highest)
      : label_(static_cast<std::size_t>(highest) + 1), owner_(label_.size()) {
    std::iota(label_.begin(), label_.end(), 0);
    std::iota(owner_.begin(), owner_.end(), 0);
  }

  // Whatever carries `a` now carries `b` and the reverse.
  void Swap(std::int32_t a, std::int32_t b) {
    const std::int32_t oa = owner_[a];
    const std::int32_t ob = owner_[b];
    label_[oa] = b;
    label_[ob] = a;
    owner_[a] = ob;
    owner_[b] = oa;
  }

  std::int32_t operator()(std::int32_t net) const {
    return net >= 0 && net < static_cast<std::int32_t>(label_.size()) ? label_[net] : net;
  }

 private:
  std::vector<std::int32_t> label_;  // original number -> new number
  std::vector<std::int32_t> owner_;  // new number -> original number
};

// Fills the gaps of lo..hi: the highest used number moves into the lowest
// free one until no used number lies above a gap. Returns the new top.
int CloseGaps(std::vector<char>& used, int lo, int hi, NetRelabel& relabel) {
  int top = hi;
  for (int i = lo; i <= top; ++i) {
    if (used[i]) continue;
    while (top > i && !used[top]) --top;
    if (top <= i) return i - 1;
    relabel.Swap(i, top);
    used[i] = 1;
    used[top] = 0;
    --top;
  }
  return top;
}

// The net under a probe point: the first conducting wire whose box holds the
// point, else the first part terminal exactly on it.
bool NetAtPoint(const CircuitModel& model, std::int32_t x, std::int32_t y, std::int32_t& net) {
  for (int w = 0; w < model.WireCount; ++w) {
    const WireRecord& wire = model.Wires[w];
    if (wire.IsDrawnLine()) continue;
    if (wire.x1 <= x && x <= wire.x2 && wire.y1 <= y && y <= wire.y2) {
      net = wire.net;
      return true;
    }
  }
  TerminalList points;
  for (int p = 0; p < model.PartCount; ++p) {
    const PartRecord& part = model.Parts[p];
    const int n = std::min(PartTerminalPoints(model, part, points), kPartTerminalSlots);
    for (int slot = 0; slot < n; ++slot) {
      if (points.points[slot].x == x && points.points[slot].y == y) {
        net = part.nets[slot];
        return true;
      }
    }
  }
  return false;
}

// The next multiple of 5 at or above v: a probe dropped off the 5-unit grid
// lands on the grid point below and to the right of it.
std::int32_t SnapUpTo5(std::int32_t v) {
  const std::int32_t r = ((v % 5) + 5) % 5;
  return r == 0 ? v : v + (5 - r);
}

// Refreshes one probe slot; returns true when its net (or an analyser Start
// probe's attachment) changed.
bool RefreshProbe(CircuitModel& model, ProbeSlot& slot, bool start_slot) {
  const std::int32_t old_net = slot.net;
  std::string old_text;
  if (start_slot) {
    old_text = RecordText(slot.text);
    slot.text.fill(0);
  }
  std::int32_t net = kNetNotTraced;
  bool found = NetAtPoint(model, slot.x, slot.y, net);
  if (!found && old_net != kNetNotTraced && (slot.x % 5 != 0 || slot.y % 5 != 0)) {
    model.host().InvalidateSheetRect(slot.x - 5, slot.y - 5, slot.x + 30, slot.y + 20, true);
    slot.x = SnapUpTo5(slot.x);
    slot.y = SnapUpTo5(slot.y);
    found = NetAtPoint(model, slot.x, slot.y, net);
  }
  if (!found) {
    net = kNetNotTraced;
    if (start_slot) {
      for (int p = 0; p < model.PartCount; ++p) {
        const PartRecord& part = model.Parts[p];
        if (part.kind == kKindGenerator && part.x == slot.x && part.y == slot.y) {
          SetRecordText(slot.text, std::to_string(p));
        }
      }
    }
  }
  slot.net = net;
  return net != old_net || (start_slot && RecordText(slot.text) != old_text);
}

void RefreshProbes(CircuitModel& model) {
  for (ProbeSlot& slot : model.ScopeProbes) {
    if (slot.net == kNetProbeUnused) continue;
    if (RefreshProbe(model, slot, false) || slot.net == kNetGround) ++model.ProbeNetGeneration;
  }
  const int per_analyser = kAnalyzerProbeSlots / kAnalyzers;
  for (int i = 0; i < static_cast<int>(model.AnalyzerProbes.size()); ++i) {
    ProbeSlot& slot = model.AnalyzerProbes[i];
    if (slot.net == kNetProbeUnused) continue;
    if (RefreshProbe(model, slot, i % per_analyser == 0)) ++model.FrqProbeNetGeneration;
  }
  for (ProbeSlot& slot : model.TesterProbes) {
    if (slot.net == kNetProbeUnused) continue;
    RefreshProbe(model, slot, false);
  }
}

// Step 1 of the analysed copy: shorts, opens, lone supply pins, the variable
// resistor at its ends and undriven inputs.
void ResolveAnalysedParts(CircuitModel& model) {
  for (int i = 0; i < model.PartCount; ++i) {
    PartRecord& part = model.Parts[i];
    const std::string_view text = RecordText(part.value_text);
    switch (part.kind) {
      case kKindResistor:
      case kKindCoil:
        if (ParseSiValue(text) == 0.0) ShortPart(model, i);
        break;
      case kKindCapacitor:
        if (ParseSiValue(text) == 0.0) {
          part.kind = kKindSwitch;
          part.variant = 0;
        }
        break;
      case kKindOpAmpSupply: {
        constexpr int kSupplyA = 3;
        constexpr int kSupplyB = 4;
        const std::int32_t a = part.nets[kSupplyA];
        const std::int32_t b = part.nets[kSupplyB];
        if (FindConnectingTerminal(model, a, i, kSupplyA) >= 0 ||
            FindConnectingTerminal(model, b, i, kSupplyB) >= 0 ||
            AmmeterProbeOfNet(model, a) >= 0 || AmmeterProbeOfNet(model, b) >= 0) {
          break;
        }
        for (int s : {kSupplyA, kSupplyB}) {
          const std::int32_t net = part.nets[s];
          if (net >= 0) {
            SetNetEverywhere(model, net, kNetUnconnectedSupply);
          } else if (net != kNetNoTerminal) {
            part.nets[s] = kNetUnconnectedSupply;
          }
        }
        break;
      }
      case kKindVariableResistor: {
        constexpr int kEnd1 = 0;
        constexpr int kEnd2 = 1;
        constexpr int kWiper = 2;
        const std::size_t blank = text.find(' ');
        // Compared as a whole number without a conversion to int: the count
        // comes from the file and may lie past the int range.
        const double steps = blank == std::string_view::npos
                                 ? 0.0
                                 : std::trunc(ParseSiValue(text.substr(blank + 1)));
        int end;
        if (part.variant == 0) {
          end = kEnd1;
        } else if (part.variant == steps) {
          end = kEnd2;
        } else {
          break;
        }
        const std::int32_t end_net = part.nets[end];
        const std::int32_t wiper = part.nets[kWiper];
        if (end_net == kNetGround) {
          if (wiper >= 0) SetNetEverywhere(model, wiper, kNetGround);
        } else if (wiper == kNetGround) {
          if (end_net >= 0) SetNetEverywhere(model, end_net, kNetGround);
        } else if (wiper >= 0 && end_net >= 0) {
          SetNetEverywhere(model, wiper, end_net);
        }
        break;
      }
      default:
        MarkOpenTerminals(model, i, kPartTerminalSlots);
        break;
    }
  }
}

}  // namespace

void ReplaceNetNumber(CircuitModel& model, std::int32_t from, std::int32_t to, int where) {
  if (from == kNetDrawnLine || from == to || where == 0) return;
  if (where & kInParts) {
    for (int i = 0; i < model.PartCount; ++i) {
      PartRecord& part = model.Parts[i];
      if (IsGround(part)) continue;
      const int n = TerminalCount(part);
      for (int s = 0; s < n; ++s) {
        if (part.nets[s] == from) part.nets[s] = to;
      }
    }
  }
  if (where & kInWires) {
    for (int w = 0; w < model.WireCount; ++w) {
      if (model.Wires[w].net == from) model.Wires[w].net = to;
    }
  }
  ForEachProbe(model, [&](ProbeSlot& slot) {
    if (slot.net == from) slot.net = to;
  });
}

void SetNetEverywhere(CircuitModel& model, std::int32_t from, std::int32_t to) {
  if (from == to) return;
  for (int i = 0; i < model.PartCount; ++i) {
    PartRecord& part = model.Parts[i];
    const int n = TerminalCount(part);
    for (int s = 0; s < n; ++s) {
      if (part.nets[s] == from) part.nets[s] = to;
    }
  }
  for (int w = 0; w < model.WireCount; ++w) {
    if (model.Wires[w].net == from) model.Wires[w].net = to;
  }
  ForEachProbe(model, [&](ProbeSlot& slot) {
    if (slot.net == from) slot.net = to;
  });
}

int FindConnectingTerminal(const CircuitModel& model, std::int32_t net, int part, int slot) {
  for (int i = 0; i < model.PartCount; ++i) {
    const PartRecord& other = model.Parts[i];
    const int n = TerminalCount(other);
    for (int s = 0; s < n; ++s) {
      if (i == part && s == slot) continue;
      if (other.nets[s] != net || other.nets[s] == kNetUnconnected) continue;
      if (other.kind == kKindOpAmpSupply ||
          model.PinAttributes.Code(other.kind, s) != kPinCodeInput) {
        return i;
      }
    }
  }
  return -1;
}

int AmmeterProbeOfNet(const CircuitModel& model, std::int32_t net) {
  const ModelHost& host = model.host();
  for (int t = 1; t <= kTesters; ++t) {
    const int plus_slot = 2 * (t - 1);
    if (plus_slot + 1 >= static_cast<int>(model.TesterProbes.size())) break;
    const ModelHost::TesterState tester = host.Tester(t);
    if (!tester.exists || tester.mode != ModelHost::kTesterCurrentMode) continue;
    const std::int32_t plus = model.TesterProbes[plus_slot].net;
    const std::int32_t minus = model.TesterProbes[plus_slot + 1].net;
    if (plus == minus || plus == kNetNotTraced || minus == kNetNotTraced) continue;
    if (net == plus) return plus_slot;
    if (net == minus) return plus_slot + 1;
  }
  return -1;
}

void MarkOpenTerminals(CircuitModel& model, int part, int slots) {
  if (part < 0 || part >= model.PartCount) return;
  const PartKind kind = model.Parts[part].kind;
  const std::int32_t start_net =
      model.AnalyzerProbes.empty() ? kNetProbeUnused : model.AnalyzerProbes[0].net;
  for (int s = 0; s < slots && s < kPartTerminalSlots; ++s) {
    const std::int32_t net = model.Parts[part].nets[s];
    if (net == kNetNoTerminal) break;
    if (net < 0 || model.PinAttributes.Code(kind, s) != kPinCodeInput) continue;
    if (net == start_net || AmmeterProbeOfNet(model, net) >= 0) continue;
    if (FindConnectingTerminal(model, net, part, s) >= 0) continue;
    SetNetEverywhere(model, net, kNetUnconnected);
  }
}

void ShortPart(CircuitModel& model, int part) {
  if (part < 0 || part >= model.PartCount) return;
  PartRecord& p = model.Parts[part];
  const std::int32_t a = p.nets[0];
  const std::int32_t b = p.nets[1];
  const std::int32_t kept = (a == kNetGround || b == kNetGround) ? kNetGround : a;
  const std::int32_t replaced = kept == a ? b : a;
  if (replaced >= 0 && replaced != kept) {
    for (int i = 0; i < model.PartCount; ++i) {
      if (i == part) continue;
      PartRecord& other = model.Parts[i];
      const int n = TerminalCount(other);
      for (int s = 0; s < n; ++s) {
        if (other.nets[s] == replaced) other.nets[s] = kept;
      }
    }
    for (int w = 0; w < model.WireCount; ++w) {
      if (model.Wires[w].net == replaced) model.Wires[w].net = kept;
    }
    ForEachProbe(model, [&](ProbeSlot& slot) {
      if (slot.net == replaced) slot.net = kept;
    });
  }
  p.nets[0] = kept;
  p.nets[1] = kept;
  p.kind = kKindSwitch;
  p.variant = 1;
}

int PrepareNetlistNodes(CircuitModel& model, int mode) {
  ModelHost& host = model.host();
  if (mode == kPrepareAnalysed) ResolveAnalysedParts(model);

  // Used part nets. Every net the tracer hands out lies in 1..29999; a larger
  // one can only come from damaged data and would not fit the tables below.
  int highest_part = 0;
  int highest = 0;
  for (int i = 0; i < model.PartCount; ++i) {
    const PartRecord& part = model.Parts[i];
    const int n = TerminalCount(part);
    for (int s = 0; s < n; ++s) highest_part = std::max(highest_part, part.nets[s]);
  }
  highest = highest_part;
  for (int w = 0; w < model.WireCount; ++w) highest = std::max(highest, model.Wires[w].net);
  if (highest > kMaxNet) {
    host.ShowMessage(kNetlistTooLargeText, kAnalysisErrorCaption);
    return 0;
  }

  std::vector<char> used(static_cast<std::size_t>(highest) + 1, 0);
  used[0] = 1;
  for (int i = 0; i < model.PartCount; ++i) {
    const PartRecord& part = model.Parts[i];
    const int n = TerminalCount(part);
    for (int s = 0; s < n; ++s) {
      if (part.nets[s] >= 0) used[part.nets[s]] = 1;
    }
  }
  for (int net = 1; net <= highest_part; ++net) {
    if (!used[net] && AmmeterProbeOfNet(model, net) >= 0) used[net] = 1;
  }

  auto apply = [&model](const NetRelabel& relabel, bool parts) {
    if (parts) {
      for (int i = 0; i < model.PartCount; ++i) {
        PartRecord& part = model.Parts[i];
        if (IsGround(part)) continue;
        const int n = TerminalCount(part);
        for (int s = 0; s < n; ++s) part.nets[s] = relabel(part.nets[s]);
      }
    }
    for (int w = 0; w < model.WireCount; ++w) {
      WireRecord& wire = model.Wires[w];
      if (!wire.IsDrawnLine()) wire.net = relabel(wire.net);
    }
    ForEachProbe(model, [&](ProbeSlot& slot) {
      if (slot.net != kNetProbeUnused) slot.net = relabel(slot.net);
    });
  };

  // Part nets become exactly 1..N; wire-only nets take the numbers freed.
  NetRelabel part_relabel(highest);
  const int top_part = CloseGaps(used, 1, highest_part, part_relabel);
  apply(part_relabel, true);

  // Wires that reach no part are dangling in the analysed copy, unless an
  // ammeter joins them.
  if (mode == kPrepareAnalysed) {
    for (int w = 0; w < model.WireCount; ++w) {
      WireRecord& wire = model.Wires[w];
      if (wire.net > top_part && AmmeterProbeOfNet(model, wire.net) < 0) {
        wire.net = kNetUnconnected;
      }
    }
  }

  // Wire-only nets close up above the part nets.
  int top_wire = top_part;
  std::fill(used.begin(), used.end(), 0);
  for (int w = 0; w < model.WireCount; ++w) {
    const std::int32_t net = model.Wires[w].net;
    if (net > top_part) {
      used[net] = 1;
      top_wire = std::max(top_wire, net);
    }
  }
  NetRelabel wire_relabel(highest);
  top_wire = std::max(top_part, CloseGaps(used, top_part + 1, top_wire, wire_relabel));
  apply(wire_relabel, false);
  // The edited nets are compact now, also when the generator check below
  // refuses the circuit: numbers the tracer got back may be in use again.
  if (mode == kPrepareEdited) model.NetAlloc.Restart(top_wire + 1);

  // Generators in table order up to generator 1: none may have its positive
  // terminal on ground, and generator 1's positive terminal becomes node 1.
  for (int i = 0; i < model.PartCount; ++i) {
    PartRecord& gen = model.Parts[i];
    if (gen.kind != kKindGenerator) continue;
    if (gen.nets[0] == kNetGround) {
      host.ShowMessage(kGeneratorOnGroundText, kAnalysisErrorCaption);
      return 0;
    }
    if (gen.DesignatorNumber() != 1) continue;
    const std::int32_t n = gen.nets[0];
    if (n > 1) {
      for (int p = 0; p < model.PartCount; ++p) {
        PartRecord& part = model.Parts[p];
        const int count = TerminalCount(part);
        for (int s = 0; s < count; ++s) {
          if (part.nets[s] == n) {
            part.nets[s] = 1;
          } else if (part.nets[s] == 1) {
            part.nets[s] = n;
          }
        }
      }
      for (int w = 0; w < model.WireCount; ++w) {
        WireRecord& wire = model.Wires[w];
        if (wire.net == n) {
          wire.net = 1;
        } else if (wire.net == 1) {
          wire.net = n;
        }
      }
    }
    break;
  }

  RefreshProbes(model);
  return top_wire + 1;
}

}  // namespace zb
