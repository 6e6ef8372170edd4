/*
 * Keeps, by element name, each element's previous-step terminal voltages and branch unknowns, and
 * writes them back after a rebuild has renumbered the table. Both passes number the branch
 * unknowns the same way: they start just past the highest node, and each element, in table order,
 * takes as many as its dispatch row reports. Capture must therefore see the old table and Restore
 * the new one.
 */
#include "simulation/carried_solution.h"

#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"

namespace zb {

void CarriedSolution::Capture(const EngineCore& engine, const ElementDispatch& dispatch) {
  const ElementTable& t = engine.Table();
  const double* prev = engine.PrevStep();
  int branch = engine.LastBuild().HighestNode + 1;
  for (int k = 0; k < t.Count; ++k) {
    const ElementRecord& e = t.Records[k];
    const ElementRow* row = dispatch.FindRow(e);
    const int extra = row ? row->UnknownsOf(e) : 0;
    // The first of two elements of one name is the one found again.
    const auto [it, first] = by_name_.try_emplace(std::string(e.NameText()));
    // A later element of the same name stores nothing but still moves the branch counter on, so
    // the elements after it keep their numbering.
    if (!first) {
      branch += extra;
      continue;
    }
    Values& v = it->second;
    for (int s = 0; s < kPartTerminalSlots; ++s) {
      const int node = e.Nodes[s];
      v.has_terminal[s] = node > 0 && node < kMatrixSize;
      if (v.has_terminal[s]) v.terminal[s] = prev[node];
    }
    for (int i = 0; i < extra; ++i) {
      v.branch.push_back(branch + i < kMatrixSize ? prev[branch + i] : 0.0);
    }
    branch += extra;
  }
}

void CarriedSolution::Restore(EngineCore& engine, const ElementDispatch& dispatch) const {
  const ElementTable& t = engine.Table();
  double* prev = engine.PrevStepMutable();
  const int highest = engine.LastBuild().HighestNode;
  int branch = highest + 1;
  for (int k = 0; k < t.Count; ++k) {
    const ElementRecord& e = t.Records[k];
    const ElementRow* row = dispatch.FindRow(e);
    const int extra = row ? row->UnknownsOf(e) : 0;
    const auto it = by_name_.find(std::string(e.NameText()));
    if (it != by_name_.end()) {
      const Values& v = it->second;
      for (int s = 0; s < kPartTerminalSlots; ++s) {
        const int node = e.Nodes[s];
        // A slot is written only if it was captured and its new node lies among the new build's
        // nodes; node 0 is never written.
        if (v.has_terminal[s] && node > 0 && node <= highest) prev[node] = v.terminal[s];
      }
      for (int i = 0; i < extra && i < static_cast<int>(v.branch.size()); ++i) {
        if (branch + i < kMatrixSize) prev[branch + i] = v.branch[i];
      }
    }
    branch += extra;
  }
}

}  // namespace zb
