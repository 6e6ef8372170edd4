#pragma once
// Dense LU solve with partial pivoting, in place on a table of row pointers.
namespace zb {

// Solves the system of order n held in rows[0..n][0..n] (row and column 0 are
// ground and not solved) with the right-hand side b[0..n]. On return b[1..n]
// holds the unknowns and the rows hold the LU factors; row exchanges swap the
// row pointers. `pivot_recip` is scratch of n + 1 doubles. A zero pivot is not
// an error: its reciprocal becomes 1e-32 (1e32 for the last row) and every
// result is limited to +-1e50. Products with a zero entry are skipped.
// Always returns 0.
int SolveLinearSystem(double* pivot_recip, double** rows, double* b, int n);

}  // namespace zb
