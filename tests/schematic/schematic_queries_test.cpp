// Look-ups of the schematic window: element names, op-amp supply values,
// shorting a part (the model's, which the schematic relies on), wires and
// tester probes at points, the element met at a point, positions and the
// value labels beside parts.
#include "schematic/schematic_queries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/netlist_nodes.h"
#include "schematic/point_lookup.h"

namespace zb {
namespace {

// Two-terminal parts with their terminals 20 units left and right of the
// position (leads from 10 units), turned upright by an odd rotation.
class LineGeometry : public PartGeometry {
 public:
  // The result is always two terminals, and the return value is always 0. lead_inner picks the
  // 10-unit lead ends instead of the 20-unit terminals.
  int PartTerminals(const PartRecord& p, TerminalList& out, bool lead_inner) const override {
    const int d = lead_inner ? 10 : 20;
    const bool upright = p.Rotation() & 1;
    out.count = 2;
    out.points[0] = upright ? SheetPoint{p.x, p.y - d} : SheetPoint{p.x - d, p.y};
    out.points[1] = upright ? SheetPoint{p.x, p.y + d} : SheetPoint{p.x + d, p.y};
    return 0;
  }
};

class GeometryHost : public ModelHost {
 public:
  const void* OwnerWindow() const override { return nullptr; }
  // The model asks its host for part geometry, so every terminal lookup in these tests uses
  // LineGeometry.
  const PartGeometry* Geometry() const override { return &geometry_; }

 private:
  LineGeometry geometry_;
};

void SetText(std::array<char, kRecordTextSize>& field, const char* text) {
  // The buffer is zero-filled, then at most size - 1 bytes are copied, so the text always ends in
  // a zero even when it is longer than the field.
  field.fill(0);
  std::strncpy(field.data(), text, field.size() - 1);
}

class SchematicQueriesTest : public ::testing::Test {
 protected:
  // host_ is declared before model_, so the host exists when the model binds to it and outlives
  // it.
  SchematicQueriesTest() : model_(std::make_unique<CircuitModel>(host_)) {}
  CircuitModel& m() { return *model_; }

  // Every net slot starts as kNetNoTerminal except the first two. The part is appended at
  // PartCount, and its index is returned.
  int AddPart(PartKind kind, int number, int x, int y, const char* value = "",
              std::int32_t net0 = -1, std::int32_t net1 = -1, int rotation = 0) {
    PartRecord p;
    p.kind = kind;
    p.SetDesignatorNumber(number);
    p.SetRotation(rotation);
    p.x = x;
    p.y = y;
    p.nets.fill(kNetNoTerminal);
    p.nets[0] = net0;
    p.nets[1] = net1;
    SetText(p.value_text, value);
    m().Parts[m().PartCount] = p;
    return m().PartCount++;
  }
  void AddWire(int x1, int y1, int x2, int y2, std::int32_t net) {
    m().Wires[m().WireCount++] = WireRecord{x1, y1, x2, y2, net, 0};
  }

