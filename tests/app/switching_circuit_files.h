#pragma once
// Circuit files of three circuits that switch regeneratively, drawn with the
// editor's operations on the parts bar's parts and written by the program's
// own circuit-file writer, with the instruments a learner puts on them:
// - the LED blinker: two NPN transistors, each collector through 1 kohm and
//   a red LED to 9 V, 47 kohm from 9 V to each base, 100 uF from each
//   collector to the other base, and a tester on each LED reading its
//   current. Its last wire is left for the learner to draw: drawn whole,
//   the symmetric circuit rests at its operating point (both transistors
//   saturated, both LEDs lit), and the wire drawn while the analysis runs
//   is what starts it;
// - the same astable with 10 uF and without LEDs, an oscilloscope on both
//   collectors;
// - the emitter-coupled Schmitt trigger: two NPN sharing 1 kohm to ground,
//   the first base on a 0-8 V triangle of 20 ms, its 2.2 kohm collector
//   through 4.7 k / 10 k into the second base, the output on 1 kohm; an
//   oscilloscope on the output and on the first base.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/circuit_save.h"
#include "model/circuit_reset.h"
#include "model/generator_lines.h"
#include "model/record_text.h"
#include "sample_circuit_writer.h"
#include "schematic/schematic_ids.h"
#include "scope/osc_record_transfer.h"
#include "sources/dg_tester_state.h"

namespace zb::test {

enum class SwitchingCircuit { kLedBlinker, kAstable, kSchmittTrigger };

struct SwitchingCircuitLayout {
  // The parts' indexes in the file.
  int q1 = -1, q2 = -1;
  int c2 = -1;               // the capacitor into Q1's base
  int led1 = -1, led2 = -1;  // the blinker's
  // The wire from C2 to Q1's base, when it is left out.
  std::array<SheetPoint, 2> last_wire{};
  // Where the instruments' probes touch the circuit.
  std::array<SheetPoint, 2> probes{};
};

class SwitchingCircuitWriter {
 public:
  // The probes stand where File New puts them.
  SwitchingCircuitWriter() : model_(std::make_unique<CircuitModel>(host_)) {
    SetDefaultProbePlaces(*model_);
  }

  CircuitModel& Model() { return *model_; }

  // Places a part; `value` null keeps the value the parts bar gives it.
  // Vertical parts (`upright`) have their first terminal at the top.
  int Place(PartKind kind, int x, int y, const char* value, bool upright = false) {
    CircuitModel& m = *model_;
    int rotation = 0;
    if (upright) {
      rotation = 1;
      if (Pins(kind, x, y, 1).points[0].y > y) rotation = 3;
    }
    EXPECT_EQ(RegisterPart(m, -1, false, PartPlacement{kind, x, y, rotation}), kRegisterDone);
    PartRecord& part = m.Parts[m.PartCount - 1];
    if (value) SetRecordText(part.value_text, value);
    return m.PartCount - 1;
  }
  SheetPoint Pin(int part, int terminal) const {
    TerminalList pins;
    host_.Geometry()->PartTerminals(model_->Parts[part], pins, false);
    EXPECT_LT(terminal, pins.count);
    return pins.points[terminal];
  }
  // A wire along `points`, each run traced as the editor traces it.
  void Wire(std::initializer_list<SheetPoint> points) {
    const SheetPoint* previous = nullptr;
    for (const SheetPoint& p : points) {
      if (previous) {
        EXPECT_TRUE(AddWire(*model_, *previous, p));
        Retrace(*model_);
      }
      previous = &p;
    }
  }
  void Junction(SheetPoint p) {
    EXPECT_TRUE(AddJunction(*model_, p));
    Retrace(*model_);
  }
  // Terminals that must share a net, and one that must not.
  void ExpectJoined(int part_a, int pin_a, int part_b, int pin_b) const {
    const std::int32_t a = model_->Parts[part_a].nets[pin_a];
    EXPECT_GE(a, 0) << "part " << part_a << " pin " << pin_a;
    EXPECT_EQ(a, model_->Parts[part_b].nets[pin_b])
        << "parts " << part_a << ", " << part_b << " pins " << pin_a << ", " << pin_b;
  }

