// The engines' view of the schematic: records by part index, the digital
// filters' records and design, and the testers and wire points the current
// measurement walks.
#include "schematic/schematic_engine_host.h"

#include <gtest/gtest.h>

#include "model/record_text.h"
#include "schematic/schematic_measure_queries.h"
#include "simulation/device_blocks.h"

namespace zb {
namespace {

class TesterModelHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
  TesterState Tester(int tester) const override {
    if (tester == 1) return {true, kTesterCurrentMode, 0.001};
    if (tester == 2) return {true, 1, 1e12};
    return {};
  }
};

TEST(SchematicEngineHostTest, PartsAndFilterRecords) {
  TesterModelHost model_host;
  CircuitModel model(model_host);
  SchematicEngineHost host(model);
  PartRecord led;
  led.kind = kKindLed;
  led.variant = 1;
  SetRecordText(led.value_text, "G");
  model.Parts[model.PartCount++] = led;
  EXPECT_EQ(host.PartVariant(0), 1);
  EXPECT_EQ(host.PartValueText(0), "G");
  EXPECT_EQ(host.PartVariant(-1), 0);  // a line without a part
  EXPECT_EQ(host.PartValueText(1), "");

  FilterCoefRecord& rec = model.FilterCoefs[1];
  rec = FilterCoefRecord::NewFilter();
  rec.real[0] = 0.6;
  rec.imag[0] = 0.8;
  FilterRecordInfo info;
  ASSERT_TRUE(host.GetFilterRecord(2, info));
  EXPECT_EQ(info.ArrayLength, FilterCoefRecord::kNewTapCount);
  EXPECT_EQ(info.A0, 0.6);
  EXPECT_EQ(info.B0, 0.8);
  EXPECT_EQ(info.SampleRate, FilterCoefRecord::kNewSamplingFrequency);
  ASSERT_TRUE(host.GetFilterRecord(1, info));
  EXPECT_EQ(info.ArrayLength, 0);  // not designed
  EXPECT_FALSE(host.GetFilterRecord(0, info));
  EXPECT_FALSE(host.GetFilterRecord(6, info));
}

TEST(SchematicEngineHostTest, FiltersAreDesignedForTheRateAsked) {
  TesterModelHost model_host;
  CircuitModel model(model_host);
  SchematicEngineHost host(model);
  FilterCoefRecord& rec = model.FilterCoefs[0];
  rec = FilterCoefRecord::NewFilter();
  rec.tap_count = 32;
  // A low pass: the lower half of the curve's points pass.
  for (std::size_t i = rec.real.size() / 2; i < rec.real.size(); ++i) rec.real[i] = 0.0;
  auto design = [&](double rate, bool override_rate) {
    std::array<FilterState, kMaxFilters> states;
    states[0].Taps = 32;
    states[0].Coefficients.assign(32, 0.0);
    states[1].Taps = 32;  // a state whose record holds no filter keeps its values
    states[1].Coefficients.assign(32, 7.0);
    host.DesignFilters(states, rate, override_rate);
    EXPECT_EQ(states[1].Coefficients, std::vector<double>(32, 7.0));
    return states[0].Coefficients;
  };
  const std::vector<double> own = design(0.0, false);
  EXPECT_NE(own, std::vector<double>(32, 0.0));
  EXPECT_EQ(design(rec.sampling_frequency, true), own);
  EXPECT_NE(design(5.0, true), own);
}

TEST(SchematicMeasureQueriesTest, TestersAndWirePoints) {
  TesterModelHost model_host;
  CircuitModel model(model_host);
  SchematicMeasureQueries queries(model);
  // Tester 1 (an ammeter) and tester 2 (a voltmeter) with probes at (50, 0).
  model.TesterProbes[0] = ProbeSlot{50, 0, 4, {}};
  model.TesterProbes[1] = ProbeSlot{90, 0, 5, {}};
  model.TesterProbes[2] = ProbeSlot{50, 0, 4, {}};
  model.Wires[model.WireCount++] = WireRecord{50, 0, 50, 40, 4, 0};
  EXPECT_EQ(queries.TesterProbeNet(1), 5);
  EXPECT_EQ(queries.TesterProbeNet(16), kNetProbeUnused);
  EXPECT_EQ(queries.TesterResistance(0), 0.001);
  EXPECT_EQ(queries.TesterResistance(1), 1e12);
  EXPECT_EQ(queries.TesterResistance(8), 0.0);

  // Only the ammeter's probe is an element at the point.
  TraceElementQuery q;
  q.point = {50, 0};
  std::string name;
  int pin = -1;
  EXPECT_EQ(queries.NextElementAtPoint(q, pin, name), -1);
  EXPECT_EQ(name, "tes0");
  EXPECT_EQ(queries.NextElementAtPoint(q, pin, name), 0);
  EXPECT_EQ(queries.FindWiresAtPoint({50, 0}, -1, -1), (std::vector<TracePoint>{{{50, 40}, 0}}));
  EXPECT_TRUE(queries.FindWiresAtPoint({50, 0}, -1, 0).empty());
}

}  // namespace
}  // namespace zb
