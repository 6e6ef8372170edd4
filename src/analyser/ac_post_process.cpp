#include "analyser/ac_post_process.h"

#include <algorithm>
#include <functional>

#include "analyser/ac_line_rules.h"
#include "simulation/ac_dispatch.h"

namespace zb {

namespace {

constexpr double kNearShort = 1e12;  // "rop": an input moved off the input node
constexpr double kHardShort = 1e20;  // an op-amp output held in impedance mode
constexpr double kTestValue = 1e-32;
constexpr double kTestFeed = 1.0;  // 1 ohm from the 1 V reference

class PostProcess {
 public:
  PostProcess(AcModel& model, EngineHost* host, bool impedance) : m_(model), impedance_(impedance) {
    if (host) logic_ = host->GetParamTables().Logic;
  }

  void Run() {
    // Node numbers come from text; past the limit nothing more is worth
    // adding, and the count below cannot overflow.
    if (!m_.TooLarge && m_.HighestNode < kFrqMaxNodes) {
      GateOutputs();
      Sources();
      InputNode();
      if (impedance_) {
        ImpedanceHelpers();
      } else {
        ResponseHelpers();
      }
    }
    const long long count = static_cast<long long>(m_.HighestNode) + m_.BranchExtras + 1;
    m_.NodeCount = static_cast<int>(std::min<long long>(count, kFrqLines));
    if (count >= kFrqMaxNodes) m_.TooLarge = true;
  }

 private:
  int NewNode() { return ++m_.HighestNode; }

  // Adds a helper to a table; a table that is full makes the model too
  // large rather than dropping the helper.
  int Add(std::span<ElementRecord> table, int& count, std::string_view name, int32_t a, int32_t b,
          double value) {
    if (count >= static_cast<int>(table.size())) {
      m_.TooLarge = true;
      return -1;
    }
    ElementRecord e;
    e.SetName(name);
    e.Nodes[0] = a;
    e.Nodes[1] = b;
    e.Value = value;
    table[count] = e;
    return count++;
  }
  int AddGeneral(std::string_view name, int32_t a, int32_t b, double value) {
    return Add(m_.General, m_.GeneralCount, name, a, b, value);
  }

  // Every terminal slot of the three tables.
  void ForEachSlot(const std::function<void(int32_t&)>& f) {
    for (auto [table, count] :
         {std::pair{m_.General, m_.GeneralCount}, std::pair{m_.Transistors, m_.TransistorCount},
          std::pair{m_.Active, m_.ActiveCount}}) {
      for (int i = 0; i < count; ++i) {
        for (int32_t& node : table[i].Nodes) f(node);
      }
    }
  }

  // Node `from` becomes `to` in the tables and the probes on a net.
  void Renumber(int32_t from, int32_t to) {
    ForEachSlot([&](int32_t& n) {
      if (n == from) n = to;
    });
    for (int32_t& p : m_.ProbeNodes) {
      if (p >= 0 && p == from) p = to;
    }
  }

  void GateOutputs() {
    for (int i = 0; i < m_.ActiveCount; ++i) {
      ElementRecord& e = m_.Active[i];
      const AcPart part = AcPartOf(e);
      if (!IsAcGate(part)) continue;
      const int m = AcDesignator(e);
      if (m < 0) continue;
      const GateGains& g = m_.Tables.Gate[m];
      const bool inverter = part == AcPart::kInverter;
      const int o = inverter ? 1 : 2;
      // A disabled buffer lets go of its output node.
      if (inverter && (e.Param & 2) && g.Weight[2] == -2.0) e.Nodes[o] = 0;
      const int32_t previous = e.Nodes[o];
      e.Nodes[o] = g.Weight[o] != 0.0 ? NewNode() : 0;
      const double out =
          m <= static_cast<int>(logic_.size()) ? logic_[m - 1][LogicParam::GOUT] : 0.0;
      AddGeneral("rrlo", e.Nodes[o], previous, out);
    }
  }

  void Sources() {
    for (int i = 0; i < m_.GeneralCount;) {
      const ElementRecord& e = m_.General[i];
      const bool source = e.NameEquals("rv");
      const bool voltage = source && e.Value == 1e12;
      const bool current = source && e.Value == 1e-12;
      if (!voltage && !current) {
        ++i;
        continue;
      }
      const int32_t a = e.Nodes[0];
      const int32_t b = e.Nodes[1];
      Remove(i);
      if (current || a == b || DrivesInput(a, b)) continue;
      // Merging: ground wins; otherwise the first node becomes the second.
      const int32_t kept = a == 0 ? 0 : b;
      const int32_t gone = a == 0 ? b : a;
      if (gone < 0 || kept < 0) continue;
      Renumber(gone, kept);
      if (gone != m_.HighestNode) Renumber(m_.HighestNode, gone);
      --m_.HighestNode;
    }
  }

  // Outside impedance mode a source on the input probe's node is removed
  // without merging, so the input stays a node of its own, driven by the
  // 1 V reference. An input probe on no net stands for node 1.
  bool DrivesInput(int32_t a, int32_t b) const {
    if (impedance_) return false;
    const int32_t input = m_.ProbeNodes[0];
    if (input == -1) return a == 1;
    return input > 0 && (a == input || b == input);
  }

