/*
 * Tests RegisterPart, which enters a newly placed or copied part into the circuit model. The
 * PlacingTest fixture gives each test a CircuitModel over a PlacingHost, and tests set up or
 * inspect that host's test geometry, generator lines, signal-file slots and model library. Each
 * test places parts through Place (a new part, copy index -1) or through RegisterPart with a
 * PartCopy index. It then checks the return code, the part table, the per-family parameter
 * records, the designator numbers kept in PartsNum, and what the host and the message-box recorder
 * saw. Refusals are checked for leaving counts, records, lines and numbers as they were. A test
 * that needs a clean model swaps model_ for a new CircuitModel over the same host.
 */
#include "model/part_registration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/si_value.h"
#include "model/net_tracing.h"
#include "model/part_param_defaults.h"
#include "model/record_text.h"
#include "model/wires_junctions.h"
#include "placing_fixture.h"

namespace zb {
namespace {

class PartRegistrationTest : public test::PlacingTest {
 protected:
  // Registers a new part from a PartPlacement whose last field stays 0. Passing false for the flag
  // keeps RegisterPart from asking the host for a netlist build. With the test geometry, an
  // unturned two-terminal part has its pins 20 units left and right of (x, y).
  int Place(PartKind kind, std::int32_t x, std::int32_t y, int rotation = 0) {
    return RegisterPart(m(), -1, false, PartPlacement{kind, x, y, rotation, 0});
  }
  // Only meaningful while PartCount is at least 1.
  const PartRecord& Last() const { return model_->Parts[model_->PartCount - 1]; }
  std::string Value(int p) const { return std::string(RecordText(model_->Parts[p].value_text)); }
  std::string Label(int p) const { return std::string(RecordText(model_->Parts[p].label_text)); }
  // Message-box texts in the order they were shown, so a test can check the latest with back().
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes_.boxes()) out.push_back(b.text);
    return out;
  }
};

// A rotated resistor gets designator 1, its kind's default value and label, a separate traced net
// on each of its two pins and kNetNoTerminal in every unused slot.
TEST_F(PartRegistrationTest, PlacedResistorGetsNumberDefaultsAndTracedTerminals) {
  ASSERT_EQ(Place(kKindResistor, 100, 100, 1), kRegisterDone);
  ASSERT_EQ(m().PartCount, 1);
  const PartRecord& r = m().Parts[0];
  EXPECT_EQ(r.kind, kKindResistor);
  EXPECT_EQ(r.DesignatorNumber(), 1);
  EXPECT_EQ(r.Rotation(), 1);
  EXPECT_EQ(Value(0), "10k");
  EXPECT_EQ(Label(0), "{---}");
  // Both pins are traced to nets numbered from 1. No wire joins them, so they land on different
  // nets.
  EXPECT_GE(r.nets[0], 1);
  EXPECT_GE(r.nets[1], 1);
  EXPECT_NE(r.nets[0], r.nets[1]);
  for (int k = 2; k < kPartTerminalSlots; ++k) EXPECT_EQ(r.nets[k], kNetNoTerminal);
  EXPECT_EQ(m().CircuitChanged, 1);
  // With the flag false, no netlist build is requested.
  EXPECT_TRUE(host_.builds.empty());
  EXPECT_EQ(host_.status_texts.back(), "現在  R1 を部品リストに登録しています。");

  // Passing true makes RegisterPart call BuildNetlist once with checkpoint 1, and the part still
  // takes the next number, 2.
  ASSERT_EQ(RegisterPart(m(), -1, true, PartPlacement{kKindResistor, 300, 100}), kRegisterDone);
  EXPECT_EQ(Last().DesignatorNumber(), 2);
  EXPECT_EQ(host_.builds, std::vector<int>{1});
  // Successful registrations show no message box.
  EXPECT_TRUE(boxes_.boxes().empty());
}

