#pragma once
// Sampled-signal chains: a sample-and-hold part sets the sampling of every
// virtual part, delay and digital filter downstream of its output. Before
// each netlist build the chain texts are brought back to their own form and
// every sample-and-hold writes its settings into the parts it drives; slot 9
// of a driven integrator, differentiator, delay or filter records the
// driving sample-and-hold's table index.
#include <cstdint>
#include <vector>

#include "model/circuit_model.h"

namespace zb {

// A delay part (kind 63) with variant bit 0 set.
bool IsSampleHold(const PartRecord& part);
// Kinds whose slot 9 holds the driving sample-and-hold (44, 61, 62, 63).
bool HoldsSamplingSlot(PartKind kind);

// Number of terminal slots in use: the slots before the first -2, at most
// ten.
int TerminalCount(const PartRecord& part);

// Table index of the first sample-and-hold at or after `from`; -1 when none.
int FindNextSampleHold(const CircuitModel& model, int from);

// Brings the chain texts back to their own form: slot 9 of filters and
// delays to -2; a virtual part whose value text has a third token and more
// gets that token negative (or 0) and slot 9 -2.
void ResetChainTexts(CircuitModel& model);

// Terminal slot of a part's output: for a multiplier in its one-input form
// slot 1, else the first of the `pin_count` slots whose pin code is 3; -1
// when none.
int OutputPin(const CircuitModel& model, PartKind kind, std::int32_t variant, int pin_count);

// The parts reached downstream of part `start` (itself first), following
// each listed part's output net through every part on it. Returns the count.
int CollectChain(const CircuitModel& model, int start, std::vector<int>& list);

// Writes the sample-and-hold's settings into the parts its chain reaches,
// stopping at a second sample-and-hold. A text that would no longer fit its
// 80-byte field is left as it was.
void PropagateSampleHold(CircuitModel& model, int sh);

// The whole refresh the netlist builder runs first: ResetChainTexts, then
// PropagateSampleHold for every sample-and-hold in table order.
void RefreshSampledChains(CircuitModel& model);

}  // namespace zb
