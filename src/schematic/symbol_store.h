#pragma once
// The part symbols in memory: one SymbolRecord per part kind 30..99, the five
// special symbols, the eight logic pin decorations and the link check mark.
// They are model data as much as drawing data: a part's terminal points come
// from its symbol's pin lists.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/part_geometry.h"
#include "model/part_kind.h"

namespace zb {

// Symbol points are sheet units relative to the part's reference point.
using SymbolPoint = SheetPoint;

// Table layout of the main symbol table: kind - 30 for kinds 30..99, then the
// special symbols.
inline constexpr int kSymbolPartCount = 70;
inline constexpr int kSymbolJunction = 70;  // variants are dot sizes
inline constexpr int kSymbolOpenMark = 71;  // mark of an unconnected terminal
inline constexpr int kSymbolTesterProbe = 72;
inline constexpr int kSymbolScopeProbe = 73;
inline constexpr int kSymbolAnalyzerProbe = 74;  // variant 1: the filled head
inline constexpr int kSymbolSpecialCount = 5;
inline constexpr int kSymbolMainCount = 80;
// Pin decorations of the logic parts: 0-3 a plain pin pointing left, down,
// right, up; 4-7 the same with an inversion bubble. Variant 0 normal size,
// variant 1 the small symbol size.
inline constexpr int kPinDecorationCount = 8;
inline constexpr int kPinDecorationBubble = 4;

// Limits a symbol read from the file must keep; a section beyond them is
// refused instead of being used.
inline constexpr int kMaxStrokePoints = 300;
inline constexpr int kMaxSymbolStrokeEntries = 512;
inline constexpr int kMaxSymbolPointsPerVariant = 4000;
inline constexpr int kMaxSymbolVariants = 64;
inline constexpr int kMaxSymbolPins = 10;
// Symbols span a few tens of units; the bound keeps every sum, turn and
// mirror of a point with a sheet position far inside 32 bits.
inline constexpr int kMaxSymbolCoordinate = 10000;

struct SymbolRecord {
  // Stroke language: c > 0 a polyline of c points (c = 1: a glyph pivot), 0
  // followed by n a filled polygon of n points.
  std::vector<std::int32_t> stroke_counts;
  std::int32_t points_per_variant = 0;
  std::int32_t variant_count = 0;
  std::vector<SymbolPoint> points;  // variant_count * points_per_variant
  // One list per variant that has pins, in variant order; the first variant
  // without pins ended the lists, so pins.size() <= variant_count.
  std::vector<std::vector<SymbolPoint>> pins;
  std::vector<std::vector<SymbolPoint>> inner;  // lead inner point per pin

  bool Empty() const { return variant_count <= 0 || points_per_variant <= 0; }
  // The variant index limited to 0..variant_count - 1 (0 for an empty record).
  int ClampVariant(int variant) const;
  // The last variant with a pin list, -1 when there is none.
  int LastPinVariant() const { return static_cast<int>(pins.size()) - 1; }
  // The points of a variant (clamped); empty for an empty record.
  std::span<const SymbolPoint> VariantPoints(int variant) const;
  void Clear();
};

class SymbolStore {
 public:
  std::array<SymbolRecord, kSymbolMainCount> main;
  std::array<SymbolRecord, kPinDecorationCount> decorations;
  SymbolRecord link_mark;

  // The symbol of a part kind 30..99; null for any other kind.
  const SymbolRecord* PartSymbol(PartKind kind) const;
  void Clear();
};

}  // namespace zb