  GeometryHost host_;
  std::unique_ptr<CircuitModel> model_;
};

TEST_F(SchematicQueriesTest, FindsPartsByElementName) {
  AddPart(kKindResistor, 3, 100, 100);
  const int r12 = AddPart(kKindResistor, 12, 200, 100, "4.7k");
  const int q2 = AddPart(kKindNpn, 2, 300, 100);
  const int sw5 = AddPart(kKindSwitch, 5, 400, 100);
  PartRecord copy;
  // The name is the kind's prefix plus the designator number. A match also copies the whole record
  // out.
  EXPECT_EQ(FindPartByName(m(), "rr12", &copy), r12);
  EXPECT_EQ(copy, m().Parts[r12]);
  EXPECT_EQ(ElementName(m().Parts[r12]), "rr12");
  const struct {
    const char* name;
    int index;
  } cases[] = {{"qn2", q2},  {"s11a5", sw5}, {"rr4", -1}, {"rr", -1},
               {"xyz1", -1}, {"", -1},       {"cc12", -1}};
  // Lookups are by the exact name: "rr4" has no resistor 4, "cc12" names a capacitor where number
  // 12 is a resistor, and a bare prefix or an empty name finds nothing.
  for (const auto& c : cases) EXPECT_EQ(FindPartByName(m(), c.name), c.index) << c.name;
}

TEST_F(SchematicQueriesTest, OpAmpSupplyFromTheLabelText) {
  struct Case {
    PartKind kind;
    const char* label;
    double expected;
  } cases[] = {
      {kKindOpAmp, "U1\t15", 15.0},
      {kKindOpAmpSupply, "U1\t12\tx", 12.0},
      {kKindOpAmp, "U1", 11.0},       // no second token
      {kKindOpAmp, "\nU1\t9", 11.0},  // a leading line break asks for the third
      {kKindOpAmp, "\nU1\t9\t5m", 0.005},
      {kKindResistor, "R1\t15", -7.0},  // other kinds leave the value
  };
  // The label is split at tabs, and the second token is read as the supply, with SI suffixes ("5m"
  // is 0.005). With no such token the value is 11.0. A leading line break moves the read to the
  // third token. Other kinds and unknown names leave the value alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    m().PartCount = 0;
    const int i = AddPart(c.kind, 1, 0, 0);
    SetText(m().Parts[i].label_text, c.label);
    double value = -7.0;
    GetPartValueByName(m(), ElementName(m().Parts[i]), value);
    EXPECT_DOUBLE_EQ(value, c.expected);
  }
  double value = 3.0;
  GetPartValueByName(m(), "bb9", value);
  EXPECT_EQ(value, 3.0);
}

TEST_F(SchematicQueriesTest, ShortingMovesEverythingOnTheOldNet) {
  const int r = AddPart(kKindResistor, 1, 100, 100, "0", 5, 0);
  const int other = AddPart(kKindCapacitor, 2, 200, 100, "1u", 5, 7);
  AddWire(0, 0, 50, 0, 5);
  AddWire(0, 10, 50, 10, 7);
  m().ScopeProbes[3].net = 5;
  m().TesterProbes[0].net = 5;
  m().AnalyzerProbes[1].net = 7;
  // The part becomes a variant-1 switch. Here its nets are 5 and 0, and every part terminal, wire
  // and probe on net 5 moves to 0, while net 7 is untouched.
  ShortPart(m(), r);
  EXPECT_EQ(m().Parts[r].kind, kKindSwitch);
  EXPECT_EQ(m().Parts[r].variant, 1);
  EXPECT_EQ(m().Parts[r].nets[0], 0);
  EXPECT_EQ(m().Parts[r].nets[1], 0);
  EXPECT_EQ(m().Parts[other].nets[0], 0);
  EXPECT_EQ(m().Parts[other].nets[1], 7);
  EXPECT_EQ(m().Wires[0].net, 0);
  EXPECT_EQ(m().Wires[1].net, 7);
  EXPECT_EQ(m().ScopeProbes[3].net, 0);
  EXPECT_EQ(m().TesterProbes[0].net, 0);
  EXPECT_EQ(m().AnalyzerProbes[1].net, 7);

  // Two nets: the second terminal's net joins the first's.
  const int l = AddPart(kKindCoil, 1, 300, 100, "0", 3, 7);
  // This time nets 3 and 7: the capacitor's second terminal, wire 1 and the analyzer probe move
  // from 7 to 3.
  ShortPart(m(), l);
  EXPECT_EQ(m().Parts[other].nets[1], 3);
  EXPECT_EQ(m().Wires[1].net, 3);
  EXPECT_EQ(m().AnalyzerProbes[1].net, 3);
  EXPECT_EQ(m().Parts[l].nets[0], 3);
  EXPECT_EQ(m().Parts[l].nets[1], 3);
}

TEST_F(SchematicQueriesTest, BitmapSizeLimit) {
  // Each side counts one less than its right minus left, so 2829 gives 2828. The limit lies
  // between 8,000,000 and 8,003,241: the 8,000,000 by 1 strip of the third case passes.
  EXPECT_TRUE(BitmapCopyAllowed({0, 0, 2829, 2829}));   // 2828^2 = 7,997,584
  EXPECT_FALSE(BitmapCopyAllowed({0, 0, 2830, 2830}));  // 8,003,241
  EXPECT_TRUE(BitmapCopyAllowed({100, 100, 8000101, 102}));
}

TEST_F(SchematicQueriesTest, WireThroughAPoint) {
  AddWire(100, 0, 100, 200, 4);  // vertical
  AddWire(0, 300, 200, 300, 6);  // horizontal
  struct Case {
    const char* name;
    int start;
    SheetPoint point;
    std::int32_t net;
    int state_in;
    int result;
    int state_out;
    SheetPoint far;
  } cases[] = {
      {"first end, fresh", 0, {100, 0}, -1, -1, 1, 1, {100, 200}},
      {"middle, fresh", 0, {100, 50}, -1, -1, 1, 16, {100, 0}},
      {"second end with state 1", 0, {100, 200}, -1, 1, 1, 17, {100, 200}},
      {"middle with state 1", 0, {100, 50}, -1, 1, 1, 1, {100, 200}},
      {"other state at the first end", 0, {0, 300}, -1, 0, 2, 0, {0, 300}},
      {"other state in the middle", 0, {50, 300}, -1, 4, 2, 20, {0, 300}},
      {"other net: index only", 0, {50, 300}, 9, -1, 2, -1, {-5, -5}},
      {"start skips earlier wires", 1, {100, 50}, -1, -1, -1, -1, {-5, -5}},
      {"no wire there", 0, {150, 50}, -1, -1, -1, -1, {-5, -5}},
  };
  // The result is the wire index plus one, or -1 when no wire at or after start passes through the
  // point. The state and far point change as the table lists. A net that differs from the wire's
  // still returns the index but leaves both untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int state = c.state_in;
    SheetPoint far{-5, -5};
    EXPECT_EQ(FindWireThroughPoint(m(), c.start, c.point, c.net, state, far), c.result);
    EXPECT_EQ(state, c.state_out);
    EXPECT_EQ(far, c.far);
  }
  EXPECT_FALSE(IsWireHorizontal(m(), 0));
  EXPECT_TRUE(IsWireHorizontal(m(), 1));
}

