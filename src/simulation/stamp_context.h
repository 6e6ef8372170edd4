#pragma once
// What an element routine receives besides its element: the matrix and
// right-hand side it stamps into and the values of the running iteration.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "simulation/limits.h"

namespace zb {

class EngineHost;
class NoiseGenerator;
struct SampledHistory;

struct StampContext {
  // Matrix rows 0..n (row pointers; row and column 0 are ground, stamped and
  // never solved) and the right-hand side (the solution vector before the solve).
  double* const* G = nullptr;
  double* Rhs = nullptr;

  int Iteration = 0;  // 0 = first iteration of a new solve
  double H = kDcStep;
  // A time step that did not converge at its length is taken again from its
  // start in shorter steps: H is then the shorter step, StepH the whole
  // step's and StepFraction the share of it at which this one ends. The
  // sampled parts keep their clocks on the whole steps: they advance them at
  // the step's start only (StepStart) and by WholeStepH.
  bool SubStep = false;
  double StepH = kDcStep;
  double StepFraction = 1.0;
  const double* PrevStep = nullptr;     // converged solution of the previous step
  const double* LastIterate = nullptr;  // clamped solution of the last iteration

  // Largest change reported by the nonlinear routines in this iteration.
  double MaxChange = 0.0;
  // Junction capacitances a device hands to the auxiliary capacitors behind it.
  std::array<double, 3> PendingCaps{};

  // Set by a routine that moved nodes of elements (a FET's pin swap rewires
  // the elements behind it), so the engine widens the matrix structure.
  bool WiringChanged = false;

  // First extra unknown of the element being stamped (node count + the extra
  // unknowns handed out so far).
  int Branch = 0;

  double HomotopyFactor = 1.0;
  double SampleInterval = 0.0;  // the sources' second step value
  double SourceMarker = 0.0;    // step to take back; -1 restarts the waveforms
  double SourceScale = 1.0;     // independent sources' share (source stepping)

  // Outputs whose move in the coming solve the early end of a time step
  // must see (EngineCore::EarlyEndChange); set only in the iteration that
  // decides it. Most devices report how far the iterate strays from their
  // last linearisation, which bounds that solve's move; an element whose
  // report is how far its own output moved in the last solve lags a solve
  // behind and names the output instead.
  std::vector<int>* WatchedOutputs = nullptr;

  EngineHost* Host = nullptr;
  SampledHistory* History = nullptr;  // delay rings and filter states
  NoiseGenerator* Noise = nullptr;

  bool IsDcPoint() const { return H == kDcStep; }
  // The first iteration of a whole time step (or of an operating point).
  bool StepStart() const { return Iteration == 0 && !SubStep; }
  double WholeStepH() const { return SubStep ? StepH : H; }
  void ReportChange(double change) { MaxChange = std::max(MaxChange, change); }
  void ForceIteration() { MaxChange = std::max(MaxChange, 1.0); }
  void WatchOutput(int node) {
    if (WatchedOutputs && node > 0) WatchedOutputs->push_back(node);
  }
  // Conductance g between nodes a and b. Between a node and itself (a MOS
  // FET's bulk junction on its source) the four terms meet in one entry:
  // they are summed in the same order in a register instead of through
  // memory, each store waiting on the last.
  void AddConductance(int a, int b, double g) {
    if (a == b) {
      double& d = G[a][a];
      d = d + g + g - g - g;
      return;
    }
    G[a][a] += g;
    G[b][b] += g;
    G[a][b] -= g;
    G[b][a] -= g;
  }
  // Current `i` injected into a and taken from b.
  void AddCurrent(int a, int b, double i) {
    Rhs[a] += i;
    Rhs[b] -= i;
  }
};

}  // namespace zb
