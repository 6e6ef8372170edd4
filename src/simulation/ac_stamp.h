#pragma once
// What the AC (phasor) element routines share. The complex nodal matrix is two
// planes of row pointers, Re and Im; row and column 0 are ground and row and
// column 1 the input, whose voltage is 1 + 0j, so neither is solved. Every
// routine takes the planes, its element list and the element's index first,
// and then only what its element needs; it stamps nothing for an index
// outside the list or an element whose nodes are missing.
#include <span>

#include "simulation/element_record.h"

namespace zb {

using AcPlane = double* const*;

// The element at `index`, or null outside the list.
inline const ElementRecord* AcElementAt(std::span<const ElementRecord> list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// True when the first `count` node slots hold nodes below `n` (a list read
// from text may carry -2 there).
inline bool AcNodesBelow(const ElementRecord& e, int count, int n) {
  for (int i = 0; i < count; ++i) {
    if (e.Nodes[i] < 0 || e.Nodes[i] >= n) return false;
  }
  return true;
}

// Conductance g between a and b in one plane.
inline void AddAcConductance(AcPlane plane, int a, int b, double g) {
  plane[a][a] += g;
  plane[b][b] += g;
  plane[a][b] -= g;
  plane[b][a] -= g;
}

// Columns 1 to n - 1 of row k become 0 in both planes: the row is about to
// hold an element's own equation instead of the node's currents.
inline void ClearAcRow(AcPlane re, AcPlane im, int k, int n) {
  for (int c = 1; c < n; ++c) {
    re[k][c] = 0.0;
    im[k][c] = 0.0;
  }
}

}  // namespace zb
