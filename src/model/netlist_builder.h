#pragma once
// Rebuilds the analysis netlist from the circuit after every edit: refreshes
// the sampled-signal chains, renumbers the nets (node preparation on the
// edited tables), copies the tables to the second set, prepares that copy
// for analysis, writes the lines, checks the node limit and bumps the change
// counters the analysing windows compare.
#include <array>
#include <cstdint>
#include <string_view>

#include "model/circuit_model.h"

namespace zb {

inline constexpr std::string_view kUntracedNodeText = "ERROR CODE TCWMC0001";
inline constexpr std::string_view kNodeLimitText =
    "ﾉｰﾄﾞ数がｵｰﾊﾞしました！\n部品を削除するなどしてﾉｰﾄﾞの数を\n減らさないと解析ができません。";

// Owned by the schematic window's editing controller, for the program's run:
// it keeps what the builds remember from one to the next.
class NetlistBuilder {
 public:
  explicit NetlistBuilder(CircuitModel& model) : model_(model) { last_shunt_.fill(0.0); }

  // Rebuilds NetlistLines. The outcome is in the model: NetlistReady (the
  // lines may be analysed), FrqNetlistReady (the netlist has nodes),
  // NodeCount, NetlistGeneration (raised once per build within the limit
  // after a change). With `snapshot` a completed build ends with an undo
  // checkpoint. Always 1.
  int BuildNetlist(bool snapshot);

  // The node-limit message is shown once in a run of the program.
  bool node_limit_message_shown() const { return node_limit_shown_; }

 private:
  // Refuses the build: the lines so far are dropped, the primary tables
  // become current again.
  void Refuse(class NetlistText& text, std::string_view message);

  CircuitModel& model_;
  bool node_limit_shown_ = false;
  // The shunt each tester wrote at its last build, -1 for none.
  std::array<double, kTesters> last_shunt_{};
};

}  // namespace zb