// Placing a part on a wire end or a terminal point merges nets, as the cases below trace.
TEST_F(PartRegistrationTest, PlacedPartJoinsTheWireEndingOnItsTerminal) {
  ASSERT_TRUE(AddWire(m(), {120, 100}, {200, 100}));
  // Tracing the points AddWire marked as changed gives the wire a net before any part exists.
  CheckConnections(m(), std::vector<SheetPoint>(m().ChangedPoints));
  // Unturned at x 100, pin 1 lies at 100 + 20 = 120, the wire's left end.
  ASSERT_EQ(Place(kKindResistor, 100, 100), kRegisterDone);  // pin 1 at (120, 100)
  EXPECT_EQ(m().Parts[0].nets[1], m().Wires[0].net);
  // A ground's terminal sits 10 above its position, so (200, 110) gives (200, 100), the wire's
  // right end. The whole net becomes kNetGround and the resistor's pin 1 follows it.
  ASSERT_EQ(Place(kKindGround, 200, 110), kRegisterDone);  // terminal (200, 100)
  EXPECT_EQ(m().Wires[0].net, kNetGround);
  EXPECT_EQ(m().Parts[0].nets[1], kNetGround);
}

TEST_F(PartRegistrationTest, NewPartsTakeTheDefaultsOfTheirKind) {
  struct Case {
    PartKind kind;
    bool sample_hold;
    const char* value;
    const char* label;
    std::int32_t variant;
  };
  // Op-amp labels carry a tab and 11 after the placeholder. A delay placed while SampleHoldRequest
  // is set gets the longer value and variant 1. Kind 70 and kKindOutsideTables get an empty value
  // but still register.
  const Case cases[] = {
      {kKindOpAmp, false, "10k", "{---}\t11", 0},
      {kKindOpAmpSupply, false, "10k", "{---}\t11", 0},
      {kKindCapacitor, false, "0.01u", "{---}", 0},
      {kKindCoil, false, "100m", "{---}", 0},
      {kKindDiode, false, "100m", "{---}", 0},
      {kKindGround, false, "0", "{---}", 0},
      {kKindNpn, false, "180", "{---}", 0},
      {kKindAnd, false, "0", "{---}", 0},
      {kKindDcSupply, false, "10", "{---}", 0},
      {kKindGenerator, false, "sin 0 0 1k 1 0 0 0", "{---}", 0},
      {kKindZener, false, "4.7", "{---}", 0},
      {kKindLed, false, "R", "{---}", 0},
      {kKindDigitalFilter, false, "1", "{---}", 0},
      {kKindSwitch, false, "0 1", "{---}", 0},
      {kKindNJfet, false, "4m", "{---}", 0},
      {kKindPMos, false, "6m", "{---}", 0},
      {kKindVariableResistor, false, "10k 10", "{---}", 5},
      {kKindAdder, false, "1.0", "{---}", 0},
      {kKindDelay, false, "32k 1", "{---}", 0},
      {kKindDelay, true, "32k -16 1 1", "{---}", 1},
      {kKindTransformerBothTaps, false, "100m", "{---}", 0},
      {70, false, "", "{---}", 0},
      {kKindOutsideTables, false, "", "{---}", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    // A fresh model per case makes every part the first of its kind, so each gets number 1 and its
    // defaults.
    model_ = std::make_unique<CircuitModel>(host_);
    m().SampleHoldRequest = c.sample_hold;
    ASSERT_EQ(Place(c.kind, 500, 500), kRegisterDone);
    EXPECT_EQ(Value(0), c.value);
    EXPECT_EQ(Label(0), c.label);
    EXPECT_EQ(m().Parts[0].variant, c.variant);
    // The request is cleared after every placement, including the one delay it changed, so it
    // applies to a single placement only.
    EXPECT_FALSE(m().SampleHoldRequest);
  }
}

// Each placement fills the record of its parameter family at index designator number minus 1.
TEST_F(PartRegistrationTest, NewPartsWriteTheirParameterRecords) {
  ASSERT_EQ(Place(kKindPnp, 100, 100), kRegisterDone);
  // The PNP is Q1, so it takes index 0 with its kind's defaults, whose word is -1.
  EXPECT_EQ(m().TransistorParams[0], NewTransistorParams(kKindPnp));
  EXPECT_EQ(m().TransistorParams[0].word, -1);
  // Transistors and FETs share the "Q" numbers: the FET is Q2.
  ASSERT_EQ(Place(kKindPJfet, 300, 100), kRegisterDone);
  EXPECT_EQ(m().JfetParams[1][JfetParam::VTO], 2.0);
  ASSERT_EQ(Place(kKindZener, 500, 100), kRegisterDone);
  // Zener D1's diode record carries word 1.
  EXPECT_EQ(m().DiodeParams[0].word, 1);
  ASSERT_EQ(Place(kKindTransformerPrimaryTap, 700, 100), kRegisterDone);
  EXPECT_EQ(m().TransformerParams[0], NewTransformerParams(kKindTransformerPrimaryTap));
  // The request makes the next delay a sample-and-hold, whose record word is 1.
  m().SampleHoldRequest = true;
  ASSERT_EQ(Place(kKindDelay, 900, 100), kRegisterDone);
  EXPECT_EQ(m().DelayRecords[0].word, 1);
  // A new filter raises FilterCount and gets a coefficient set with the new-filter tap count and a
  // real array of FilterDefaults.point_count entries.
  ASSERT_EQ(Place(kKindDigitalFilter, 1100, 100), kRegisterDone);
  EXPECT_EQ(m().FilterCount, 1);
  EXPECT_EQ(m().FilterCoefs[0].tap_count, FilterCoefRecord::kNewTapCount);
  EXPECT_EQ(m().FilterCoefs[0].real.size(),
            static_cast<std::size_t>(m().FilterDefaults.point_count));
}

TEST_F(PartRegistrationTest, ZenerVoltageIsTheVoltageAtTenMilliamps) {
  // BV 4.2210623, N 1, IBV 1e-10: 4.2210623 + 0.026 ln(1e8) = 4.70000.
  EXPECT_NEAR(ZenerVoltage(NewDiodeParams(kKindZener)), 4.7, 1e-6);
}

TEST_F(PartRegistrationTest, LibraryModelGivesLabelParametersAndValue) {
  // A library Zener diode whose breakdown is given as 5.1 V at 10 mA: the
  // record keeps BV, the value text shows the 10 mA voltage again.
  std::vector<double> zener(10, 0.0);
  zener[0] = 1e-14;  // IS
  zener[1] = 1.0;    // N
  zener[8] = 5.1;    // breakdown at 10 mA
  zener[9] = 1e-10;  // IBV
  // DefaultPartModel answers only for kinds listed in host_.library. Other kinds keep the built-in
  // defaults.
  host_.library[kKindZener] = {"ZD5V1", zener};
  host_.library[kKindOpAmp] = {"LM358", std::vector<double>{200000.0}};
  ASSERT_EQ(Place(kKindZener, 100, 100), kRegisterDone);
  EXPECT_EQ(Label(0), "ZD5V1");
  EXPECT_EQ(Value(0), "5.1");
  // 5.1 - 0.026 * ln(0.01 / 1e-10) = 5.1 - 0.026 * 18.42 ≈ 4.621, the BV that yields 5.1 V at 10
  // mA.
  const double expected_bv = 5.1 - 0.026 * std::log(0.01 / 1e-10);
  EXPECT_NEAR(m().DiodeParams[0][DiodeParam::BV], expected_bv, 1e-9);
  ASSERT_EQ(Place(kKindOpAmp, 300, 100), kRegisterDone);
  // The op-amp label keeps the tab and 11 after the library name.
  EXPECT_EQ(Label(1), "LM358\t11");
  EXPECT_EQ(Value(1), FormatSiValue(200000.0, kKindDiode));
}

// A second part at an occupied position returns kRegisterPositionTaken. It adds no part, shows one
// box with the position text and the registration caption, stops auto-scroll once and invalidates
// the sheet.
TEST_F(PartRegistrationTest, PartOnAnotherPartsPositionIsRefused) {
  ASSERT_EQ(Place(kKindResistor, 100, 100), kRegisterDone);
  // Kind and rotation differ, but the same (x, y) is enough for a refusal.
  ASSERT_EQ(Place(kKindCapacitor, 100, 100, 1), kRegisterPositionTaken);
  EXPECT_EQ(m().PartCount, 1);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{std::string(kRegisterPositionText)});
  EXPECT_EQ(boxes_.boxes()[0].caption, kRegisterCaption);
  EXPECT_EQ(host_.auto_scroll_stops, 1);
  EXPECT_GE(host_.invalidate_all_count, 1);
  // The capacitor row still hands out 1, so the refused part keeps no number.
  EXPECT_EQ(m().PartsNum.GetUseNum(kKindCapacitor), 1);
}

