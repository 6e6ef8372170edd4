/*
 * Stands in for the engine's host by answering each override from public fields that a test fills
 * in beforehand and reads afterwards. AddPart appends parts and returns the index that
 * PartValueText and PartVariant take. FindPartByName scans in insertion order, so with duplicate
 * names the first one wins. DesignFilters, NoiseSeed, SignalValue and ShowMessage leave counts or
 * copies of their calls in the fields below for the test to inspect.
 */
#pragma once
// A scriptable engine host for the simulation tests: parts by name with
// value texts and variant words, parameter records, filter records, a fixed
// noise seed and a recorded message log.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model_tables.h"
#include "simulation/device_blocks.h"
#include "simulation/engine_host.h"

namespace zb::test {

class TestEngineHost : public EngineHost {
 public:
  struct Part {
    std::string name;
    std::string value_text;
    int32_t variant = 0;
  };

  // Returns the new part's index, 0 for the first; names are not checked for duplicates.
  int AddPart(std::string name, std::string value_text, int32_t variant = 0) {
    parts.push_back({std::move(name), std::move(value_text), variant});
    return static_cast<int>(parts.size()) - 1;
  }

  ParamTables GetParamTables() override { return params.View(); }
  int FindPartByName(std::string_view element_name) override {
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].name == element_name) return static_cast<int>(i);
    }
    return -1;
  }
  // parts.at throws std::out_of_range for any index AddPart did not return, including the -1 of a
  // failed lookup.
  std::string PartValueText(int part) override { return parts.at(part).value_text; }
  int32_t PartVariant(int part) override { return parts.at(part).variant; }
  double OpAmpSupplyVoltage(std::string_view) override { return supply_voltage; }
  // Leaves out untouched when no record is stored under number.
  bool GetFilterRecord(int number, FilterRecordInfo& out) override {
    auto it = filters.find(number);
    if (it == filters.end()) return false;
    out = it->second;
    return true;
  }
  // Ignores its last two arguments and sets every coefficient of every state to 0.5; design_calls
  // counts calls, not states.
  void DesignFilters(std::span<FilterState> states, double, bool) override {
    ++design_calls;
    for (auto& s : states) std::fill(s.Coefficients.begin(), s.Coefficients.end(), 0.5);
  }
  // Returns the ramp signal_level * time and leaves time unchanged.
  double SignalValue(int generator, int channel, double& time) override {
    last_signal_request = {generator, channel};
    return signal_level * time;
  }
  int32_t SignalDataLength(int generator) override {
    // Generator numbers are 1-based: generator 1 reads signal_lengths[0], 8 reads [7], and any
    // other number gives 0.
    return generator >= 1 && generator <= 8 ? signal_lengths[generator - 1] : 0;
  }
  uint32_t NoiseSeed() override {
    ++seed_calls;
    return seed;
  }
  // Every message is logged in call order and answered with 1, whatever the flags.
  int ShowMessage(std::string_view text, std::string_view caption, unsigned) override {
    messages.emplace_back(std::string(text), std::string(caption));
    return 1;
  }

  std::vector<Part> parts;
  ModelTables params;
  std::map<int, FilterRecordInfo> filters;
  std::array<int32_t, 8> signal_lengths{};
  double supply_voltage = 11.0;
  double signal_level = 0.0;
  std::pair<int, int> last_signal_request{0, 0};
  uint32_t seed = 12345;
  int seed_calls = 0;
  int design_calls = 0;
  std::vector<std::pair<std::string, std::string>> messages;
};

}  // namespace zb::test
