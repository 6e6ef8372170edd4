#pragma once
// Adding wires and junctions. The table is kept free of overlapping wires and
// every wire is cut at each junction inside it, so that the tracer only meets
// wire ends, junctions and terminals at equal coordinates.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/circuit_model.h"
#include "model/part_geometry.h"

namespace zb {

inline constexpr std::string_view kWireLimitText =
    "接合点による配線の分割登録ができません！\n配線が制限本数を越えてしまうので登録できません。";
inline constexpr std::string_view kWireAddCaption = "配線登録 ｴﾗｰ情報";
inline constexpr std::string_view kJunctionAddCaption = "接合点登録 ｴﾗｰ情報";

// SplitWires results.
inline constexpr int kSplitDone = 0;
inline constexpr int kSplitWireLimit = 1;
inline constexpr int kSplitNotStraight = 4;

// Appends the wire p1-p2 with its ends ordered and merges and cuts it. While
// the wire tool re-draws a lifted wire, `kept` is that wire's record: a drawn
// line stays one with the same look. False when p1 equals p2, when the wire
// is neither horizontal nor vertical, or when the wire limit refused it (with
// its message; the table is as before).
bool AddWire(CircuitModel& model, SheetPoint p1, SheetPoint p2, const WireRecord* kept = nullptr);

// Cuts every wire that passes strictly through junction `junction`;
// kSplitWireLimit (and nothing cut) when the pieces would pass the wire
// limit, else kSplitDone.
int SplitWireAtJunction(CircuitModel& model, int junction);

// Appends a junction and cuts the wires through it; false (with its message,
// nothing changed) when the cuts would pass the wire limit.
bool AddJunction(CircuitModel& model, SheetPoint p);

// Merges the wires collinear with wire `w` that overlap or touch it, then
// cuts it at every junction inside it. The wire limit is tested before
// anything changes: a refusal (kSplitWireLimit) leaves the table as it was.
// `track` holds wire indexes the caller keeps (renumbered as wires go, -1
// for a merged one).
int SplitWires(CircuitModel& model, int w, std::vector<std::int32_t>* track = nullptr);

// Deletes wire `index`: its net (ground as any other) leaves every item that
// carries it and goes back to the allocator, and both ends are collected for
// re-tracing.
void DeleteWire(CircuitModel& model, int index);

// A junction marks where something branches off a wire. Where an edit left
// one that only joins two straight wires meeting end to end (a branch
// deleted or moved away, a wire merged through a junction at its end, a
// junction moved or pasted onto a straight run), it marks nothing: it goes,
// and the two become one wire again (collected for re-tracing). The first
// form looks at the given points, the second at the points the edit has
// collected so far.
void DropJunctionsLeftStraight(CircuitModel& model, std::span<const SheetPoint> points);
void DropJunctionsLeftStraight(CircuitModel& model);

// The same for a circuit from outside (a file may hold such a junction
// where a branch was taken away with the nets left as they were): every
// junction where only two straight wires on one net meet end to end,
// leaving it on opposite sides, goes, and the two become one wire on that
// net, so that the stored nets stand without a trace.
void DropStoredStraightJunctions(CircuitModel& model);

// Parts with a terminal exactly at (x, y): flag 2 counts the selection
// copies, flag 4 the parts of the table that are not selected. A part counts
// once however many of its terminals lie there.
inline constexpr int kCountSelectionCopies = 2;
inline constexpr int kCountUnselectedParts = 4;
int CountPartsAtPoint(const CircuitModel& model, std::int32_t x, std::int32_t y, int flags);

}  // namespace zb