TEST_F(PartRegistrationTest, GeneratorsAreLimitedByCountAndByNumber) {
  for (int i = 0; i < kMaxGenerators; ++i) {
    ASSERT_EQ(Place(kKindGenerator, 100 + 100 * i, 100), kRegisterDone);
  }
  // kMaxGenerators is 8 here. The next placement is refused with kRegisterGeneratorLimit and adds
  // no part.
  EXPECT_EQ(m().GeneratorCount, 8);
  EXPECT_EQ(Place(kKindGenerator, 100, 500), kRegisterGeneratorLimit);
  EXPECT_EQ(m().GeneratorCount, 8);
  EXPECT_EQ(m().PartCount, 8);
  EXPECT_EQ(BoxTexts().back(), kRegisterGeneratorText);

  // Number 9 is refused although no generator exists.
  model_ = std::make_unique<CircuitModel>(host_);
  // Next-new is set to 9 on an empty model, so the next generator would be number 9.
  ASSERT_TRUE(m().PartsNum.SetNewNum(kKindGenerator, 9));
  EXPECT_EQ(Place(kKindGenerator, 100, 100), kRegisterGeneratorLimit);
  EXPECT_EQ(m().GeneratorCount, 0);
}

// Placing generator 1 resets its line at (0, 0) to the default sine text, which also becomes its
// value, and closes signal slot 0. The line at (3, 1) is left alone.
TEST_F(PartRegistrationTest, PlacedGeneratorResetsItsSourceLinesAndSoundSlot) {
  ASSERT_TRUE(host_.lines.SetLine(0, 0, "sin 0 0 5k 2 0 0 0"));
  ASSERT_TRUE(host_.lines.SetLine(3, 1, "tria 0 2m 2m 1 0 0 0"));
  ASSERT_EQ(Place(kKindGenerator, 100, 100), kRegisterDone);
  EXPECT_EQ(host_.lines.Line(0, 0), "sin 0 0 1k 1 0 0 0");
  EXPECT_EQ(Value(0), "sin 0 0 1k 1 0 0 0");
  EXPECT_EQ(host_.lines.Line(3, 1), "tria 0 2m 2m 1 0 0 0");  // generator 2 untouched
  EXPECT_EQ(host_.sound.closed, std::vector<int>{0});
}

