#pragma once
// A circuit drawn into the netlist builder's workbench and the analyser's
// computation over its netlist: parts placed with their nets, the
// analyser's probes on nets, a rebuild and solutions at frequencies.
#include <gtest/gtest.h>

#include <complex>
#include <span>
#include <string>
#include <vector>

#include "analyser/frq_computation.h"
#include "model/netlist_fixture.h"
#include "model/record_text.h"
#include "schematic/schematic_queries.h"
#include "simulation/engine_host.h"

namespace zb::test {

// The engines' host over the workbench's model: its parameter tables and
// parts by element name.
class ModelEngineHost : public EngineHost {
 public:
  explicit ModelEngineHost(CircuitModel& model) : model_(model) {}
  ParamTables GetParamTables() override {
    return {model_.OpAmpParams,  model_.DiodeParams, model_.TransistorParams, model_.JfetParams,
            model_.MosfetParams, model_.LogicParams, model_.TransformerParams};
  }
  int FindPartByName(std::string_view name) override { return zb::FindPartByName(model_, name); }
  std::string PartValueText(int part) override {
    return part >= 0 && part < model_.PartCount
               ? std::string(RecordText(model_.Parts[part].value_text))
               : std::string();
  }

 private:
  CircuitModel& model_;
};

// A circuit given as netlist lines, for the rules the builder never writes.
struct RawCircuit {
  explicit RawCircuit(const std::vector<std::string>& text) {
    lines.resize(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) SetRecordText(lines[i], text[i]);
  }
  FrqCircuit Circuit(EngineHost* host) { return {host, lines, filters}; }
  std::vector<NetlistLine> lines;
  std::vector<FilterCoefRecord> filters = std::vector<FilterCoefRecord>(kMaxFilters);
};

struct FrqBench {
  // Places the analyser's probe `p` (0 input, 1..4 channels) on terminal
  // `slot` of part `part`.
  void Probe(int p, int part, int slot) {
    const SheetPoint at = b.Terminal(part, slot);
    Bench::PlaceProbe(b.model.AnalyzerProbesPrimary[settings.InstrumentNumber * kFrqProbes + p],
                      at.x, at.y, b.Part(part).nets[slot]);
  }
  // The input probe on no net.
  void InputOnNoNet() {
    Bench::PlaceProbe(b.model.AnalyzerProbesPrimary[settings.InstrumentNumber * kFrqProbes], -500,
                      -500, -1);
  }
  FrqCircuit Circuit() {
    return {&host,
            std::span<const NetlistLine>(b.model.NetlistLines)
                .first(static_cast<size_t>(b.model.NetlistLineCount) + 1),
            std::span<const FilterCoefRecord>(b.model.FilterCoefs).first(kMaxFilters)};
  }
  // Builds the netlist and rebuilds the model; the result of the operating
  // point.
  bool Rebuild(bool new_operating_point = true) {
    lines = b.Build();
    return frq.Rebuild(Circuit(), settings, new_operating_point);
  }
  // The solution at channel `channel`'s node after a solve at `f`.
  std::complex<double> At(double f, int channel) {
    EXPECT_TRUE(frq.SolveAt(f));
    const int node = frq.Model().ProbeNodes[channel];
    return {frq.SolutionRe()[node], frq.SolutionIm()[node]};
  }
  // The copy's lines, as text.
  std::vector<std::string> CopyLines() const {
    std::vector<std::string> out;
    for (int i = 0; i < frq.Model().LineCount; ++i) {
      std::string line(frq.Model().Line(i));
      if (!line.empty() && line.back() == '\n') line.pop_back();
      out.push_back(line);
    }
    return out;
  }
  // General elements by name, as "name n0 n1 value".
  const ElementRecord* General(std::string_view name) const {
    const AcModel& m = frq.Model();
    for (int i = 0; i < m.GeneralCount; ++i) {
      if (m.General[i].NameText() == name) return &m.General[i];
    }
    return nullptr;
  }
  const ElementRecord* Active(std::string_view name) const {
    const AcModel& m = frq.Model();
    for (int i = 0; i < m.ActiveCount; ++i) {
      if (m.Active[i].NameText() == name) return &m.Active[i];
    }
    return nullptr;
  }

  Bench b;
  ModelEngineHost host{b.model};
  FrqSettings settings;
  FrqComputation frq;
  std::vector<std::string> lines;
};

inline double Db(std::complex<double> z) { return 20.0 * std::log10(std::abs(z)); }
inline double Degrees(std::complex<double> z) {
  return std::arg(z) * 180.0 / 3.14159265358979323846;
}

}  // namespace zb::test
