#pragma once
// The complex system of the AC analysis beyond the element stamps: the input
// column and fixed nodes moved to the right-hand side, the impedance test
// row, and the complex elimination that solves it. Rows and columns 0
// (ground) and 1 (the input, 1 + 0j) are never solved.
#include <span>

#include "simulation/ac_stamp.h"
#include "simulation/element_record.h"

namespace zb {

// The input node's column goes to the right-hand side as the unit input:
// for rows 0..n-1, rhs -= column 1; columns 0 and 1 then become 0.
void MoveInputColumnAc(AcPlane re, AcPlane im, double* rhs_re, double* rhs_im, int n);

// A node held at a fixed real voltage (the element's value at Nodes[0])
// moves to the right-hand side the same way; columns Nodes[0] and Nodes[1]
// then become 0.
void MoveFixedNodeAc(AcPlane re, AcPlane im, double* rhs_re, double* rhs_im,
                     std::span<const ElementRecord> list, int index, int n);

// The impedance test element: the row of Nodes[2] becomes
// -value v(Nodes[2]) + v(Nodes[1]) - v(Nodes[0]) = its right-hand side,
// which it leaves as it is; without the last term when Nodes[0] is Nodes[2].
void StampZenerAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index, int n);

// Complex Gauss-Jordan elimination with partial pivoting on rows and columns
// 2..n-1, in place: the right-hand sides then hold the solution. Of equally
// large pivots the upper row stays; a pivot's squared magnitude is held to at
// least 1e-50, so a singular system still gives finite numbers.
void SolveComplexAc(AcPlane re, AcPlane im, double* rhs_re, double* rhs_im, int n);

}  // namespace zb