  void Remove(int i) {
    std::copy(m_.General.begin() + i + 1, m_.General.begin() + m_.GeneralCount,
              m_.General.begin() + i);
    --m_.GeneralCount;
  }

  void InputNode() {
    int32_t& input = m_.ProbeNodes[0];
    if (input == -1) {
      input = impedance_ ? 0 : 1;
      return;
    }
    if (input < -1) {
      for (int p = 1; p < kFrqProbes; ++p) m_.ProbeNodes[p] = -1;
      return;
    }
    if (input == 0) return;
    const int32_t v = input;
    // A multiplier fed by the input passes the other factor through.
    for (int i = 0; i < m_.ActiveCount; ++i) {
      const ElementRecord& e = m_.Active[i];
      const int m = AcDesignator(e);
      if (AcPartOf(e) != AcPart::kMultiplier || m < 0) continue;
      BlockCoefficients& c = m_.Tables.Block[m];
      c.Second = e.Nodes[0] == v ? 1.0 : c.SecondCopy;
      if (e.Nodes[2] >= 0) c.First = e.Nodes[1] == v ? 1.0 : c.FirstCopy;
    }
    auto swap = [v](int32_t& n) {
      if (n == 1) {
        n = v;
      } else if (n == v) {
        n = 1;
      }
    };
    ForEachSlot(swap);
    for (int p = 1; p < kFrqProbes; ++p) swap(m_.ProbeNodes[p]);
    input = 1;
  }

  // An active element's input on node 1 reads it through a near-short from
  // a node of its own, which holds exactly 1 V (node 1 is not solved, so no
  // digits are lost). Inputs that share any other net need nothing: the
  // stamps add.
  void ResponseHelpers() {
    for (int i = 0; i < m_.ActiveCount; ++i) {
      ElementRecord& e = m_.Active[i];
      int32_t moved = 0;
      for (int k = 0; k < kPartTerminalSlots; ++k) {
        int32_t& node = e.Nodes[k];
        if (k == 2 || node != 1) continue;
        // Terminal 1 is an input only beside a terminal 2.
        if (k == 1 && e.Nodes[2] == kNetNoTerminal) continue;
        if (moved == 0) {
          moved = NewNode();
          AddGeneral("rop", moved, 1, kNearShort);
        }
        node = moved;
      }
    }
    for (int p = 1; p < kFrqProbes; ++p) m_.ProbeNodes[p] = std::max(m_.ProbeNodes[p], 0);
  }

  void ImpedanceHelpers() {
    for (int i = 0; i < m_.ActiveCount; ++i) {
      ElementRecord& op = m_.Active[i];
      if (AcPartOf(op) != AcPart::kOpAmp) continue;
      const int32_t out = op.Nodes[2];
      int found = -1;
      for (int j = 0; j < m_.GeneralCount && found < 0; ++j) {
        const ElementRecord& g = m_.General[j];
        if (NameEndsIn(g.NameText(), 'o') && (g.Nodes[0] == out || g.Nodes[1] == out)) found = j;
      }
      if (found >= 0) {
        const ElementRecord g = m_.General[found];
        AddGeneral("rroe", g.Nodes[0] == out ? g.Nodes[1] : g.Nodes[0], 0, g.Value);
      } else {
        op.Nodes[2] = NewNode();
        AddGeneral("rreo", op.Nodes[2], out, kHardShort);
        AddGeneral("rroe", out, 0, kHardShort);
      }
    }
    // Ground and the input node become free nodes a and b; the test
    // element's row then holds the probed node near 0 V.
    const int32_t a = NewNode();
    const int32_t b = NewNode();
    bool grounded = false;
    auto remap = [&](int32_t& n) {
      if (n == 0) {
        n = b;
        grounded = true;
      } else if (n == 1) {
        n = a;
      }
    };
    ForEachSlot(remap);
    // A channel's node 0 means no probe (or one on ground): it stays 0 and
    // is skipped.
    for (int p = 1; p < kFrqProbes; ++p) {
      int32_t& node = m_.ProbeNodes[p];
      if (node == 1) node = a;
      if (node < 0) node = 0;
    }
    int32_t& input = m_.ProbeNodes[0];
    bool cleared = false;
    if (!grounded) {
      --m_.HighestNode;
      // A circuit without ground and without input probe has nothing to
      // measure against.
      if (input == 0) {
        m_.ProbeNodes.fill(0);
        cleared = true;
      }
    }
    int32_t test = 0;
    if (input == 1) {
      test = a;
    } else if (input == 0) {
      test = grounded ? b : 0;
    } else if (input > 0) {
      test = input;
    }
    if (!cleared) input = 1;
    const int z = Add(m_.Active, m_.ActiveCount, "z0", test, 0, kTestValue);
    if (z >= 0) m_.Active[z].Nodes[2] = test;
    m_.TestElement = z;
    m_.TestFeed = AddGeneral("rz", 1, test, kTestFeed);
  }

  AcModel& m_;
  const bool impedance_;
  std::span<const LogicParamRecord> logic_;
};

}  // namespace

void PostProcessAcModel(AcModel& model, EngineHost* host, bool impedance) {
  PostProcess(model, host, impedance).Run();
}

}  // namespace zb
