/*
 * Carries values from a source element table into a target table wherever the element names match.
 * Both row counts are first clamped to what the spans hold.
 */
#include "common/result_rows.h"

#include <algorithm>
#include <cstring>

namespace zb {
namespace {

// A name with no terminator in its 132 bytes counts as equal when all 132 bytes match.
bool SameName(const ResultName& a, const ResultName& b) {
  for (int i = 0; i < kResultNameSize; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == '\0') return true;
  }
  return true;
}

std::size_t Rows(int count, std::size_t available) {
  if (count <= 0) return 0;
  return std::min(static_cast<std::size_t>(count), available);
}

}  // namespace

void MergeResultRows(std::span<const ResultName> names_a, int count_a,
                     std::span<const ResultName> names_b, int count_b, const ResultColumns& target,
                     std::span<std::int32_t> found, const ConstResultColumns& source) {
  // found must also hold row i, so its size limits the rows of A.
  std::size_t rows_a = Rows(count_a, std::min(names_a.size(), found.size()));
  for (const auto& column : target) rows_a = std::min(rows_a, column.size());
  std::size_t rows_b = Rows(count_b, names_b.size());
  for (const auto& column : source) rows_b = std::min(rows_b, column.size());

  for (std::size_t i = 0; i < rows_a; ++i) {
    found[i] = 0;
    // Only the first matching row of B is used, so a duplicate name later in B is never copied.
    for (std::size_t j = 0; j < rows_b; ++j) {
      if (!SameName(names_a[i], names_b[j])) continue;
      for (int c = 0; c < kResultColumns; ++c) target[c][i] = source[c][j];
      found[i] = 1;
      break;
    }
  }
}

}  // namespace zb
