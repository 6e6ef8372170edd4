#pragma once
// A circuit with a small symbol table of its own, a recording sound-file
// window and generator lines, for the placing, wiring and tracing tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fake_model_host.h"
#include "model/circuit_model.h"
#include "model/generator_lines.h"
#include "model/part_geometry.h"
#include "model/signal_file_slots.h"
#include "platform/global_memory.h"
#include "platform/message_box_recorder.h"

namespace zb::test {

// Terminals of the test symbols, relative to the part position before
// turning: a two-terminal part runs horizontally from (-20, 0) to (20, 0)
// with its leads' inner points 10 units in; a ground has one terminal at
// (0, -10) with a vertical lead.
class TestGeometry : public PartGeometry {
 public:
  int PartTerminals(const PartRecord& part, TerminalList& out, bool lead_inner) const override {
    out.count = 0;
    std::vector<std::pair<SheetPoint, SheetPoint>> pins;  // terminal, inner
    if (part.kind == kKindGround) {
      pins = {{{0, -10}, {0, -5}}};
    } else if (part.kind == kKindOutsideTables) {
      pins = {};
    } else {
      pins = {{{-20, 0}, {-10, 0}}, {{20, 0}, {10, 0}}};
    }
    for (const auto& [terminal, inner] : pins) {
      SheetPoint p = lead_inner ? inner : terminal;
      if (part.kind != kKindGround) {
        for (int t = 0; t < part.Rotation(); ++t) p = {p.y, -p.x};
      }
      out.points[out.count++] = {p.x + part.x, p.y + part.y};
    }
    return 0;
  }
};

class RecordingSignalFiles : public SignalFileSlots {
 public:
  void CloseFile(int slot) override {
    closed.push_back(slot);
    open.erase(slot);
  }
  bool OpenSignalFile(std::string_view file_name, int slot) override {
    open[slot] = std::string(file_name);
    return true;
  }
  std::string GetFileName(int slot) const override {
    const auto it = open.find(slot);
    return it == open.end() ? std::string() : it->second;
  }

  std::map<int, std::string> open;
  std::vector<int> closed;
};

class PlacingHost : public FakeModelHost {
 public:
  const PartGeometry* Geometry() const override { return &geometry; }
  GeneratorLines* SourceLines() override { return &lines; }
  SignalFileSlots* SignalFiles() override { return &sound; }
  void BuildNetlist(int checkpoint) override { builds.push_back(checkpoint); }
  void StopAutoScroll() override { ++auto_scroll_stops; }
  bool DefaultPartModel(PartKind kind, std::string& name, std::vector<double>& values) override {
    const auto it = library.find(kind);
    if (it == library.end()) return false;
    name = it->second.first;
    values = it->second.second;
    return true;
  }

  TestGeometry geometry;
  GeneratorLines lines;
  RecordingSignalFiles sound;
  std::vector<int> builds;
  int auto_scroll_stops = 0;
  std::map<PartKind, std::pair<std::string, std::vector<double>>> library;
};

class PlacingTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ClearGlobalAllocFailures();
    model_ = std::make_unique<CircuitModel>(host_);
    ASSERT_TRUE(model_->IsComplete());
  }
  CircuitModel& m() { return *model_; }

  // A part put straight into the table (no registration, no tracing).
  int AddPartRecord(PartKind kind, std::int32_t x, std::int32_t y, int rotation = 0,
                    std::int32_t variant = 0, int number = 1) {
    PartRecord part;
    part.kind = kind;
    part.x = x;
    part.y = y;
    part.variant = variant;
    part.SetRotation(rotation);
    part.SetDesignatorNumber(number);
    part.nets.fill(kNetNoTerminal);
    TerminalList t;
    host_.geometry.PartTerminals(part, t, false);
    for (int k = 0; k < t.count; ++k) part.nets[k] = kNetNotTraced;
    m().Parts[m().PartCount] = part;
    return m().PartCount++;
  }

  std::int32_t Net(int part, int pin) const { return model_->Parts[part].nets[pin]; }

  platform::MessageBoxRecorder boxes_;
  PlacingHost host_;
  std::unique_ptr<CircuitModel> model_;
};

}  // namespace zb::test