TEST_F(PartRegistrationTest, SixthFilterIsRefusedByItsNumber) {
  for (int i = 0; i < kMaxFilters; ++i) {
    ASSERT_EQ(Place(kKindDigitalFilter, 100 + 100 * i, 100), kRegisterDone);
  }
  // Five filters took numbers 1 to 5, so the sixth would be number 6 and is refused.
  EXPECT_EQ(Place(kKindDigitalFilter, 100, 500), kRegisterFilterLimit);
  EXPECT_EQ(BoxTexts().back(), kRegisterFilterText);
  EXPECT_EQ(m().FilterCount, 5);

  // Filter 2 deleted: its number is handed out again.
  m().PartsNum.Preserve(kKindDigitalFilter, 2);
  m().Parts[1] = m().Parts[--m().PartCount];
  m().FilterCoefs[1].FreeArrays();
  --m().FilterCount;
  // The lowest free number, 2, is handed out before 6.
  ASSERT_EQ(Place(kKindDigitalFilter, 100, 500), kRegisterDone);
  EXPECT_EQ(Last().DesignatorNumber(), 2);
}

// Ordinary parts and grounds have separate limits. kMaxParts resistors use up the non-ground
// allowance, grounds then fill the rest of the kPartSlots table, and a fresh model refuses a
// ground past kMaxGrounds while a resistor still fits.
TEST_F(PartRegistrationTest, PartAndGroundLimitsCountSeparately) {
  for (int i = 0; i < kMaxParts; ++i) {
    // Forty per row at 100-unit spacing keeps every position distinct.
    ASSERT_EQ(Place(kKindResistor, 100 + (i % 40) * 100, 100 + (i / 40) * 100), kRegisterDone) << i;
  }
  EXPECT_EQ(Place(kKindResistor, 50, 5000), kRegisterPartLimit);
  EXPECT_EQ(BoxTexts().back(), kRegisterPartsText);
  // The part limit stops the generator before its count changes.
  EXPECT_EQ(Place(kKindGenerator, 50, 5000), kRegisterPartLimit);
  EXPECT_EQ(m().GeneratorCount, 0);
  // Grounds still fit, up to the 500 slots of the table.
  for (int i = 0; i < kPartSlots - kMaxParts; ++i) {
    // The 150 offset keeps grounds off the resistor positions.
    ASSERT_EQ(Place(kKindGround, 150 + (i % 40) * 100, 150 + (i / 40) * 100), kRegisterDone) << i;
  }
  EXPECT_EQ(Place(kKindGround, 50, 6000), kRegisterPartLimit);
  // A refused ground shows the grounds text, not the parts text.
  EXPECT_EQ(BoxTexts().back(), kRegisterGroundsText);
  EXPECT_EQ(m().PartCount, kPartSlots);

  // 200 grounds are the limit of their own.
  model_ = std::make_unique<CircuitModel>(host_);
  for (int i = 0; i < kMaxGrounds; ++i) {
    ASSERT_EQ(Place(kKindGround, 150 + (i % 40) * 100, 150 + (i / 40) * 100), kRegisterDone);
  }
  EXPECT_EQ(Place(kKindGround, 50, 6000), kRegisterPartLimit);
  EXPECT_EQ(Place(kKindResistor, 50, 6000), kRegisterDone);
}