TEST_F(SchematicQueriesTest, WiresAndTesterProbesAtAPoint) {
  AddWire(100, 100, 300, 100, 4);
  AddWire(100, 100, 100, 250, 4);
  AddWire(100, 100, 100, 20, 8);
  m().TesterProbes[2] = ProbeSlot{200, 100, 4, {}};  // tester 1 plus, inside wire 0
  m().TesterProbes[3] = ProbeSlot{300, 100, 4, {}};  // at wire 0's end: not inside
  m().TesterProbes[6] = ProbeSlot{100, 150, 4, {}};  // tester 3, voltage mode
  // The first mask opens testers 1 and 3. The second marks only tester 1, an ammeter, so tester 3
  // is in voltage mode. Tester t uses probe slots 2t and 2t + 1.
  TesterFlags testers{0b1010, 0b0010};
  // On net 4 the hits are wire 0's ammeter probe point and far end, both flagged 1, then wire 1's
  // far end flagged 0. Wire 2, on net 8, and the voltmeter probe are left out.
  const auto hits = FindWiresAtPoint(m(), {100, 100}, 4, -1, testers);
  EXPECT_EQ(hits, (std::vector<WirePointHit>{{{200, 100}, 1}, {{300, 100}, 1}, {{100, 250}, 0}}));
  // Net -1 takes every net, and the wire index 0 leaves wire 0 out.
  EXPECT_EQ(FindWiresAtPoint(m(), {100, 100}, -1, 0, testers),
            (std::vector<WirePointHit>{{{100, 250}, 0}, {{100, 20}, 0}}));
  // All open testers on a segment, then only those on a net.
  EXPECT_EQ(FindTesterProbesOnSegment(m(), {100, 100}, {100, 250}, -1, false, testers),
            (std::vector<WirePointHit>{{{100, 150}, 0}}));
  EXPECT_TRUE(FindTesterProbesOnSegment(m(), {100, 100}, {100, 250}, 5, false, testers).empty());
  // With no tester open nothing on the segment counts.
  EXPECT_TRUE(FindTesterProbesOnSegment(m(), {100, 100}, {100, 250}, -1, false, {}).empty());
}