  // The writer's image with ammeters whose Plus probes stand at `testers`
  // (their Minus probes, left where they were made, on no net: each traces
  // the current through the wire its Plus probe touches) and one
  // oscilloscope whose channels' Plus probes stand at `scope_probes` (the
  // Minus probes on no net: against ground), sweeping `sweep` seconds.
  std::vector<std::uint8_t> Image(const std::vector<SheetPoint>& testers,
                                  const std::vector<SheetPoint>& scope_probes, double sweep,
                                  const GeneratorLines* lines = nullptr) {
    CircuitModel& m = *model_;
    WindowPlacement placement;
    placement.normal = {0, 0, 1024, 768};
    CircuitSaveRecord record(&m, placement, lines);
    record.SetStepTime(kDefaultStepTime);
    FileSaveTables& t = record.Tables();
    for (std::size_t n = 0; n < testers.size(); ++n) {
      DgTesterState tester(static_cast<int>(n));
      tester.Mode = kTesterAmmeter;
      tester.Resistance = kAmmeterResistance;
      tester.FollowedZoom = 10;
      const ProbeSlot& minus = m.TesterProbesPrimary[2 * n + 1];
      const TesterRecord r =
          tester.SaveState(WinRecord{}, testers[n], {minus.x, minus.y}, kDefaultStepTime);
      r.ToBytes(t.tester_records[n]);
      t.tester_windows[n] = &window_keys_[n];
    }
    if (!scope_probes.empty()) {
      ScopeState s;
      ArrangeChannels(s, kScopeChannels, 0, 0);
      s.SweepTime = sweep;
      // 5 V a division, the first channel's 0 to 9 V in the upper half of
      // the screen, the second's in the lower.
      for (std::size_t c = 0; c < 2; ++c) {
        const double zero = c == 0 ? 2.0 : 6.0;  // divisions below the top
        s.RangeTop[c] = 5.0 * zero;
        s.RangeBottom[c] = 5.0 * (zero - 8.0);
      }
      std::array<ProbeSlot, kScopeProbesPerScope> probes{};
      std::copy_n(m.ScopeProbesPrimary.begin(), kScopeProbesPerScope, probes.begin());
      for (std::size_t c = 0; c < scope_probes.size(); ++c) {
        probes[2 * c].x = scope_probes[c].x;
        probes[2 * c].y = scope_probes[c].y;
      }
      ScopeWindowGeometry geometry;
      geometry.Attributes.x = 560;
      geometry.Attributes.y = 60;
      geometry.Attributes.w = 460;
      geometry.Attributes.h = 330;
      t.scope_records[0] = SaveToRecord(s, geometry, probes, 10).Bytes();
      t.scope_windows[0] = &window_keys_[kTesters];
      t.instrument_list[0] = &window_keys_[kTesters];
    }
    return SaveImage(record.Get());
  }

 private:
  TerminalList Pins(PartKind kind, int x, int y, int rotation) const {
    PartRecord part;
    part.kind = kind;
    part.x = x;
    part.y = y;
    part.attribute = static_cast<std::uint16_t>(rotation);
    TerminalList pins;
    host_.Geometry()->PartTerminals(part, pins, false);
    return pins;
  }

