#pragma once
// Turning the tracer's nets into analysis nodes before the netlist is
// written: ground 0, the positive terminal of signal generator 1 on node 1,
// part nodes 1..N without gaps, wire-only nodes above them. On the
// builder's copy (mode 1) zero-valued parts become switches, undriven inputs
// and lone op-amp supply pins are marked unconnected and wires that reach no
// part dangling. The same pass refreshes the nets under every probe.
#include <cstdint>
#include <string_view>

#include "model/circuit_model.h"

namespace zb {

inline constexpr std::string_view kAnalysisErrorCaption = "回路解析 ｴﾗｰ情報";
inline constexpr std::string_view kGeneratorOnGroundText =
    "ｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀ(回路番号 e1)の＋側はｱｰｽに接続できません！\n"
    "回路を修正しないと解析ができません。";
// A circuit whose netlist would not fit what the analysis holds.
inline constexpr std::string_view kNetlistTooLargeText =
    "回路が大きすぎるため、解析用のネットリストを作成できません。\n"
    "部品を削除するなどして回路を小さくしないと解析ができません。";

// Modes of PrepareNetlistNodes.
inline constexpr int kPrepareEdited = 0;    // the primary tables
inline constexpr int kPrepareAnalysed = 1;  // the builder's copy

// `where` bits of ReplaceNetNumber.
inline constexpr int kInParts = 1;
inline constexpr int kInWires = 2;

// Works on the current tables (SelectArraySet). Returns the first free node
// after all part and wire nodes (at least 1), or 0 when the circuit is
// refused (its message shown): a signal generator's positive terminal on
// ground, or a net number past 29999.
int PrepareNetlistNodes(CircuitModel& model, int mode);

// Replaces net `from` by `to` in the terminals of every part but grounds
// (kInParts), in every wire (kInWires) and always in every probe slot.
// Nothing when `from` is -6, equals `to`, or `where` is 0.
void ReplaceNetNumber(CircuitModel& model, std::int32_t from, std::int32_t to, int where);
// Replaces `from` by `to` in every part's terminals (grounds included), every
// wire and every probe slot. Terminal lists end at their first -2, so the
// sampling slot of a sampled-signal part is never taken for a terminal.
void SetNetEverywhere(CircuitModel& model, std::int32_t from, std::int32_t to);

// Marks unconnected (-3 everywhere) the nets of the first `slots` terminals
// of a part whose pin code is 0 and that nothing else drives.
void MarkOpenTerminals(CircuitModel& model, int part, int slots);
// The first part with a terminal on `net` (other than `part`'s `slot`, and
// not -3) whose pin code is not 0 or whose kind is the op-amp with supply
// pins; -1 when none.
int FindConnectingTerminal(const CircuitModel& model, std::int32_t net, int part, int slot);
// The tester probe slot of an ammeter (a tester in current mode whose two
// probes lie on two nets) that touches `net`: 2(t-1) for the plus probe,
// 2(t-1)+1 for the minus probe; -1 when none.
int AmmeterProbeOfNet(const CircuitModel& model, std::int32_t net);

// Makes a two-terminal part a short circuit: its second net joins its first
// (ground wins) in every other part, wire and probe slot, and it becomes a
// closed switch.
void ShortPart(CircuitModel& model, int part);

}  // namespace zb
