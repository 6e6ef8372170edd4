#include "simulation/digital_filter_element.h"

#include <algorithm>
#include <cmath>

#include "simulation/device_models.h"
#include "simulation/element_setup.h"
#include "simulation/element_table.h"
#include "simulation/stamp_context.h"

namespace zb {

namespace {

constexpr int kClockSlot = 3;
constexpr int kSampleFlagSlot = 7;

bool Usable(const FilterState& s) {
  return s.Taps > 0 && static_cast<int>(s.DelayLine.size()) >= s.Taps &&
         static_cast<int>(s.Coefficients.size()) >= s.Taps;
}

int Wrap(int position, int n) {
  position %= n;
  return position < 0 ? position + n : position;
}

// Writes x at the ring position and advances it, without computing output.
void Write(FilterState& s, double x) {
  s.Position = Wrap(s.Position, s.Taps);
  s.DelayLine[s.Position] = x;
  s.Position = Wrap(s.Position + 1, s.Taps);
}

// Output of the driven source: v(o) = y against ground.
void DriveOutput(StampContext& ctx, int j, int out, double y) {
  double* const* G = ctx.G;
  G[0][j] += 1.0;
  G[j][0] -= 1.0;
  G[j][out] += 1.0;
  G[out][j] -= 1.0;
  ctx.Rhs[j] += y;
}

// Coefficient arrays beyond this come from a damaged record.
constexpr int kMaxFilterTaps = 8192;

// A sampling rate the filter can run at: finite, above 0 and with a finite
// period. A stored record may hold anything, infinity included.
bool IsSamplingRate(double rate) {
  return std::isfinite(rate) && rate > 0.0 && std::isfinite(1.0 / rate);
}

}  // namespace

bool SetUpDigitalFilter(SetUpContext& ctx, int k) {
  ElementRecord& e = ctx.Record(k);
  const int number = e.DesignatorNumber();
  if (number < 1 || number > kMaxFilters) return true;
  FilterRecordInfo info;
  if (!ctx.Host->GetFilterRecord(number, info)) return true;
  if (info.ArrayLength <= 0 || info.ArrayLength > kMaxFilterTaps) return true;
  FilterState& f = ctx.History->Filters[number - 1];
  e.Value = std::sqrt(info.A0 * info.A0 + info.B0 * info.B0);
  f.SampleRate = IsSamplingRate(info.SampleRate) ? info.SampleRate : 0.0;
  f.Aux = info.Aux;
  if (f.Taps != info.ArrayLength) {
    f.Release();
    f.Taps = info.ArrayLength;
  }
  if (f.DelayLine.empty()) {
    f.DelayLine.assign(f.Taps, 0.0);
    f.Position = 0;
  }
  if (f.Coefficients.empty()) f.Coefficients.assign(f.Taps, 0.0);
  if (ctx.FreshStart && ctx.Policy->Kind != EngineKind::kTransient) {
    f.Position = 0;
    f.ClearHistory();
  }
  return true;
}

double FilterPush(FilterState& s, double x) {
  if (!Usable(s)) return 0.0;
  Write(s, x);
  const int newest = Wrap(s.Position - 1, s.Taps);
  double y = 0.0;
  for (int i = 0; i < s.Taps; ++i) y += s.Coefficients[i] * s.DelayLine[Wrap(newest - i, s.Taps)];
  return y;
}

void StampDigitalFilter(StampContext& ctx, ElementTable& table, int k) {
  const ElementRecord& e = table.Records[k];
  if (!NodesPresent(e, 2)) return;
  double* st = table.State[k].Slot.data();
  const int in = e.Nodes[0];
  const int out = e.Nodes[1];
  const int j = ctx.Branch;
  const double* x = ctx.LastIterate;

  if (ctx.IsDcPoint()) {
    // At rest the filter passes its input with its gain at DC.
    DriveOutput(ctx, j, out, e.Value * x[in]);
    st[kSampleFlagSlot] = 1.0;
    return;
  }

  const int number = e.TableIndex(kMaxFilters);
  FilterState* fs_ptr =
      (ctx.History != nullptr && number >= 0) ? &ctx.History->Filters[number] : nullptr;
  // A filter that is not designed, or has no finite sampling rate, holds its
  // output instead of dividing by a zero rate or length.
  if (fs_ptr == nullptr || !Usable(*fs_ptr) || !IsSamplingRate(fs_ptr->SampleRate)) {
    DriveOutput(ctx, j, out, fs_ptr != nullptr ? fs_ptr->HeldOutput : 0.0);
    return;
  }
  FilterState& s = *fs_ptr;
  s.Branch = j;
  const double fs = s.SampleRate;
  const int n_taps = s.Taps;
  const double h = ctx.WholeStepH();

  if (ctx.StepStart()) {
    s.Fraction = s.NextFraction;
    s.PrevSampleInput = s.LastSampleInput;
    const double span = std::fmod((s.Fraction + h) * fs, n_taps);
    s.NextFraction = (span - std::trunc(span)) / fs;
    if (!(s.NextFraction > 1e-10 / fs)) s.NextFraction = 0.0;
    if (st[kSampleFlagSlot] == 1.0) {
      // The first sample after the rest point falls at the end of this step.
      s.NextFraction = 0.0;
      s.Fraction = 1.0 / fs - h;
    }
    const int master = e.Nodes[9];
    st[kSampleFlagSlot] =
        (master >= 0 && master < table.Count && table.State[master].Slot[kClockSlot] < h * 1e-10)
            ? 1.0
            : 0.0;
  }
  const double u = (s.Fraction + h) * fs;
  // A step that ends a hair short of a whole period (rounding) still takes its
  // one sample; with n = 0 every iteration would push one more. A rate at the
  // ends of the double range can still make u infinite: one sample then.
  const double samples = std::fmod(u, n_taps);
  const int n = std::isfinite(samples) ? std::max(static_cast<int>(samples), 1) : 1;

  double y = s.HeldOutput;
  if (u >= 0.99999999999999) {
    const double slope = (x[in] - s.PrevSampleInput) / u;
    const double x0 = x[in] - slope * s.NextFraction * fs;
    if (u > n_taps) {
      for (int i = 1; i < n_taps; ++i) s.DelayLine[i] = x0 - (n_taps - i) * slope;
      s.Position = 0;
    } else {
      // Each iteration of the step rewrites the samples the last one wrote.
      if (!ctx.StepStart()) s.Position = Wrap(s.Position - n, n_taps);
      for (int i = 0; i <= n - 2; ++i) Write(s, x0 - (n - 1 - i) * slope);
    }
    y = FilterPush(s, x0);
    s.LastSampleInput = x0;
    s.HeldOutput = y;
  }
  DriveOutput(ctx, j, out, y);
}

void StampDigitalFilterAc(AcPlane re, AcPlane im, std::span<const ElementRecord> list, int index,
                          int n, double h_re, double h_im) {
  const ElementRecord* e = AcElementAt(list, index);
  if (!e || !AcNodesBelow(*e, 2, n)) return;
  const int o = e->Nodes[1];
  ClearAcRow(re, im, o, n);
  re[o][o] += 1.0;
  re[o][e->Nodes[0]] -= h_re;
  im[o][e->Nodes[0]] -= h_im;
}

}  // namespace zb