  SymbolModelHost host_;
  std::unique_ptr<CircuitModel> model_;
  std::array<int, kTesters + 1> window_keys_{};
};

// The supply on the left, its rail along the top and ground along the
// bottom; the two transistors' emitters on ground (`emitter_rail` false) or
// on a shared rail above it.
struct SupplyFrame {
  int supply, ground;
};
inline SupplyFrame DrawSupply(SwitchingCircuitWriter& w, int right) {
  SupplyFrame f;
  f.supply = w.Place(kKindDcSupply, 100, 200, "9", true);
  f.ground = w.Place(kKindGround, 100, 360, nullptr);
  w.Wire({w.Pin(f.supply, 0), {100, 60}, {right, 60}});
  w.Wire({w.Pin(f.supply, 1), {100, 360}});
  return f;
}

// The two-transistor astable: `leds` puts a red LED between each collector
// resistor and its collector and leaves out the last wire.
inline SwitchingCircuitLayout DrawAstable(SwitchingCircuitWriter& w, const char* capacitor,
                                          bool leds) {
  SwitchingCircuitLayout l;
  const SupplyFrame f = DrawSupply(w, 430);
  w.Wire({{100, 360}, {430, 360}});
  w.Junction({100, 360});
  l.q1 = w.Place(kKindNpn, 220, 260, nullptr);  // b (200,260) c (230,240) e (230,280)
  l.q2 = w.Place(kKindNpn, 420, 260, nullptr);  // b (400,260) c (430,240) e (430,280)
  int collector_r[2], base_r[2];
  for (int side = 0; side < 2; ++side) {
    const int x = 230 + 200 * side;
    const int q = side == 0 ? l.q1 : l.q2;
    collector_r[side] = w.Place(kKindResistor, x, 120, "1k", true);
    base_r[side] = w.Place(kKindResistor, x - 60, 120, "47k", true);
    w.Wire({w.Pin(collector_r[side], 0), {x, 60}});
    w.Wire({w.Pin(base_r[side], 0), {x - 60, 60}});
    if (leds) {
      const int led = w.Place(kKindLed, x, 200, nullptr, true);
      (side == 0 ? l.led1 : l.led2) = led;
      w.Wire({w.Pin(collector_r[side], 1), w.Pin(led, 0)});
      w.Wire({w.Pin(led, 1), w.Pin(q, 1)});
    } else {
      w.Wire({w.Pin(collector_r[side], 1), w.Pin(q, 1)});
    }
    w.Wire({w.Pin(base_r[side], 1), {x - 60, 260}, w.Pin(q, 0)});
    w.Wire({w.Pin(q, 2), {x, 360}});
    l.probes[static_cast<std::size_t>(side)] = leds ? SheetPoint{x, 160} : SheetPoint{x, 190};
  }
  for (const SheetPoint p :
       {SheetPoint{170, 60}, SheetPoint{230, 60}, SheetPoint{370, 60}, SheetPoint{230, 360}}) {
    w.Junction(p);
  }
  // Q1's collector to Q2's base, and Q2's collector round below to Q1's.
  const int c1 = w.Place(kKindCapacitor, 320, 240, capacitor);
  const int c2 = l.c2 = w.Place(kKindCapacitor, 320, 300, capacitor);
  w.Wire({w.Pin(l.q1, 1), w.Pin(c1, 0)});
  w.Wire({w.Pin(c1, 1), {370, 240}});
  w.Junction({370, 240});
  w.Wire({w.Pin(l.q2, 1), {460, 240}, {460, 300}, w.Pin(c2, 1)});
  w.Wire({w.Pin(c2, 0), {170, 300}});
  l.last_wire = {SheetPoint{170, 300}, SheetPoint{170, 260}};
  if (!leds) {
    w.Wire({l.last_wire[0], l.last_wire[1]});
    w.Junction(l.last_wire[1]);
  }
  // Where a wire branches off at a collector.
  for (const SheetPoint p : {w.Pin(l.q1, 1), w.Pin(l.q2, 1)}) w.Junction(p);

  w.ExpectJoined(f.supply, 0, collector_r[0], 0);
  w.ExpectJoined(f.supply, 0, base_r[1], 0);
  w.ExpectJoined(f.supply, 1, f.ground, 0);
  w.ExpectJoined(f.ground, 0, l.q1, 2);
  w.ExpectJoined(f.ground, 0, l.q2, 2);
  w.ExpectJoined(base_r[0], 1, l.q1, 0);
  w.ExpectJoined(base_r[1], 1, l.q2, 0);
  w.ExpectJoined(c1, 0, l.q1, 1);
  w.ExpectJoined(c1, 1, l.q2, 0);
  w.ExpectJoined(c2, 1, l.q2, 1);
  if (!leds) w.ExpectJoined(c2, 0, l.q1, 0);
  if (leds) {
    w.ExpectJoined(l.led1, 0, collector_r[0], 1);
    w.ExpectJoined(l.led1, 1, l.q1, 1);
    w.ExpectJoined(l.led2, 1, l.q2, 1);
  } else {
    w.ExpectJoined(collector_r[1], 1, l.q2, 1);
  }
  EXPECT_NE(w.Model().Parts[l.q1].nets[0], w.Model().Parts[l.q2].nets[0]);
  EXPECT_NE(w.Model().Parts[l.q1].nets[1], w.Model().Parts[l.q2].nets[1]);
  return l;
}

// The triangle the first base sees: 0 to 8 V in 10 ms and back.
inline constexpr const char* kSchmittTriangle = "tria 0 10m 10m 8 0 0 0";

inline SwitchingCircuitLayout DrawSchmittTrigger(SwitchingCircuitWriter& w, GeneratorLines& lines) {
  SwitchingCircuitLayout l;
  const SupplyFrame f = DrawSupply(w, 490);
  w.Wire({{100, 360}, {330, 360}});
  w.Junction({100, 360});
  const int generator = w.Place(kKindGenerator, 160, 300, kSchmittTriangle, true);
  EXPECT_TRUE(lines.SetLine(FindGeneratorTable("tria"), 0, kSchmittTriangle));
  l.q1 = w.Place(kKindNpn, 220, 260, nullptr);  // b (200,260) c (230,240) e (230,280)
  l.q2 = w.Place(kKindNpn, 480, 260, nullptr);  // b (460,260) c (490,240) e (490,280)
  const int rc1 = w.Place(kKindResistor, 230, 120, "2.2k", true);
  const int rc2 = w.Place(kKindResistor, 490, 120, "1k", true);
  const int r_series = w.Place(kKindResistor, 320, 200, "4.7k");
  const int r_ground = w.Place(kKindResistor, 400, 200, "10k");
  const int r_emitter = w.Place(kKindResistor, 330, 320, "1k", true);
  const int ground2 = w.Place(kKindGround, 420, 230, nullptr);

  w.Wire({w.Pin(generator, 1), {160, 360}});
  w.Wire({w.Pin(generator, 0), {160, 260}, w.Pin(l.q1, 0)});
  w.Wire({w.Pin(rc1, 0), {230, 60}});
  w.Wire({w.Pin(rc2, 0), {490, 60}});
  w.Wire({w.Pin(rc1, 1), w.Pin(l.q1, 1)});
  w.Wire({w.Pin(rc2, 1), w.Pin(l.q2, 1)});
  w.Wire({{230, 200}, w.Pin(r_series, 0)});
  w.Wire({w.Pin(r_series, 1), w.Pin(r_ground, 0)});
  w.Wire({w.Pin(r_ground, 0), {380, 260}, w.Pin(l.q2, 0)});
  w.Wire({w.Pin(r_ground, 1), w.Pin(ground2, 0)});
  w.Wire({w.Pin(l.q1, 2), {230, 300}, {490, 300}, w.Pin(l.q2, 2)});
  w.Wire({w.Pin(r_emitter, 1), {330, 360}});
  for (const SheetPoint p : {SheetPoint{230, 60}, SheetPoint{160, 360}, SheetPoint{230, 200},
                             SheetPoint{380, 200}, SheetPoint{330, 300}}) {
    w.Junction(p);
  }
  l.probes = {SheetPoint{490, 190}, SheetPoint{180, 260}};

  w.ExpectJoined(f.supply, 0, rc1, 0);
  w.ExpectJoined(f.supply, 0, rc2, 0);
  w.ExpectJoined(f.supply, 1, f.ground, 0);
  w.ExpectJoined(f.ground, 0, generator, 1);
  w.ExpectJoined(f.ground, 0, r_emitter, 1);
  w.ExpectJoined(f.ground, 0, ground2, 0);
  w.ExpectJoined(generator, 0, l.q1, 0);
  w.ExpectJoined(rc1, 1, l.q1, 1);
  w.ExpectJoined(rc1, 1, r_series, 0);
  w.ExpectJoined(r_series, 1, l.q2, 0);
  w.ExpectJoined(r_ground, 0, l.q2, 0);
  w.ExpectJoined(r_ground, 1, ground2, 0);
  w.ExpectJoined(rc2, 1, l.q2, 1);
  w.ExpectJoined(l.q1, 2, l.q2, 2);
  w.ExpectJoined(r_emitter, 0, l.q1, 2);
  EXPECT_NE(w.Model().Parts[l.q1].nets[2], 0);
  return l;
}

// The scope's sweep on each circuit: a few periods of the 10 uF astable,
// one of the Schmitt trigger's triangle.
inline constexpr double kAstableSweep = 1.0;
inline constexpr double kSchmittSweep = 0.02;

// Writes circuit `c` to `file`; its layout.
inline SwitchingCircuitLayout WriteSwitchingCircuit(SwitchingCircuit c,
                                                    const std::filesystem::path& file) {
  SwitchingCircuitWriter w;
  GeneratorLines lines;
  SwitchingCircuitLayout l;
  std::vector<std::uint8_t> image;
  switch (c) {
    case SwitchingCircuit::kLedBlinker:
      l = DrawAstable(w, "100u", true);
      // The running program has set the automatic interval for the LEDs.
      w.Model().AnalysisInterval = kAutoAnalysisInterval;
      image = w.Image({l.probes.begin(), l.probes.end()}, {}, 0.0);
      break;
    case SwitchingCircuit::kAstable:
      l = DrawAstable(w, "10u", false);
      image = w.Image({}, {l.probes.begin(), l.probes.end()}, kAstableSweep);
      break;
    case SwitchingCircuit::kSchmittTrigger:
      l = DrawSchmittTrigger(w, lines);
      image = w.Image({}, {l.probes.begin(), l.probes.end()}, kSchmittSweep, &lines);
      break;
  }
  EXPECT_GT(image.size(), 100u);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
  return l;
}

}  // namespace zb::test
