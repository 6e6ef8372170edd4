#pragma once
// The complex nodal system of the AC analyses and its solve at one
// frequency, the one the analyser and the part-model dialogs share: two
// planes of rows and the two right-hand sides in one block, cleared, stamped
// from a small-signal model's element lists in their fixed order (passive,
// devices, active, then the input's column to the right-hand side) and
// solved in place. Node 1 is the input at 1 + 0j, so the solution is the
// transfer from the input to every node.
#include <array>
#include <span>
#include <string_view>

#include "common/fir_filter.h"
#include "model/part_param_record.h"
#include "simulation/ac_device_tables.h"
#include "simulation/element_record.h"
#include "simulation/global_array.h"
#include "simulation/limits.h"

namespace zb {

// The rows and columns a solve clears beyond the order.
inline constexpr int kAcClearMargin = 10;

// A small-signal model as a solve reads it. The spans and the tables must
// outlive the solve.
struct AcCircuit {
  std::span<const ElementRecord> Passive;
  std::span<const ElementRecord> Device;
  std::span<const ElementRecord> Active;
  int PassiveCount = 0;
  int DeviceCount = 0;
  int ActiveCount = 0;
  // The unknowns 0..Order-1: the nodes, then the transformers' and closed
  // switches' extra rows, the last BranchExtras of them.
  int Order = 0;
  int BranchExtras = 0;
  const AcDeviceTables* Tables = nullptr;
  // Op-amp and transformer records in the order their elements are listed.
  std::span<const OpAmpParamRecord> OpAmpRecords;
  std::span<const TransformerParamRecord> TransformerRecords;
  // Digital filters 1..5 at 0..4, and their phase reference: the first tap
  // (true) or the centre tap.
  std::span<const FirFilterState> Filters;
  bool FilterCentreOff = false;
};

class AcSystem {
 public:
  AcSystem() = default;
  AcSystem(const AcSystem&) = delete;
  AcSystem& operator=(const AcSystem&) = delete;

  // Takes the block under `memory_code`; one that cannot be had is reported
  // in a box owned by `owner_window` (the program then ends) and leaves the
  // system without block.
  bool Take(std::string_view memory_code, const void* owner_window);
  bool Ready() const { return !block_.Empty(); }

  // A model of `order` unknowns, with the rows a solve clears beyond them,
  // lies inside the matrix.
  static bool Fits(long long order) { return order + kAcClearMargin <= kMatrixSize; }

  // Builds and solves the system of `circuit` at `f` Hz; the solution then
  // holds 0 at node 0 and 1 + 0j at node 1. False, writing nothing, without
  // block or for an order below 1 or one that does not fit.
  bool Solve(const AcCircuit& circuit, double f);

  // Node k of the last solution is SolutionRe()[k] + j SolutionIm()[k].
  std::span<double> SolutionRe() const { return rhs_re_; }
  std::span<double> SolutionIm() const { return rhs_im_; }

 private:
  GlobalArray<double> block_;
  std::array<double*, kMatrixSize> re_rows_{};
  std::array<double*, kMatrixSize> im_rows_{};
  std::span<double> rhs_re_;
  std::span<double> rhs_im_;
};

}  // namespace zb
