/*
 * Builds the analysis netlist in the model from the edited circuit. BuildNetlist compacts the nets
 * of the edited (primary) tables, copies them into the second set, and prepares that copy for
 * analysis while the second set is selected. NetlistText then writes the part lines, counts wire
 * nets and adds the probe and tester-shunt lines. The checks afterwards run in a fixed order: bad
 * generator, bad value, overflow, untraced node, node limit. Each failure after the switch to the
 * second set selects the primary set again.
 */
#include "model/netlist_builder.h"

#include <algorithm>
#include <string>

#include "model/designator_text.h"
#include "model/netlist_nodes.h"
#include "model/netlist_text.h"
#include "model/sample_hold_chain.h"

namespace zb {

namespace {

constexpr std::string_view kBadGeneratorFormat =
    "ｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀ(回路番号 e%)の設定が正しくありません。\n回路を修正しないと解析ができません。";

constexpr std::string_view kBadValueFormat =
    "部品(回路番号 %)の値が正しくありません。\n回路を修正しないと解析ができません。";

std::string BadGeneratorText(int number) {
  std::string text(kBadGeneratorFormat);
  // Only the first '%' is replaced, and the format holds exactly one; number 3 puts "3" where it
  // stood.
  text.replace(text.find('%'), 1, std::to_string(number));
  return text;
}

// The message of a line carrying a number that is not finite: its part's,
// a generator's own, or the line's element name when no part owns it.
std::string BadValueText(const CircuitModel& m, int line) {
  // A line index past NetlistLinePart counts as a line no part owns.
  const int part = line < static_cast<int>(m.NetlistLinePart.size()) ? m.NetlistLinePart[line] : -1;
  std::string name;
  if (part >= 0 && part < m.PartCount) {
    if (m.Parts[part].kind == kKindGenerator)
      return BadGeneratorText(m.Parts[part].DesignatorNumber());
    name = FormatPartLabel(m.Parts[part]);
  } else {
    const NetlistLine& text = m.NetlistLines[line];
    const std::string_view view(text.data(), text.size());
    // The three-character view keeps the NUL as a stop character, which a plain string literal
    // would drop; with no stop the whole line is the name.
    name = std::string(view.substr(0, view.find_first_of(std::string_view(" \n\0", 3))));
  }
  std::string text(kBadValueFormat);
  text.replace(text.find('%'), 1, name);
  return text;
}

// Only the PartCount parts and WireCount wires in use are copied; BuildNetlist checks first that
// the second tables are large enough.
void CopyToSecondSet(CircuitModel& model) {
  std::copy_n(model.PartsPrimary.begin(), model.PartCount, model.PartsSecond.begin());
  std::copy_n(model.WiresPrimary.begin(), model.WireCount, model.WiresSecond.begin());
  model.ScopeProbesSecond = model.ScopeProbesPrimary;
  model.AnalyzerProbesSecond = model.AnalyzerProbesPrimary;
  model.TesterProbesSecond = model.TesterProbesPrimary;
}

}  // namespace

void NetlistBuilder::Refuse(NetlistText& text, std::string_view message) {
  model_.host().ShowMessage(message, kAnalysisErrorCaption);
  text.ReturnTemporaryNumbers();
  // Nothing half-written is left for a reader to take for a netlist.
  model_.NetlistLineCount = 0;
  if (!model_.NetlistLines.empty()) model_.NetlistLines[0].fill(0);
  model_.NetlistReady = 0;
  model_.FrqNetlistReady = 0;
  model_.SelectArraySet(true, true);
}

int NetlistBuilder::BuildNetlist(bool snapshot) {
  CircuitModel& m = model_;
  ModelHost& host = m.host();
  // Both readiness flags drop first, so every return before the end leaves the netlist unusable.
  m.NetlistReady = 0;
  m.FrqNetlistReady = 0;
  m.SelectArraySet(true, true);
  if (m.PartsSecond.size() < static_cast<std::size_t>(m.PartCount) ||
      m.WiresSecond.size() < static_cast<std::size_t>(m.WireCount)) {
    return 1;  // the model's tables were never allocated
  }

  RefreshSampledChains(m);
  std::array<std::int32_t, kTesterProbeSlots> tester_nets{};
  // Tester nets are recorded before renumbering, so a tester whose probes land on another net can
  // be detected below.
  for (int i = 0; i < kTesterProbeSlots; ++i) tester_nets[i] = m.TesterProbesPrimary[i].net;

  // A circuit the edited tables already refuse is refused once, here: the
  // copy would refuse it again with the same message.
  if (PrepareNetlistNodes(m, kPrepareEdited) == 0) return 1;
  CopyToSecondSet(m);
  m.SelectArraySet(false, true);
  // The result is the first net number after the compacted nets and is handed to NetlistText; 0
  // means PrepareNetlistNodes refused the copy and has already shown its message.
  const int first_free = PrepareNetlistNodes(m, kPrepareAnalysed);
  if (first_free == 0) {
    m.SelectArraySet(true, true);
    return 1;
  }

  NetlistText text(m, first_free);
  for (int i = 0; i < m.PartCount; ++i) WritePartLines(text, i);
  for (int w = 0; w < m.WireCount; ++w) {
    if (!m.Wires[w].IsDrawnLine()) text.CountNode(m.Wires[w].net);
  }
  WriteProbeLines(text);

  for (int t = 1; t <= kTesters; ++t) {
    // Tester t uses slot 2(t-1) for plus and the next slot for minus: tester 2 uses slots 2 and 3.
    const int plus_slot = 2 * (t - 1);
    if (m.TesterProbes[plus_slot].net == kNetProbeUnused) continue;
    // Any negative net counts as untraced for the shunt test.
    auto node = [](std::int32_t net) { return net < 0 ? kNetNotTraced : net; };
    const std::int32_t plus = node(m.TesterProbes[plus_slot].net);
    const std::int32_t minus = node(m.TesterProbes[plus_slot + 1].net);
    const bool moved = m.TesterProbes[plus_slot].net != tester_nets[plus_slot] ||
                       m.TesterProbes[plus_slot + 1].net != tester_nets[plus_slot + 1];
    const ModelHost::TesterState tester = host.Tester(t);
    double shunt = -1.0;
    if (tester.exists && tester.mode == ModelHost::kTesterCurrentMode && plus != minus &&
        plus != kNetNotTraced && minus != kNetNotTraced) {
      shunt = tester.resistance;
      WriteTesterShunt(text, plus, minus, shunt);
      if (moved) m.CircuitChanged = 1;
    }
    // shunt stays -1 when none is written, so switching a tester into or out of current mode also
    // marks the circuit changed.
    if (shunt != last_shunt_[t - 1]) m.CircuitChanged = 1;
    if (moved && tester.exists) host.RequestTesterUpdate(t);
    last_shunt_[t - 1] = shunt;
  }

  // Only the first failing check reports: a bad generator wins over a bad value, which wins over
  // an overflow.
  if (text.bad_generator() != 0) {
    Refuse(text, BadGeneratorText(text.bad_generator()));
    return 1;
  }
  if (text.bad_value_line() >= 0) {
    Refuse(text, BadValueText(m, text.bad_value_line()));
    return 1;
  }
  if (text.overflowed()) {
    Refuse(text, kNetlistTooLargeText);
    return 1;
  }
  // Unlike Refuse, this keeps and terminates the lines written so far; only the flags cleared at
  // the start keep them from analysis.
  if (text.has_untraced_node()) {
    host.ShowMessage(kUntracedNodeText, kAnalysisErrorCaption);
    host.StopAutoScroll();
    text.Terminate();
    text.ReturnTemporaryNumbers();
    m.SelectArraySet(true, true);
    return 1;
  }

  m.NodeCount = text.highest_node();
  host.ShowZoomAndNodeStatus(m.NodeCount);
  const bool over_limit = m.NodeCount > kMaxNodes;
  // The message appears once per builder; later over-limit builds stay silent but still leave
  // NetlistReady at 0.
  if (over_limit && !node_limit_shown_) {
    node_limit_shown_ = true;
    host.ShowMessage(kNodeLimitText, kAnalysisErrorCaption);
    host.StopAutoScroll();
    host.InvalidateAll(false);
  }
  text.Terminate();
  // An over-limit build leaves CircuitChanged set, so the next build within the limit raises
  // NetlistGeneration.
  if (!over_limit) {
    m.FrqNetlistReady = text.has_nodes() ? 1 : 0;
    m.NetlistReady = 1;
    if (m.CircuitChanged) {
      ++m.NetlistGeneration;
      m.CircuitChanged = 0;
    }
  }
  text.ReturnTemporaryNumbers();
  m.SelectArraySet(true, true);
  host.NotifyGraphs(-1);
  if (snapshot) host.TakeUndoSnapshot();
  return 1;
}

}  // namespace zb
