/*
 * Adds to the complex nodal system, held as a real and an imaginary plane of row pointers, what
 * the element stamps do not, and then solves it. The two moves take known node voltages to the
 * right-hand side and zero their columns, and StampZenerAc replaces one node's row with its
 * element's equation. SolveComplexAc then eliminates rows and columns 2..n-1 in place, leaving the
 * solution in the right-hand sides. A move clears only what was stamped before it, so it has to
 * come after every stamp that writes its columns.
 */
#include "simulation/ac_matrix.h"

#include <algorithm>
#include <utility>

namespace zb {

void MoveInputColumnAc(AcPlane re, AcPlane im, double* rhs_re, double* rhs_im, int n) {
  for (int i = 0; i < n; ++i) {
    // The input's voltage is 1 + 0j, so its column times 1 goes across as it stands. Column 0 is
    // cleared without a move because ground is 0.
    rhs_re[i] -= re[i][1];
    rhs_im[i] -= im[i][1];
    re[i][0] = re[i][1] = 0.0;
    im[i][0] = im[i][1] = 0.0;
  }
}

void MoveFixedNodeAc(AcPlane re, AcPlane im, double* rhs_re, double* rhs_im,
                     std::span<const ElementRecord> list, int index, int n) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 2, n)) return;
  const int a = e->Nodes[0];
  const int b = e->Nodes[1];
  const double v = e->Value;
  for (int i = 0; i < n; ++i) {
    // The fixed voltage is real, so each plane's column is scaled by v alone.
    rhs_re[i] -= v * re[i][a];
    rhs_im[i] -= v * im[i][a];
    re[i][a] = re[i][b] = 0.0;
    im[i][a] = im[i][b] = 0.0;
  }
}

void StampZenerAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index, int n) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 3, n)) return;
  const int t = e->Nodes[2];
  ClearAcRow(re, im, t, n);
  re[t][t] -= e->Value;
  re[t][e->Nodes[1]] += 1.0;
  // When Nodes[0] is Nodes[2], the -1 would land on the diagonal that already holds -value, so it
  // is skipped.
  if (e->Nodes[0] != t) re[t][e->Nodes[0]] -= 1.0;
}

void SolveComplexAc(AcPlane re, AcPlane im, double* rhs_re, double* rhs_im, int n) {
  for (int i = 2; i < n; ++i) {
    int r = i;
    double best = re[i][i] * re[i][i] + im[i][i] * im[i][i];
    for (int k = i + 1; k < n; ++k) {
      const double m = re[k][i] * re[k][i] + im[k][i] * im[k][i];
      if (m > best) {
        best = m;
        r = k;
      }
    }
    if (r != i) {
      // Only columns 2..n-1 are swapped: columns 0 and 1 were cleared by the input move, and
      // elimination never reads them.
      std::swap_ranges(re[r] + 2, re[r] + n, re[i] + 2);
      std::swap_ranges(im[r] + 2, im[r] + n, im[i] + 2);
      std::swap(rhs_re[r], rhs_re[i]);
      std::swap(rhs_im[r], rhs_im[i]);
    }
    // Row i divided by the pivot p = a + jb.
    const double a = re[i][i];
    const double b = im[i][i];
    // The division computes (x + jy) / (a + jb) = ((ax + by) + j(ay - bx)) / (a² + b²). For
    // example, pivot 0 + 2j and x = 2, y = 0 give 0 - 1j, which is 2 / 2j.
    const double d = std::max(a * a + b * b, 1e-50);
    auto divide = [&](double& x, double& y) {
      const double xr = (a * x + b * y) / d;
      const double yi = (a * y - b * x) / d;
      x = xr;
      y = yi;
    };
    // Columns below i in row i are already zero from earlier steps, so only c >= i is touched.
    for (int c = i; c < n; ++c) divide(re[i][c], im[i][c]);
    divide(rhs_re[i], rhs_im[i]);
    // Every other row loses its column-i entry times row i.
    for (int k = 2; k < n; ++k) {
      if (k == i) continue;
      const double fr = re[k][i];
      const double fi = im[k][i];
      if (fr == 0.0 && fi == 0.0) continue;
      for (int c = i; c < n; ++c) {
        const double xr = re[i][c];
        const double xi = im[i][c];
        // These are the real and imaginary parts of the complex product (fr + j fi)(xr + j xi).
        re[k][c] -= fr * xr - fi * xi;
        im[k][c] -= fr * xi + fi * xr;
      }
      rhs_re[k] -= fr * rhs_re[i] - fi * rhs_im[i];
      rhs_im[k] -= fr * rhs_im[i] + fi * rhs_re[i];
    }
  }
}

}  // namespace zb
