#include "simulation/ac_system.h"

#include <algorithm>

#include "common/standard_messages.h"
#include "simulation/ac_dispatch.h"
#include "simulation/ac_matrix.h"

namespace zb {

bool AcSystem::Take(std::string_view memory_code, const void* owner_window) {
  // Two planes of rows, then the two right-hand sides.
  const size_t planes = 2 * static_cast<size_t>(kMatrixSize) * kMatrixSize;
  if (!block_.Take(planes + 2 * static_cast<size_t>(kMatrixSize), memory_code)) {
    ShowOutOfMemoryAndQuit(owner_window, memory_code);
    return false;
  }
  double* m = block_.Items().data();
  for (int r = 0; r < kMatrixSize; ++r) {
    re_rows_[r] = m + static_cast<size_t>(r) * kMatrixSize;
    im_rows_[r] = m + static_cast<size_t>(kMatrixSize + r) * kMatrixSize;
  }
  rhs_re_ = block_.Items().subspan(planes, kMatrixSize);
  rhs_im_ = block_.Items().subspan(planes + kMatrixSize, kMatrixSize);
  return true;
}

bool AcSystem::Solve(const AcCircuit& c, double f) {
  const int n = c.Order;
  if (!Ready() || n < 1 || !Fits(n)) return false;
  const int used = n + kAcClearMargin;
  for (int r = 0; r < used; ++r) {
    std::fill(re_rows_[r], re_rows_[r] + used, 0.0);
    std::fill(im_rows_[r], im_rows_[r] + used, 0.0);
  }
  std::fill(rhs_re_.begin(), rhs_re_.begin() + used, 0.0);
  std::fill(rhs_im_.begin(), rhs_im_.begin() + used, 0.0);

  AcStampContext ctx;
  ctx.Re = re_rows_.data();
  ctx.Im = im_rows_.data();
  ctx.N = n;
  ctx.SetFrequency(f);
  ctx.Tables = c.Tables;
  ctx.OpAmpRecords = c.OpAmpRecords;
  ctx.TransformerRecords = c.TransformerRecords;
  ctx.NextBranch = n - c.BranchExtras;
  ctx.Filters = c.Filters;
  ctx.FilterCentreOff = c.FilterCentreOff;

  StampAcList(ctx, AcList::kPassive, c.Passive, c.PassiveCount);
  StampAcList(ctx, AcList::kDevice, c.Device, c.DeviceCount);
  // The active rows replace what the passive stamps put there before the
  // input's column goes to the right-hand side: a replaced row keeps no
  // current from the input, and an active input on node 1 reads it.
  StampAcList(ctx, AcList::kActive, c.Active, c.ActiveCount);
  MoveInputColumnAc(ctx.Re, ctx.Im, rhs_re_.data(), rhs_im_.data(), n);
  SolveComplexAc(ctx.Re, ctx.Im, rhs_re_.data(), rhs_im_.data(), n);
  rhs_re_[0] = rhs_im_[0] = 0.0;
  rhs_re_[1] = 1.0;
  rhs_im_[1] = 0.0;
  return true;
}

}  // namespace zb