// A numbering row can come from a file with every number up to 700 handed
// out; a 701st part would have no parameter record to copy, undo or save.
TEST_F(PartRegistrationTest, NumberPastTheParameterTablesIsRefused) {
  // Next-new is set to the last designator number, so the NPN takes exactly that number.
  ASSERT_TRUE(m().PartsNum.SetNewNum(kKindNpn, kMaxDesignatorNumber));
  ASSERT_EQ(Place(kKindNpn, 100, 100), kRegisterDone);
  EXPECT_EQ(Last().DesignatorNumber(), kMaxDesignatorNumber);

  // The PNP counts in the same row, so its next number lies past the limit.
  EXPECT_EQ(Place(kKindPnp, 300, 100), kRegisterPartLimit);
  m().PartCopy[0] = m().Parts[0];
  m().PartCopy[0].x = 500;
  // A copy through PartCopy[0] is refused the same way.
  EXPECT_EQ(RegisterPart(m(), 0, false), kRegisterPartLimit);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(2, std::string(kRegisterPartsText)));
  EXPECT_EQ(m().PartCount, 1);
  // Both refused numbers went back: next-new is again one past the limit.
  EXPECT_EQ(m().PartsNum.GetNewNum(kKindNpn), kMaxDesignatorNumber + 1);

  // A number given back is handed out again.
  m().PartsNum.Preserve(kKindNpn, 5);
  ASSERT_EQ(Place(kKindPnp, 300, 100), kRegisterDone);
  EXPECT_EQ(Last().DesignatorNumber(), 5);
}

