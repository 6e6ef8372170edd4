/*
 * Tests the parse that EngineCore::Build runs on a netlist. Element lines become records with
 * nodes, a parameter and a value, plus per-family blocks indexed by element position. Directives
 * attach waveforms to the element they name. The outcome reports counts, the highest node, extra
 * unknowns and the matrix order. The fixture holds a test host, a dispatch with every element
 * routine registered, and an engine made on first use, and it keeps the lines alive because the
 * engine is handed string_views of them. Further tests cover policy-dependent directives,
 * generator phase across rebuilds, delay rings, filters, size limits and a randomised bounds
 * check.
 */
#include "simulation/netlist_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "simulation/device_models.h"
#include "simulation/element_dispatch.h"
#include "simulation/engine_core.h"
#include "test_engine_host.h"

namespace zb {
namespace {

constexpr double kPi = 3.14159265358979323846;

class NetlistParserTest : public ::testing::Test {
 protected:
  NetlistParserTest() { RegisterAllElementRoutines(dispatch_); }

  // The engine is made once per test with the first policy asked for; later calls return it and
  // ignore their argument.
  EngineCore& Engine(const EnginePolicy& policy = EnginePolicy::Continuous()) {
    if (!engine_) engine_ = std::make_unique<EngineCore>(policy, dispatch_, host_);
    return *engine_;
  }
  // Each call rebuilds the same engine, so what carries over from an earlier call depends on mode.
  // parts gives one part number per line, with -1 for none; an empty list gives no parts.
  const ParseOutcome& Build(const std::vector<std::string>& lines,
                            BuildMode mode = BuildMode::kFreshStart,
                            std::vector<int32_t> parts = {}) {
    // The strings are copied into members first so that the views built next point at storage that
    // outlives this call.
    lines_ = lines;
    views_.assign(lines_.begin(), lines_.end());
    parts_ = std::move(parts);
    NetlistInput in{views_, parts_};
    return Engine().Build(in, mode);
  }
  // The index counts element lines only; comments and directives do not take an index.
  const ElementRecord& Rec(int k) { return Engine().Table().Records[k]; }

