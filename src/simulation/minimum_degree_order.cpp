#include "simulation/minimum_degree_order.h"

namespace zb {

// The orders are at most 349, so the elimination graph fits in one bit row
// per unknown and is updated directly; no quotient graph is needed.
std::vector<int> MinimumDegreeOrder(const MatrixPattern& pattern) {
  using Row = MatrixPattern::Row;
  const int n = pattern.Order();
  std::vector<Row> adj(static_cast<size_t>(n) + 1);
  for (int r = 1; r <= n; ++r) {
    const Row& bits = pattern.RowBits(r);
    for (int c = 1; c <= n; ++c) {
      if (c != r && bits[c]) {
        adj[r].set(c);
        adj[c].set(r);
      }
    }
  }
  std::vector<int> degree(static_cast<size_t>(n) + 1);
  std::vector<bool> done(static_cast<size_t>(n) + 1, false);
  for (int u = 1; u <= n; ++u) degree[u] = static_cast<int>(adj[u].count());

  std::vector<int> order;
  order.reserve(n);
  for (int step = 0; step < n; ++step) {
    int u = 0;
    for (int v = 1; v <= n; ++v) {
      if (!done[v] && (u == 0 || degree[v] < degree[u])) u = v;
    }
    order.push_back(u);
    done[u] = true;
    const Row nb = adj[u];
    for (int v = 1; v <= n; ++v) {
      if (!nb[v]) continue;
      adj[v] |= nb;
      adj[v].reset(v);
      adj[v].reset(u);
      degree[v] = static_cast<int>(adj[v].count());
    }
  }
  return order;
}

}  // namespace zb