TEST_F(PartRegistrationTest, FifthTerminalAtAPointRefusesThePartAndFreesItsNumber) {
  for (int i = 0; i < 4; ++i) {
    // At x 180, pin 1 lies at x 200. Moving each capacitor to y 200 afterwards stacks four pin-1
    // terminals on (200, 200) without tracing them again.
    ASSERT_EQ(Place(kKindCapacitor, 180, 200 + 40 * i), kRegisterDone);
    // Stack the second terminals of four capacitors on (200, 200).
    m().Parts[i].y = 200;
  }
  // A fifth terminal at one point returns kRegisterTerminalLimit.
  ASSERT_EQ(Place(kKindDiode, 220, 200), kRegisterTerminalLimit);  // pin 0 at (200, 200)
  EXPECT_EQ(m().PartCount, 4);
  EXPECT_EQ(BoxTexts().back(), kRegisterTerminalsText);
  // Unlike the position refusal, this refusal leaves auto-scroll running.
  EXPECT_EQ(host_.auto_scroll_stops, 0);
  EXPECT_EQ(m().DiodeParams[0], DiodeParamRecord{});  // record taken back
  // The diode's number 1 was given back.
  EXPECT_EQ(m().PartsNum.GetUseNum(kKindDiode), 1);
}

TEST_F(PartRegistrationTest, CopyCarriesItsRecordsToTheNewNumber) {
  ASSERT_EQ(Place(kKindOpAmp, 100, 100), kRegisterDone);
  // A marked gain lets the copy's record be told apart from a default one.
  m().OpAmpParams[0][OpAmpParam::GAIN] = 123456.0;
  m().PartCopy[0] = m().Parts[0];
  m().PartCopy[0].x = 300;
  // RegisterPart with index 0 registers PartCopy[0]. It gets number 2, keeps the copy's position,
  // and its record at index 1 equals the original's.
  ASSERT_EQ(RegisterPart(m(), 0, false), kRegisterDone);
  EXPECT_EQ(Last().DesignatorNumber(), 2);
  EXPECT_EQ(Last().x, 300);
  EXPECT_EQ(m().OpAmpParams[1], m().OpAmpParams[0]);

  ASSERT_EQ(Place(kKindDigitalFilter, 100, 500), kRegisterDone);
  // A changed coefficient and a filter name show that the copy carries both arrays and name.
  m().FilterCoefs[0].real[3] = 0.5;
  SetRecordText(m().FilterNames[0], "lowpass.tap");
  m().PartCopy[1] = Last();
  m().PartCopy[1].x = 300;
  m().PartCopy[1].y = 500;
  ASSERT_EQ(RegisterPart(m(), 1, false), kRegisterDone);
  EXPECT_EQ(m().FilterCount, 2);
  EXPECT_EQ(m().FilterCoefs[1], m().FilterCoefs[0]);
  EXPECT_EQ(RecordText(m().FilterNames[1]), "lowpass.tap");
}

TEST_F(PartRegistrationTest, CopiedGeneratorTakesLinesAndSignalFile) {
  ASSERT_EQ(Place(kKindGenerator, 100, 100), kRegisterDone);
  // Generator 1 gets a pulse line at (2, 0) and an open signal file, and the copy must take both
  // into generator 2's slots.
  ASSERT_TRUE(host_.lines.SetLine(2, 0, "pulse 0 2m 2m 1 0 0 0"));
  host_.sound.open[0] = "beat.wav";
  m().PartCopy[0] = m().Parts[0];
  m().PartCopy[0].x = 300;
  ASSERT_EQ(RegisterPart(m(), 0, false), kRegisterDone);
  EXPECT_EQ(m().GeneratorCount, 2);
  EXPECT_EQ(host_.lines.Line(2, 1), "pulse 0 2m 2m 1 0 0 0");
  EXPECT_EQ(host_.sound.GetFileName(1), "beat.wav");
}

