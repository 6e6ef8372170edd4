#pragma once
// Carrying analysis state over from an old element table to a new one by
// element name.
#include <array>
#include <cstdint>
#include <span>

namespace zb {

inline constexpr int kResultNameSize = 132;
inline constexpr int kResultColumns = 8;

// A zero-terminated element name; a name that fills all 132 bytes ends
// there.
using ResultName = std::array<char, kResultNameSize>;

// Eight value columns of one value per row.
using ResultColumns = std::array<std::span<double>, kResultColumns>;
using ConstResultColumns = std::array<std::span<const double>, kResultColumns>;

// For each row i of `names_a` the first row j of `names_b` with an equal
// name: row j of the source columns is copied into row i of the target
// columns and found[i] becomes 1; found[i] becomes 0 when there is none.
// Counts are clamped to the rows the spans really hold (a negative count is
// 0); rows of A past a target column or found array are left alone.
void MergeResultRows(std::span<const ResultName> names_a, int count_a,
                     std::span<const ResultName> names_b, int count_b, const ResultColumns& target,
                     std::span<std::int32_t> found, const ConstResultColumns& source);

}  // namespace zb
