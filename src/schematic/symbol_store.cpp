/*
 * Answers lookups on the loaded symbols: a record clamps a variant index and cuts that variant's
 * block out of its flat point array, and the store maps part kinds 30..99 onto the main table.
 */
#include "schematic/symbol_store.h"

#include <algorithm>

namespace zb {

int SymbolRecord::ClampVariant(int variant) const {
  if (variant_count <= 0) return 0;
  return std::clamp(variant, 0, variant_count - 1);
}

std::span<const SymbolPoint> SymbolRecord::VariantPoints(int variant) const {
  if (Empty()) return {};
  const std::size_t start = static_cast<std::size_t>(ClampVariant(variant)) *
                            static_cast<std::size_t>(points_per_variant);
  // A record whose points fall short of variant_count * points_per_variant yields an empty span,
  // never a partial one.
  if (start + static_cast<std::size_t>(points_per_variant) > points.size()) return {};
  return std::span<const SymbolPoint>(points).subspan(start, points_per_variant);
}

void SymbolRecord::Clear() { *this = SymbolRecord{}; }

const SymbolRecord* SymbolStore::PartSymbol(PartKind kind) const {
  if (kind < 30 || kind >= 30 + kSymbolPartCount) return nullptr;
  return &main[static_cast<std::size_t>(kind - 30)];
}

void SymbolStore::Clear() {
  for (auto& r : main) r.Clear();
  for (auto& r : decorations) r.Clear();
  link_mark.Clear();
}

}  // namespace zb