TEST_F(PartRegistrationTest, RefusedCopyUndoesItsLinesRecordsAndSignalFile) {
  // Four terminals already meet at (200, 200).
  for (int i = 0; i < 4; ++i) AddPartRecord(kKindCapacitor, 180, 200, 0, 0, i + 1);
  // The generator count and the row's number 1 are set by hand to match this raw record.
  const int gen = AddPartRecord(kKindGenerator, 100, 500, 0, 0, 1);
  m().GeneratorCount = 1;
  ASSERT_EQ(m().PartsNum.CollectUseNum(kKindGenerator, 1), 1);
  ASSERT_TRUE(host_.lines.SetLine(0, 0, "sin 0 0 3k 1 0 0 0"));
  host_.sound.open[0] = "beat.wav";
  // Snapshot of the lines generator 2 would take, to show the refusal puts them back.
  const auto lines_before = host_.lines.Snapshot(1);

  m().PartCopy[0] = m().Parts[gen];
  m().PartCopy[0].x = 220;  // pin 0 at (200, 200)
  m().PartCopy[0].y = 200;
  ASSERT_EQ(RegisterPart(m(), 0, false), kRegisterTerminalLimit);
  EXPECT_EQ(m().PartCount, 5);
  EXPECT_EQ(m().GeneratorCount, 1);
  EXPECT_EQ(host_.lines.Snapshot(1), lines_before);
  // The copy's signal slot is empty again, and the original still has its file.
  EXPECT_EQ(host_.sound.GetFileName(1), "");
  EXPECT_EQ(host_.sound.GetFileName(0), "beat.wav");
  // Number 2 is free again.
  EXPECT_EQ(m().PartsNum.GetUseNum(kKindGenerator), 2);

  // The same for a diode copy: the record at the new number is as before.
  model_ = std::make_unique<CircuitModel>(host_);
  for (int i = 0; i < 4; ++i) AddPartRecord(kKindCapacitor, 180, 200, 0, 0, i + 1);
  const int diode = AddPartRecord(kKindDiode, 100, 500, 0, 0, 1);
  ASSERT_EQ(m().PartsNum.CollectUseNum(kKindDiode, 1), 1);
  m().DiodeParams[0] = NewDiodeParams(kKindLed);
  // Index 1 is the record number 2 would use. It is marked so that the refused copy can be shown
  // to restore it.
  m().DiodeParams[1][DiodeParam::N] = 7.0;  // stale record of a freed number
  const DiodeParamRecord stale = m().DiodeParams[1];
  m().PartCopy[0] = m().Parts[diode];
  m().PartCopy[0].x = 220;
  m().PartCopy[0].y = 200;
  ASSERT_EQ(RegisterPart(m(), 0, false), kRegisterTerminalLimit);
  EXPECT_EQ(m().DiodeParams[1], stale);
}

// A copied sample-and-hold registers as a plain delay: bit 0 of its variant is cleared and it gets
// the delay value text.
TEST_F(PartRegistrationTest, SecondSampleAndHoldComesInAsADelay) {
  m().SampleHoldRequest = true;
  ASSERT_EQ(Place(kKindDelay, 100, 100), kRegisterDone);
  m().PartCopy[0] = m().Parts[0];
  m().PartCopy[0].x = 300;
  ASSERT_EQ(RegisterPart(m(), 0, false), kRegisterDone);
  EXPECT_EQ(Last().variant & 1, 0);
  EXPECT_EQ(Value(1), "32k 1");
}

// Placing an LED sets AutoAnalysis to 1.
TEST_F(PartRegistrationTest, PlacingAnLedSwitchesAutomaticAnalysisOn) {
  m().AutoAnalysis = 0;
  ASSERT_EQ(Place(kKindLed, 100, 100), kRegisterDone);
  EXPECT_EQ(m().AutoAnalysis, 1);
}

// Kinds 0, 29, 101 and kKindTextBox return kRegisterBadKind, with no part added and no message box
// shown.
TEST_F(PartRegistrationTest, KindsOutsideThePartRangeAreRefusedAtOnce) {
  for (PartKind kind : {0, 29, 101, kKindTextBox}) {
    EXPECT_EQ(Place(kind, 100, 100), kRegisterBadKind) << kind;
  }
  EXPECT_EQ(m().PartCount, 0);
  EXPECT_TRUE(boxes_.boxes().empty());
}

}  // namespace
}  // namespace zb
