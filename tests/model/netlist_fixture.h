#pragma once
// A small circuit workbench for the netlist tests: a host that records what
// the build asks of the window, and helpers that place parts with their nets
// set directly (no tracing), so each test states its circuit in a few lines.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuit_model.h"
#include "model/netlist_builder.h"
#include "model/part_geometry.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"

namespace zb::test {

// Terminal k of a part lies at (x + 10 + 20k, y): 20 units apart, and none on
// the part's own position.
class RowGeometry : public PartGeometry {
 public:
  int PartTerminals(const PartRecord& part, TerminalList& out, bool) const override {
    out.count = 0;
    for (int s = 0; s < kPartTerminalSlots && part.nets[s] != kNetNoTerminal; ++s) {
      out.points[s] = {part.x + 10 + 20 * s, part.y};
      out.count = s + 1;
    }
    return 0;
  }
};

class NetlistHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return &owner_; }
  int ShowMessage(std::string_view text, std::string_view caption, unsigned) override {
    messages.emplace_back(text);
    captions.emplace_back(caption);
    return platform::kIdOk;
  }
  TesterState Tester(int tester) const override { return testers[tester - 1]; }
  void RequestTesterUpdate(int tester) override { tester_updates.push_back(tester); }
  void ShowZoomAndNodeStatus(int node_count) override { node_status.push_back(node_count); }
  void TakeUndoSnapshot() override { ++snapshots; }
  void StopAutoScroll() override { ++stop_scroll; }
  void InvalidateAll(bool) override { ++invalidate_all; }
  void InvalidateSheetRect(int l, int t, int r, int b, bool) override {
    invalidated.push_back({l, t, r, b});
  }
  void NotifyGraphs(int part) override { graph_notices.push_back(part); }
  const PartGeometry* Geometry() const override { return &geometry_; }

  std::vector<std::string> messages;
  std::vector<std::string> captions;
  std::array<TesterState, kTesters> testers{};
  std::vector<int> tester_updates;
  std::vector<int> node_status;
  std::vector<std::array<int, 4>> invalidated;
  std::vector<int> graph_notices;
  int snapshots = 0;
  int stop_scroll = 0;
  int invalidate_all = 0;

 private:
  int owner_ = 0;
  RowGeometry geometry_;
};

// One circuit with its host and builder. Parts and wires go straight into
// the primary tables with their nets set, as the tracer would leave them.
struct Bench {
  Bench() { model.PinAttributes.ReadFile(ZB_SOURCE_DATA_DIR "/VeZid"); }

  // Places a part: terminal nets as given (the rest -2), its number claimed
  // in its numbering row and its family's new parameter record stored.
  // Returns its table index.
  int AddPart(PartKind kind, int number, std::initializer_list<std::int32_t> nets,
              std::string_view value = "", std::int32_t variant = 0) {
    const int index = model.PartCount++;
    PartRecord& p = model.PartsPrimary[index];
    p = PartRecord{};
    p.kind = kind;
    p.variant = variant;
    p.x = 1000 + 200 * index;
    p.y = 1000;
    p.SetDesignatorNumber(number);
    p.nets.fill(kNetNoTerminal);
    int s = 0;
    for (std::int32_t n : nets) p.nets[s++] = n;
    SetRecordText(p.value_text, value);
    model.PartsNum.CollectUseNum(kind, number);
    const int r = number - 1;
    switch (ParamFamilyOf(kind)) {
      case ParamFamily::kOpAmp:
        model.OpAmpParams[r] = NewOpAmpParams();
        break;
      case ParamFamily::kDiode:
        model.DiodeParams[r] = NewDiodeParams(kind);
        break;
      case ParamFamily::kTransistor:
        model.TransistorParams[r] = NewTransistorParams(kind);
        break;
      case ParamFamily::kJfet:
        model.JfetParams[r] = NewJfetParams(kind);
        break;
      case ParamFamily::kMosfet:
        model.MosfetParams[r] = NewMosfetParams(kind);
        break;
      case ParamFamily::kLogic:
        model.LogicParams[r] = NewLogicParams();
        break;
      case ParamFamily::kTransformer:
        model.TransformerParams[r] = NewTransformerParams(kind);
        break;
      default:
        break;
    }
    return index;
  }
  int AddGround() { return AddPart(kKindGround, ++grounds, {0}, "0"); }
  int AddWire(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t net) {
    const int index = model.WireCount++;
    model.WiresPrimary[index] = WireRecord{x1, y1, x2, y2, net, 0};
    return index;
  }
  // Puts a probe slot at a point with the net it had at the last build.
  static void PlaceProbe(ProbeSlot& slot, std::int32_t x, std::int32_t y, std::int32_t net) {
    slot.x = x;
    slot.y = y;
    slot.net = net;
  }
  // The point of terminal `slot` of part `index` (see RowGeometry).
  SheetPoint Terminal(int index, int slot) const {
    const PartRecord& p = model.PartsPrimary[index];
    return {p.x + 10 + 20 * slot, p.y};
  }
  PartRecord& Part(int index) { return model.PartsPrimary[index]; }
  PartRecord& Analysed(int index) { return model.PartsSecond[index]; }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < model.NetlistLineCount; ++i) {
      std::string line(RecordText(model.NetlistLines[i]));
      if (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  std::vector<std::string> Build(bool snapshot = true) {
    builder.BuildNetlist(snapshot);
    return Lines();
  }

  NetlistHost host;
  CircuitModel model{host};
  NetlistBuilder builder{model};
  int grounds = 0;
};

}  // namespace zb::test
