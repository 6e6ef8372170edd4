/*
 * Serves the simulation engines as their host over one CircuitModel, which it holds by reference
 * and reads live on each call. Part queries go through PartAt, so an index out of range gives an
 * empty text or variant 0 and is never read. The digital-filter records are reported one by one,
 * or designed as a set by FirDesign. The coefficient vectors are swapped into FirDesign's work
 * states and swapped back afterwards, so the results end up in the callers' own vectors. Message
 * boxes are owned by the model host's window.
 */
#include "schematic/schematic_engine_host.h"

#include <algorithm>
#include <array>

#include "common/fir_design.h"
#include "model/record_text.h"
#include "platform/message_box.h"
#include "schematic/schematic_queries.h"
#include "simulation/device_blocks.h"

namespace zb {

// Gathers the model's seven parameter tables into one ParamTables value for the engine.
ParamTables SchematicEngineHost::GetParamTables() {
  ParamTables t;
  t.OpAmp = model_.OpAmpParams;
  t.Diode = model_.DiodeParams;
  t.Transistor = model_.TransistorParams;
  t.Jfet = model_.JfetParams;
  t.Mosfet = model_.MosfetParams;
  t.Logic = model_.LogicParams;
  t.Transformer = model_.TransformerParams;
  return t;
}

PartRecord* SchematicEngineHost::PartAt(int index) {
  // PartCount is clamped to 0..Parts.size(), so a stale or negative count never reaches past the
  // vector. For example, PartCount 12 with 10 records gives a count of 10, and index 10 gives
  // null.
  const int count = std::clamp<int>(model_.PartCount, 0, static_cast<int>(model_.Parts.size()));
  return index >= 0 && index < count ? &model_.Parts[index] : nullptr;
}

int SchematicEngineHost::FindPartByName(std::string_view element_name) {
  return zb::FindPartByName(model_, element_name);
}

std::string SchematicEngineHost::PartValueText(int part) {
  const PartRecord* p = PartAt(part);
  return p ? std::string(RecordText(p->value_text)) : std::string();
}

int32_t SchematicEngineHost::PartVariant(int part) {
  const PartRecord* p = PartAt(part);
  return p ? p->variant : 0;
}

double SchematicEngineHost::OpAmpSupplyVoltage(std::string_view element_name) {
  // The default stays when no op-amp has this name. GetPartValueByName also writes 11.0 itself
  // when the label lacks the voltage field.
  double value = 11.0;
  GetPartValueByName(model_, element_name, value);
  return value;
}

bool SchematicEngineHost::GetFilterRecord(int number, FilterRecordInfo& out) {
  // Filter numbers are 1-based and read record number-1. An out-of-range number returns false and
  // leaves `out` untouched.
  if (number < 1 || number > kMaxFilters) return false;
  const FilterCoefRecord& rec = model_.FilterCoefs[number - 1];
  out = FilterRecordInfo{};
  // ArrayLength, A0 and B0 are filled only while both curve arrays have entries, otherwise they
  // are zero. The rate and window are reported either way.
  const bool arrays = !rec.real.empty() && !rec.imag.empty();
  out.ArrayLength = arrays ? rec.tap_count : 0;
  out.A0 = arrays ? rec.real[0] : 0.0;
  out.B0 = arrays ? rec.imag[0] : 0.0;
  out.SampleRate = rec.sampling_frequency;
  out.Aux = rec.window;
  return true;
}

void SchematicEngineHost::DesignFilters(std::span<FilterState> states, double rate,
                                        bool override_rate) {
  std::array<FirDesignSpec, kMaxFilters> designs{};
  std::array<FirFilterState, kMaxFilters> work{};
  // Only the first min(states.size(), kMaxFilters) records are designed. Any further states are
  // left untouched.
  const std::size_t count = std::min<std::size_t>(states.size(), kMaxFilters);
  for (std::size_t i = 0; i < count; ++i) {
    FilterCoefRecord& rec = model_.FilterCoefs[i];
    FirDesignSpec& d = designs[i];
    // A curve whose arrays are shorter than its count is refused by the
    // design; the count is cut to what the arrays hold.
    const std::size_t points = std::min(
        {rec.real.size(), rec.imag.size(), static_cast<std::size_t>(std::max(rec.point_count, 0))});
    d.curve.point_count = static_cast<std::int32_t>(points);
    d.curve.start = rec.low_frequency;
    d.curve.end = rec.high_frequency;
    d.curve.per_decade = rec.log_sweep;
    d.curve.re = std::span<double>(rec.real).first(points);
    d.curve.im = std::span<double>(rec.imag).first(points);
    d.tap_count = rec.tap_count;
    d.sampling_frequency = rec.sampling_frequency;
    d.window = rec.window;
    d.mode = rec.design_mode;
    // The swap lends the state's own coefficient storage to FirDesign without copying it. The loop
    // after the design swaps it back, so the designed coefficients land in the caller's state.
    work[i].tap_count = states[i].Taps;
    work[i].coefficients.swap(states[i].Coefficients);
  }
  // FirDesign sees only the first `count` entries of both arrays. The bool becomes 1 or 0.
  FirDesign(std::span<const FirDesignSpec>(designs.data(), count),
            std::span<FirFilterState>(work.data(), count), rate, override_rate ? 1 : 0, 1);
  for (std::size_t i = 0; i < count; ++i) states[i].Coefficients.swap(work[i].coefficients);
}

int SchematicEngineHost::ShowMessage(std::string_view text, std::string_view caption,
                                     unsigned flags) {
  return platform::MessageBox(model_.host().OwnerWindow(), text, caption, flags);
}

}  // namespace zb