TEST_F(SchematicQueriesTest, NextElementAtAPoint) {
  const int r1 = AddPart(kKindResistor, 1, 120, 100, "1k", 3, 4);     // left end (100,100)
  const int r2 = AddPart(kKindResistor, 2, 100, 120, "1k", 3, 5, 1);  // top end (100,100)
  m().TesterProbes[5] = ProbeSlot{100, 100, 3, {}};
  ElementQuery q;
  q.point = {100, 100};
  // Only tester 2 is open, whose minus probe is slot 5, placed at the point on net 3.
  q.testers = {0b0100, 0b0100};
  int pin = 9, direction = 1;
  std::string name;
  // A probe is reported with -1, and its slot gives the name "tes5".
  EXPECT_EQ(NextElementAtPoint(m(), q, pin, direction, name), -1);
  EXPECT_EQ(name, "tes5");
  EXPECT_EQ(pin, 0);
  // The next call goes on after slot 5: no probe, so the parts.
  EXPECT_EQ(NextElementAtPoint(m(), q, pin, direction, name), r1 + 1);
  EXPECT_EQ(name, "rr1");
  EXPECT_EQ(pin, 0);
  // Vertical direction finds the upright resistor; the flag writes it back.
  name.clear();
  direction = 0;
  q.start = 0;
  q.write_direction = true;
  // Direction 0 is vertical. The upright r2's top terminal is at the point, so the result is r2 +
  // 1 = 2.
  EXPECT_EQ(NextElementAtPoint(m(), q, pin, direction, name), r2 + 1);
  EXPECT_EQ(direction, 0);
  // A net picks the terminal on it; skipping a part passes it by.
  q.net = 3;
  q.skip_part = r1;
  direction = 1;
  EXPECT_EQ(NextElementAtPoint(m(), q, pin, direction, name), r2 + 1);
  EXPECT_EQ(direction, 0);
  q.net = 9;
  // No terminal at the point is on net 9. The result is 0, the name is emptied and the pin becomes
  // -1.
  EXPECT_EQ(NextElementAtPoint(m(), q, pin, direction, name), 0);
  EXPECT_EQ(name, "");
  EXPECT_EQ(pin, -1);
}

TEST_F(SchematicQueriesTest, PartsAtPositionsAndPins) {
  AddPart(kKindNpn, 4, 500, 500);
  AddPart(kKindNJfet, 1, 600, 500);
  const int r = AddPart(kKindResistor, 7, 700, 500);
  struct Case {
    SheetPoint at;
    bool found;
    const char* name;
    int pins;
  } cases[] = {{{500, 500}, true, "qn4", 3},
               {{600, 500}, true, "fjn31", 2},
               {{700, 500}, true, "rr7", 1},
               {{701, 500}, false, "", -1}};
  for (const Case& c : cases) {
    std::string name = "x";
    int pins = 0;
    // Only the exact position matches, and a miss still overwrites both outputs: the name becomes
    // empty and the count becomes -1.
    EXPECT_EQ(GetPartNameAt(m(), c.at, name, pins), c.found);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(pins, c.pins);
  }
  SheetPoint p;
  // Pin 1 of the resistor at (700, 500) is 20 units right of it, from LineGeometry.
  ASSERT_TRUE(GetPinPosition(m(), r, 1, p));
  EXPECT_EQ(p, (SheetPoint{720, 500}));
  // Index 3 is past the three parts added.
  EXPECT_FALSE(GetPinPosition(m(), 3, 0, p));
  EXPECT_EQ(GetKindName(kKindDcSupply, 0), "V");
  EXPECT_EQ(GetKindName(kKindDcSupply, 1), "J");
}

TEST_F(SchematicQueriesTest, ValueLabels) {
  struct Case {
    PartKind kind;
    std::int32_t variant;
    const char* value;
    const char* label;
  } cases[] = {
      {kKindResistor, 0, "4.7k", "4.7k"},
      {kKindResistor, 0, "1234567", "1.23457M"},  // "%g" keeps six digits
      {kKindCapacitor, 0, "0.01u", "0.01u"},
      {kKindDcSupply, 0, "5", "5V"},
      {kKindDcSupply, 1, "10m", "10mA"},
      {kKindGround, 0, "0", ""},
      {kKindAnd, 0, "0", ""},
      {kKindSwitch, 0, "0 1", ""},
      {kKindLed, 0, "R", "R"},
      {kKindMultiplier, 0, "2", "2.0"},
      {kKindMultiplier, 0, "1e3", "1k"},
      {kKindDelay, 1, "32k 1", "32k"},
      {kKindDelay, 1, "", "---"},
      {kKindDelay, 0, "32k 3", "-3"},
      {kKindDelay, 0, "32k", "-1"},
      {kKindGenerator, 0, "sin 0 0 1k 2 0 0", "sin"},  // fewer than eight tokens
      {kKindGenerator, 0, "sin 0 1m 1k 2 0 0 0", "2V"},
      {kKindGenerator, 1, "sin 0 1m 1k 2 0 0 0", "2A"},
      {kKindGenerator, 0, "sin 0 1m 1k 2 0 0 1", "1kHz"},
      {kKindGenerator, 0, "pulse 0 1m 2m 2 0 0 1", "1ms/2ms"},
      {kKindGenerator, 0, "ext 0 1m 2m 2 0 0 1", "ext"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.value);
    PartRecord p;
    p.kind = c.kind;
    p.variant = c.variant;
    SetText(p.value_text, c.value);
    // Supplies add V or A by variant. Ground, logic parts and switches show nothing. A
    // sample-and-hold delay (variant 1) shows its first token, or "---" when empty; a plain delay
    // shows minus its second token, -1 by default. A generator with fewer than eight tokens shows
    // only its keyword. Its eighth token picks the amplitude (0) or its timing (1), and "ext"
    // always shows the keyword.
    EXPECT_EQ(FormatPartValue(m(), p), c.label);
  }
}

