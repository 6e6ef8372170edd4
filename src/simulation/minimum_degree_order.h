#pragma once
// A fill-reducing order of the unknowns for the sparse solve.
#include <vector>

#include "simulation/matrix_pattern.h"

namespace zb {

// Exact minimum degree on the symmetric structure of the pattern (A + A'):
// each step eliminates the unknown with the fewest neighbours (ties: the
// lowest index) and joins its neighbours into a clique. Returns the unknowns
// 1..n in elimination order.
std::vector<int> MinimumDegreeOrder(const MatrixPattern& pattern);

}  // namespace zb