  test::TestEngineHost host_;
  ElementDispatch dispatch_;
  std::unique_ptr<EngineCore> engine_;
  std::vector<std::string> lines_;
  std::vector<std::string_view> views_;
  std::vector<int32_t> parts_;
};

TEST_F(NetlistParserTest, ElementLineFieldsAndLetterSetUp) {
  OpAmpParamRecord opamp;
  opamp[OpAmpParam::BW] = 1e6;  // second and third poles 0
  host_.params.Set(1, opamp);
  host_.supply_voltage = 15.0;
  // The first line's trailing newline is tolerated. The last two tokens of each line are the
  // parameter and the value, and the tokens before them are nodes.
  const auto& out = Build({"rr1 1 2 0 0\n", "rr2 2 3 0 1.000000000000000e+03",
                           "bb1 1 2 4 -5 -5 0 0", "ll1 3 0 0 0", "cc1 3 -3 0 1e-6", "dd5 2 0 0 1"});
  ASSERT_EQ(out.Count, 6);
  // A zero resistance is stored as 1e24 and 1000 ohms as 0.001, so Value holds the reciprocal,
  // with zero capped.
  EXPECT_EQ(Rec(0).Value, 1e24);
  EXPECT_DOUBLE_EQ(Rec(1).Value, 0.001);
  const ElementRecord& op = Rec(2);
  EXPECT_EQ(op.Nodes[3], -5);
  EXPECT_EQ(op.Nodes[4], -5);
  EXPECT_EQ(op.Nodes[5], kNetNoTerminal);
  EXPECT_EQ(op.Value, 10000.0);
  const OpAmpBlock& ob = Engine().Table().OpAmp[2];
  EXPECT_EQ(ob.SupplyVoltage, 15.0);
  // With a bandwidth of 1e6 the first pole resistance is 1/(2π·1e6·1e-9), about 159.15; the zero
  // second and third poles leave PoleR2 zero.
  EXPECT_NEAR(ob.PoleR1, 1.0 / (2 * kPi * 1e6 * 1e-9), 1e-9);
  EXPECT_EQ(ob.PoleR2, 0.0);
  // A zero inductance is stored as 1e-24 instead of 0.
  EXPECT_EQ(Rec(3).Value, 1e-24);
  EXPECT_EQ(Rec(4).Nodes[1], 0);  // an open terminal (-3) becomes ground
  EXPECT_EQ(Engine().Table().Diode[5].ThermalVoltage, 0.026);
  EXPECT_EQ(Rec(5).DesignatorNumber(), 5);
  EXPECT_EQ(out.HighestNode, 4);
  EXPECT_EQ(out.ExtraUnknowns, 2);  // op-amp output and inductor current
  // The order is HighestNode 4 plus ExtraUnknowns 2, which gives 6.
  EXPECT_EQ(out.Order, 6);
}

TEST_F(NetlistParserTest, ModelRecordsComeByDesignatorNumber) {
  DiodeParamRecord d2;
  d2[DiodeParam::IS] = 2e-14;
  host_.params.Set(2, d2);
  JfetParamRecord jfet;
  jfet.word = -1;
  host_.params.Set(3, jfet);
  // The digits at the end of a name pick the record, so dd2 takes the record at designator 2 and
  // fjn33 the one at designator 3, whose word -1 becomes its Polarity.
  Build({"dd2 1 0 0 1", "fjn33 1 2 0 0 1", "dd999 1 0 0 1"});
  EXPECT_EQ(Engine().Table().Diode[0].Model[DiodeParam::IS], 2e-14);
  EXPECT_EQ(Engine().Table().Fet[1].Model.Polarity, -1);
  // A designator outside the 700-entry tables links nothing.
  EXPECT_EQ(Engine().Table().Diode[2].Model[DiodeParam::IS], 0.0);
}

TEST_F(NetlistParserTest, SourceDirectivesSetWaveAndArmedRule) {
  const auto& out = Build({"ee1 1 0 0 1", ".sin ee1 0 1000 0 0 0", "rr1 1 0 0 1000", "ee2 2 0 0 1",
                           ".pulse ee2 0 0.001 0.002 0.5", "ev3 3 0 1 5"});
  // The two directives take no index, so ee2 is element 2 and Source[1] belongs to rr1.
  ASSERT_EQ(out.Count, 4);
  const SourceBlock& sine = Engine().Table().Source[0];
  EXPECT_EQ(sine.WaveCode, kWaveSine);
  EXPECT_EQ(sine.SourceOwner, 0);
  // The GeneratorSlot of ee1 follows from its name.
  EXPECT_EQ(sine.GeneratorSlot, 1);
  EXPECT_EQ(sine.Armed, 0);  // 1/1000 + 0 < 0 is false
  const SourceBlock& pulse = Engine().Table().Source[2];
  EXPECT_EQ(pulse.WaveCode, kWavePulse);
  EXPECT_EQ(pulse.SourceOwner, 2);
  EXPECT_EQ(pulse.Armed, 1);  // 0 + 0.001 < 0.002
  EXPECT_EQ(pulse.P3, 0.5);
  EXPECT_EQ(Engine().Table().Source[3].SourceOwner, kNoWaveOwner);
  // ee1, ee2 take a branch each; the current-output supply (Param 1) none.
  EXPECT_EQ(out.ExtraUnknowns, 2);
}

TEST_F(NetlistParserTest, ShortOrOrphanDirectives) {
  // A directive before any element belongs to nothing; missing numbers read 0.
  const auto& out = Build({".sin ee1 0 1000 0 0", "ee1 1 0 0 1", ".pulse ee1 0.001"});
  ASSERT_EQ(out.Count, 1);
  const SourceBlock& s = Engine().Table().Source[0];
  // Only the later directive found an element to attach to, so the wave is a pulse and only its
  // one given number is set.
  EXPECT_EQ(s.WaveCode, kWavePulse);
  EXPECT_EQ(s.P0, 0.001);
  EXPECT_EQ(s.P1, 0.0);
  EXPECT_EQ(s.P2, 0.0);
}

TEST_F(NetlistParserTest, NegativeSineStartIsNormalised) {
  Build({"ee1 1 0 0 1", ".sin ee1 -0.0025 1000 0 0"});
  // -1/P1 - (floor(-P0 P1)/P1 + P0) = -0.001 - (0.002 - 0.0025) = -0.0005
  EXPECT_NEAR(Engine().Table().Source[0].P0, -0.0005, 1e-15);
}

TEST_F(NetlistParserTest, NonElementLinesTakeNoIndex) {
  const auto& out =
      Build({"rr1 1 0 0 1", "* comment 1 2 3", "/ another", ".vout 1 0", ".fout 1 5", ".frq 10 20",
             ".gain 3", "rr2 1", "rr3 1 0", ".unknown 400 0 0 0", "rr4 2 0 1"},
            BuildMode::kFreshStart, {7, -1, -1, -1, -1, -1, -1, 8, 9, -1, 10});
  // Only two lines count as elements. rr2 and rr3 lack the three tokens after the name, and
  // comments, directives and the unknown dot line are skipped.
  ASSERT_EQ(out.Count, 2);
  EXPECT_TRUE(Rec(1).NameEquals("rr4"));
  EXPECT_EQ(Engine().Table().ElementPart[1], 10);
  // The numbers in the directives, such as the 400, do not raise the highest node.
  EXPECT_EQ(out.HighestNode, 2);
}

TEST_F(NetlistParserTest, NodeTokensBeyondTenSlotsAreDropped) {
  // A nine-input gate: ten terminals, and the tenth repeated after -2.
  const auto& out = Build({"ma1 1 2 3 4 5 6 7 8 9 10 -2 10 0 4"});
  ASSERT_EQ(out.Count, 1);
  for (int i = 0; i < kPartTerminalSlots; ++i) EXPECT_EQ(Rec(0).Nodes[i], i + 1);
  EXPECT_EQ(Rec(0).Param, 0);
  EXPECT_EQ(Rec(0).Value, 4.0);
  EXPECT_EQ(out.HighestNode, 10);
}

TEST_F(NetlistParserTest, TooManyElementsOrUnknownsRefuseTheCircuit) {
  // With one line more than the netlist holds, the circuit is refused and the table keeps the
  // first kNetlistLines records.
  std::vector<std::string> lines(kNetlistLines + 1, "rr1 1 0 0 1");
  EXPECT_TRUE(Build(lines).TooLarge);
  EXPECT_EQ(Engine().Table().Count, kNetlistLines);

  // The line that takes the unknowns to 300 refuses the circuit; what was
  // read before it stays as it was.
  struct Case {
    std::vector<std::string> lines;
    int order;
    int count;
    bool too_large;
  };
  // Node 299 alone fits and node 300 is refused. In the third case the inductor's node 299 plus
  // its branch reaches 300, so only rr1 remains and rr2 is never read. The node token 1e300 does
  // not raise the highest node, so that element is kept with order 0.
  const Case cases[] = {{{"rr1 299 0 0 1"}, 299, 1, false},
                        {{"rr1 300 0 0 1"}, 0, 0, true},
                        {{"rr1 2 0 0 1", "ll1 299 0 0 1", "rr2 3 0 0 1"}, 2, 1, true},
                        {{"rr1 2 0 0 1", "rr2 2147483647 0 0 1"}, 2, 1, true},
                        // Its branch would take the sum past the 32-bit range.
                        {{"ll1 2147483647 0 0 1"}, 0, 0, true},
                        {{"rr1 1e300 0 0 1"}, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const auto& out = Build(c.lines);
    EXPECT_EQ(out.Order, c.order);
    EXPECT_EQ(out.Count, c.count);
    EXPECT_EQ(out.TooLarge, c.too_large);
    // Whatever the case, the engine's node count never passes kMaxUnknowns.
    EXPECT_LE(Engine().NodeCount(), kMaxUnknowns);
  }
}

TEST_F(NetlistParserTest, EveryNodeSlotIsAValidIndexAfterTheParse) {
  // Malformed lines as a damaged netlist could carry them.
  const auto& out = Build({"rr1 -2 3 0 1", "cc1 -5 -7 0 1", "bb1 1 2 3 -5 -5 0 1", "dd1 -5 2 0 1",
                           "ma1 1 2 -2 40000 -9 0 0", "mb1 1 2 3 3 3 3 3 3 3 1 0 1"});
  ASSERT_EQ(out.Count, 6);
  EXPECT_EQ(out.HighestNode, 3);
  struct Case {
    int k;
    std::array<int32_t, 4> first;
  };
  // Slots past the node tokens read -2. The op-amp keeps -5 in its fourth slot, while the -2, -5
  // and -7 in rr1, cc1 and dd1 are read as ground 0.
  const Case cases[] = {{0, {0, 3, -2, -2}},
                        {1, {0, 0, -2, -2}},
                        {2, {1, 2, 3, -5}},
                        {3, {0, 2, -2, -2}},
                        {4, {1, 2, -2, -2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Rec(c.k).Nodes[s], c.first[s]);
  }
  EXPECT_EQ(Rec(4).Nodes[4], 0);   // -9 after the -2
  EXPECT_EQ(Rec(5).Nodes[9], -2);  // no sampling master: slot 9 is no index
  // After any parse every slot is -2, -5 or a node from 0 to HighestNode.
  for (int k = 0; k < out.Count; ++k) {
    for (int32_t node : Rec(k).Nodes) {
      EXPECT_TRUE(node == -2 || node == -5 || (node >= 0 && node <= out.HighestNode));
    }
  }
}

TEST_F(NetlistParserTest, TransformerUnknownsByKind) {
  const struct {
    const char* line;
    int extra;
  } cases[] = {{"t11 1 2 3 4 0 1", 2}, {"t21 1 2 3 4 5 0 1", 3}, {"t31 1 2 3 4 5 6 0 1", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Build({c.line}).ExtraUnknowns, c.extra);
  }
}

TEST_F(NetlistParserTest, SampleHoldBecomesMasterAndEveryArrayMovesWithIt) {
  host_.AddPart("mb1", "1 x 8 1 1");  // differentiator, 8-bit quantisation
  host_.AddPart("ml1", "32k", 1);     // sample-and-hold, variant bit 0, no quantisation
  const auto& out = Build({"mb1 3 -2 9 0 1", "ml1 4 5 1 32000"}, BuildMode::kFreshStart, {10, 11});
  ASSERT_EQ(out.Count, 2);
  // The sample-and-hold is moved to index 0 as the sampling master. Its record, its part number
  // and its state slots all move with it, so mb1 becomes element 1.
  EXPECT_EQ(out.SamplingMaster, 0);
  EXPECT_TRUE(Rec(0).NameEquals("ml1"));
  EXPECT_TRUE(Rec(1).NameEquals("mb1"));
  EXPECT_EQ(Rec(1).Nodes[2], kNetNoTerminal);
  // The token 9 after -2 in mb1 becomes the master's element index, 0, in the last slot, and slot
  // 2 is left without a terminal.
  EXPECT_EQ(Rec(1).Nodes[9], 0);
  const ElementTable& t = Engine().Table();
  EXPECT_EQ(t.ElementPart[0], 11);
  EXPECT_EQ(t.ElementPart[1], 10);
  // The differentiator's quantisation travelled with it: step 2/256, codes 127/-128.
  EXPECT_DOUBLE_EQ(t.State[1].Slot[ElementTable::kQuantStepSlot], 2.0 / 256);
  EXPECT_EQ(t.State[1].Slot[ElementTable::kCodeMaxSlot], 127.0);
  EXPECT_EQ(t.State[1].Slot[ElementTable::kCodeMinSlot], -128.0);
  EXPECT_EQ(t.State[0].Slot[ElementTable::kQuantStepSlot], 0.0);
  EXPECT_EQ(t.State[0].Slot[ElementTable::kCodeMaxSlot], 1.0);
  // The last token 32000 becomes a sampling period of 1/32000, which is also the outcome's step.
  EXPECT_DOUBLE_EQ(Rec(0).Value, 1.0 / 32000);
  EXPECT_DOUBLE_EQ(out.SampleStep, 1.0 / 32000);
  EXPECT_EQ(out.HighestNode, 5);  // the 9 after -2 is a table index, not a node
  // The order 7 is the highest node 5 plus two unknowns beyond the nodes.
  EXPECT_EQ(out.Order, 7);
}

TEST_F(NetlistParserTest, MissingPartsKeepMathBlocksAndDropDelays) {
  // Neither line has a part. The math block mm1 is kept with no quantisation, while the sample
  // line ml2 is dropped, so rr1 becomes element 1 and nodes 4 and 5 never count.
  const auto& out = Build({"mm1 1 2 3 0 1", "ml2 4 5 0 1000", "rr1 1 0 0 1"});
  ASSERT_EQ(out.Count, 2);
  EXPECT_TRUE(Rec(0).NameEquals("mm1"));
  EXPECT_EQ(Engine().Table().State[0].Slot[ElementTable::kQuantStepSlot], 0.0);
  EXPECT_TRUE(Rec(1).NameEquals("rr1"));
  EXPECT_EQ(out.HighestNode, 3);
}

TEST_F(NetlistParserTest, DelayRingIsRefilledNewestFirstWhenItsLengthChanges) {
  const int part = host_.AddPart("ml1", "1k 4");
  Build({"ml1 1 2 0 1000"});
  // The second token of the part's value text is the ring length. The write position is kept in
  // kCodeMinSlot and the length in kCodeMaxSlot.
  SampledHistory& h = Engine().History();
  ASSERT_EQ(h.Rings[0].size(), 4u);
  h.Rings[0] = {10, 11, 12, 13};  // newest at the write position 1, oldest at 2
  Engine().Table().State[0].Slot[ElementTable::kCodeMinSlot] = 1;

  struct Case {
    const char* text;
    std::vector<double> ring;
    double position;
  };
  // The new ring is written backwards from position 0, newest first, and the oldest value repeats
  // once the old ones run out. From {10,11,12,13} at 1, the values 11, 10, 13 and 12 go to slots
  // 0, 5, 4 and 3, and 12 fills slots 2 and 1.
  const Case cases[] = {{"1k 4", {10, 11, 12, 13}, 1},  // same length: taken over
                        {"1k 6", {11, 12, 12, 12, 13, 10}, 0},
                        {"1k 2", {11, 10}, 0}};
  // Each rebuild starts from the ring the previous case left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host_.parts[part].value_text = c.text;
    Build({"ml1 1 2 0 1000"}, BuildMode::kCarriedOver);
    EXPECT_EQ(h.Rings[0], c.ring);
    EXPECT_EQ(Engine().Table().State[0].Slot[ElementTable::kCodeMinSlot], c.position);
    EXPECT_EQ(Engine().Table().State[0].Slot[ElementTable::kCodeMaxSlot],
              static_cast<double>(c.ring.size()));
  }
  // A fresh start gives a zeroed ring.
  Build({"ml1 1 2 0 1000"});
  // The ring keeps the last length, 2, but its contents are zeroed.
  EXPECT_EQ(h.Rings[0], (std::vector<double>{0, 0}));
}

TEST_F(NetlistParserTest, AbsurdDelayLengthsAreBounded) {
  host_.AddPart("ml1", "1k 1e15");
  host_.AddPart("ml300", "1k 4");
  Build({"ml1 1 2 0 1000", "ml300 1 2 0 0"});
  // A length of 1e15 is capped at 1<<20, which is 1048576 entries.
  EXPECT_EQ(Engine().History().Rings[0].size(), 1u << 20);
  // Designator 300 has no ring slot; its zero frequency samples every step.
  EXPECT_EQ(Engine().Table().Count, 2);
  EXPECT_EQ(Rec(1).Value, 0.0);
}

TEST_F(NetlistParserTest, DigitalFilterTakesItsRecord) {
  FilterRecordInfo info;
  info.ArrayLength = 8;
  info.A0 = 3.0;
  info.B0 = 4.0;
  info.SampleRate = 48000.0;
  // The host's filter record for designator 2 is what mf2 reads. mf9 finds no record.
  host_.filters[2] = info;
  Build({"mf2 1 2 0 0", "mf9 1 3 0 0"});
  EXPECT_EQ(Rec(0).Value, 5.0);
  // The state for designator 2 sits at index 1.
  const FilterState& f = Engine().History().Filters[1];
  EXPECT_EQ(f.Taps, 8);
  EXPECT_EQ(f.DelayLine.size(), 8u);
  EXPECT_EQ(f.Coefficients, std::vector<double>(8, 0.5));  // designed through the host
  EXPECT_EQ(f.SampleRate, 48000.0);
  EXPECT_EQ(Rec(1).Value, 0.0);  // no filter 9

  // A rate that is no finite positive number is taken as none.
  for (double rate : {std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::quiet_NaN(), -48000.0}) {
    SCOPED_TRACE(rate);
    host_.filters[2].SampleRate = rate;
    Build({"mf2 1 2 0 0"});
    EXPECT_EQ(Engine().History().Filters[1].SampleRate, 0.0);
  }
}

TEST_F(NetlistParserTest, SchmittNotStartsAboveThreshold) {
  LogicParamRecord logic;
  logic[LogicParam::VMAX] = 5.0;
  logic[LogicParam::VTH] = 2.5;
  host_.params.Set(1, logic);
  Build({"mn1 1 2 1 0", "ma1 1 2 3 0 0"});
  // The Schmitt NOT starts at 3.0, above the record's 2.5. The plain gate keeps 2.5.
  EXPECT_DOUBLE_EQ(Engine().Table().Logic[0].Threshold, 3.0);
  EXPECT_EQ(Engine().Table().Logic[1].Threshold, 2.5);  // a plain gate: the record's threshold
}

TEST(NetlistParserPolicyTest, KeywordCaseAndOscilloscopeDirectives) {
  test::TestEngineHost host;
  ElementDispatch dispatch;
  RegisterAllElementRoutines(dispatch);
  const std::vector<std::string_view> upper = {"ee1 1 0 0 1", ".SIN ee1 0 1000 0 0"};
  EngineCore continuous(EnginePolicy::Continuous(), dispatch, host);
  continuous.Build({upper, {}}, BuildMode::kFreshStart);
  EXPECT_EQ(continuous.Table().Source[0].WaveCode, kWaveSine);
  EngineCore transient(EnginePolicy::Transient(), dispatch, host);
  transient.Build({upper, {}}, BuildMode::kFreshStart);
  // Under the transient policy the upper-case .SIN is not taken as a directive, so the source has
  // no wave. The order 2 is node 1 plus the source's branch.
  EXPECT_EQ(transient.Table().Source[0].WaveCode, kWaveNone);
  EXPECT_EQ(transient.Order(), 2);

  EngineCore scope(EnginePolicy::Oscilloscope(), dispatch, host);
  const std::vector<std::string_view> lines = {"ee1 1 0 0 1", ".sin ee1 0 1000 0.002 0 450",
                                               "ee2 2 0 0 1", ".pulse ee2 0 0 0.001 0 -1",
                                               ".vout 2 9"};
  // The oscilloscope policy rewrites some wave numbers: the pulse's zero P1 becomes 1e-14 and its
  // -1 becomes 0. The .vout line gives a probe on net 2, slot 9.
  const auto& out = scope.Build({lines, {}}, BuildMode::kFreshStart);
  const SourceBlock& sine = scope.Table().Source[0];
  EXPECT_EQ(sine.Armed, 1);
  EXPECT_NEAR(sine.P4, 0.00025, 1e-18);
  const SourceBlock& pulse = scope.Table().Source[1];
  EXPECT_EQ(pulse.P1, 1e-14);
  EXPECT_EQ(pulse.P4, 0.0);
  ASSERT_EQ(out.Probes.size(), 1u);
  EXPECT_EQ(out.Probes[0].Net, 2);
  EXPECT_EQ(out.Probes[0].Slot, 9);
}

TEST(NetlistParserPolicyTest, SoundInputIsTheLowestLoadedGeneratorAndOnlyRealOnesAreAsked) {
  // Records every generator number the parse asks about.
  struct AskingHost : test::TestEngineHost {
    int32_t SignalDataLength(int generator) override {
      asked.push_back(generator);
      return 100;
    }
    std::vector<int> asked;
  } host;
  ElementDispatch dispatch;
  RegisterAllElementRoutines(dispatch);
  EngineCore scope(EnginePolicy::Oscilloscope(), dispatch, host);
  const std::vector<std::string_view> lines = {
      "ee5 1 0 0 1", ".ext ee5 0 0 0 0",  "ee3 2 0 0 1", ".ext ee3 0 0 0 0",
      "ee9 3 0 0 1", ".ext ee9 0 0 0 0",  "ee0 4 0 0 1", ".ext ee0 0 0 0 0",
      "ee7 5 0 0 1", ".ext ee12 0 0 0 0", "ee4 6 0 0 1", ".ext ee4 0 0 0 0"};
  // Only ee5, ee3 and ee4 are asked about. ee9 and ee0 are never asked, and ee7 has no .ext of its
  // own, since the .ext names ee12.
  const auto& out = scope.Build({lines, {}}, BuildMode::kFreshStart);
  // SoundInputSource counts from 1, so element index 1 (ee3, the lowest loaded generator) gives 2.
  EXPECT_EQ(out.SoundInputSource, 2);  // element index 1, generator 3
  for (int g : host.asked) EXPECT_TRUE(g >= 1 && g <= kMaxGenerators) << g;
  EXPECT_EQ(host.asked, (std::vector<int>{5, 3, 4}));
}

TEST(NetlistParserPolicyTest, GeneratorMemoryKeepsPhaseAcrossReloads) {
  test::TestEngineHost host;
  ElementDispatch dispatch;
  RegisterAllElementRoutines(dispatch);
  EngineCore engine(EnginePolicy::Transient(), dispatch, host);
  std::vector<std::string_view> lines = {"ee1 1 0 0 1", ".sin ee1 0 1000 0 0", "ee2 2 0 0 1",
                                         ".sin ee2 0 50 0 0"};
  // CarriedOver keeps each generator's run and cycle times when its directive line is unchanged.
  // Changing ee1's frequency resets only its cycle time to 0.
  engine.Build({lines, {}}, BuildMode::kCarriedOver);
  for (int k : {0, 1}) engine.Table().Source[k].RunTime = engine.Table().Source[k].CycleTime = 0.3;
  engine.Build({lines, {}}, BuildMode::kCarriedOver);
  EXPECT_EQ(engine.Table().Source[0].CycleTime, 0.3);
  EXPECT_EQ(engine.Table().Source[1].CycleTime, 0.3);
  lines[1] = ".sin ee1 0 2000 0 0";  // only generator 1 changes
  engine.Build({lines, {}}, BuildMode::kCarriedOver);
  EXPECT_EQ(engine.Table().Source[0].CycleTime, 0.0);
  EXPECT_EQ(engine.Table().Source[1].CycleTime, 0.3);
}

TEST(ReadElementLineTest, NeedsThreeTokensAfterTheName) {
  ElementRecord r;
  int highest = 0;
  // A line with fewer than three tokens after the name is rejected and leaves highest untouched.
  EXPECT_FALSE(ReadElementLine("rr1 5", r, highest));
  EXPECT_FALSE(ReadElementLine("rr1 5 0", r, highest));
  EXPECT_EQ(highest, 0);
  ASSERT_TRUE(ReadElementLine("rr1 5 0 1", r, highest));
  EXPECT_EQ(r.Nodes[0], 5);
  // The single node fills slot 0, and the remaining slots read kNetNoTerminal.
  EXPECT_EQ(r.Nodes[1], kNetNoTerminal);
  EXPECT_EQ(r.Param, 0);
  EXPECT_EQ(highest, 5);
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// Random lines built from the tokens a damaged netlist could hold never make
// the parse or an iteration touch anything outside their tables.
TEST(NetlistParserRobustnessTest, RandomLinesStayInsideTheTables) {
  // The names cover every element family, names with no matching host part or filter, empty or
  // bare names and directives. The numbers cover the negative markers, the 300 limit, overflowing
  // and non-numeric tokens.
  const char* names[] = {"rr1", "cc2",  "ll3",    "ii4",   "ee1", "ev2",   "ml1",   "mb2",
                         "mf1", "mf7",  "t31",    "bb1",   "aa2", "dd700", "fjn31", "x",
                         "",    ".sin", ".pulse", ".vout", "*",   "ee"};
  const char* numbers[] = {"0",          "1",   "2",    "3",     "299",    "300", "-1",
                           "-2",         "-5",  "-7",   "1e300", "-1e300", "nan", "inf",
                           "2147483648", "0.5", "1e-3", "abc",   "+4"};
  test::TestEngineHost host;
  host.AddPart("ml1", "1k 3 7", 1);
  host.AddPart("mb2", "1 x 8 1 1");
  FilterRecordInfo filter;
  filter.ArrayLength = 4;
  host.filters[1] = filter;
  ElementDispatch dispatch;
  RegisterAllElementRoutines(dispatch);
  // A fixed seed makes any failure repeat on every run.
  std::mt19937 rng(20261214);
  for (EnginePolicy policy :
       {EnginePolicy::Continuous(), EnginePolicy::Transient(), EnginePolicy::Oscilloscope()}) {
    EngineCore engine(policy, dispatch, host);
    for (int round = 0; round < 60; ++round) {
      std::vector<std::string> lines;
      for (int i = 0; i < 30; ++i) {
        std::string line = names[rng() % std::size(names)];
        const int tokens = static_cast<int>(rng() % 15);
        for (int t = 0; t < tokens; ++t)
          line += std::string(" ") + numbers[rng() % std::size(numbers)];
        lines.push_back(line);
      }
      std::vector<std::string_view> views(lines.begin(), lines.end());
      const BuildMode mode = rng() % 2 ? BuildMode::kCarriedOver : BuildMode::kFreshStart;
      const ParseOutcome& out = engine.Build({views, {}}, mode);
      // A refused circuit is skipped; its table is not checked.
      if (out.TooLarge) continue;
      const ElementTable& t = engine.Table();
      for (int k = 0; k < t.Count; ++k) {
        for (int s = 0; s < kPartTerminalSlots; ++s) {
          const int32_t node = t.Records[k].Nodes[s];
          // The last slot may also hold a sampling master's element index, which is below Count.
          ASSERT_TRUE(node == -2 || node == -5 || (node >= 0 && node <= out.HighestNode) ||
                      (s == kPartTerminalSlots - 1 && node < t.Count))
              << lines[0];
        }
      }
      // One iteration with default inputs, then another with a step of 1e-3 from a reset iteration
      // count. Every solution entry up to Order must stay finite.
      IterationInputs in;
      engine.Iterate(in);
      in.H = 1e-3;
      engine.IterationCount = 0;
      engine.Iterate(in);
      for (int i = 0; i <= out.Order; ++i) ASSERT_TRUE(std::isfinite(engine.Solution()[i]));
    }
  }
}

}  // namespace
}  // namespace zb