TEST_F(SchematicQueriesTest, TransformerRatioLabels) {
  struct Case {
    PartKind kind;
    double p, q, r, s;
    const char* label;
  } cases[] = {
      {kKindTransformer, 1, 2, 0, 0, "2:1"},            // x = 1, y = 0.5
      {kKindTransformer, 1, 0.25, 0, 0, "1:4"},         // x = 1, y = 4
      {kKindTransformerPrimaryTap, 1, 1, 1, 0, "2:1"},  // x = 2, y = 1
      {kKindTransformerBothTaps, 1, 1, 1, 1, "1:1"},    // x = 2, y = 2
      {kKindTransformer, 1, 0, 0, 0, "-"},              // zero ratio
      {kKindTransformerPrimaryTap, 1, 1, 0, 0, "-"},
      {kKindTransformerBothTaps, 1, 1, 1, 0, "-"},
      {kKindTransformer, 0, 1, 0, 0, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PartRecord part;
    part.kind = c.kind;
    part.SetDesignatorNumber(3);
    // Designator 3 uses transformer record 2. The four values set x and y as the table's comments
    // give, and the label shows their ratio with the smaller side as 1.
    auto& v = m().TransformerParams[2].values;
    v[0] = c.p;
    v[1] = c.q;
    v[2] = c.r;
    v[3] = c.s;
    EXPECT_EQ(FormatPartValue(m(), part), c.label);
  }
}

TEST_F(SchematicQueriesTest, FreeingFilterSets) {
  for (int i = 0; i < 6; ++i) m().FilterCoefs[i] = FilterCoefRecord::NewFilter(8);
  m().FilterCoefs[2].tap_count = 0;  // not in use
  // With the first argument false only the named set, 1, is freed.
  FreeFilterCoefs(m(), false, 1);
  EXPECT_TRUE(m().FilterCoefs[1].real.empty());
  EXPECT_FALSE(m().FilterCoefs[0].real.empty());
  // With true, every in-use set among the first five is freed. Set 2, whose tap count is 0, and
  // set 5 keep their arrays.
  FreeFilterCoefs(m(), true, -1);
  EXPECT_TRUE(m().FilterCoefs[0].real.empty());
  EXPECT_TRUE(m().FilterCoefs[4].real.empty());
  EXPECT_FALSE(m().FilterCoefs[2].real.empty());  // its in-use word is clear
  EXPECT_FALSE(m().FilterCoefs[5].real.empty());  // a pending paste's set
  FreeFilterCoefs(m(), false, 7);                 // outside the five: nothing
  EXPECT_FALSE(m().FilterCoefs[5].real.empty());
}

// The sampling time comes from the first sample-and-hold (a delay with bit 0
// of its variant set); plain delays are passed over.
TEST_F(SchematicQueriesTest, SampleHoldTime) {
  // With no parts, and with only plain delays, the time is 0.
  EXPECT_EQ(GetType63Value(m()), 0.0);
  AddPart(kKindDelay, 1, 100, 100, "1m");
  m().Parts[0].variant = 2;
  EXPECT_EQ(GetType63Value(m()), 0.0);
  AddPart(kKindResistor, 1, 200, 100, "5k");
  AddPart(kKindDelay, 2, 300, 100, "20u 3");
  // Part 2 (variant 3) is the first with bit 0 set. Its first token, "20u", gives 20e-6, and part
  // 3's "7m" is never read.
  m().Parts[2].variant = 3;
  AddPart(kKindDelay, 3, 400, 100, "7m");
  m().Parts[3].variant = 1;
  EXPECT_DOUBLE_EQ(GetType63Value(m()), 20e-6);
}

}  // namespace
}  // namespace zb
