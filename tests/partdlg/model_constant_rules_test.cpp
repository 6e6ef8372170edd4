// The op-amp, diode-family, transistor and FET constant dialogs' rules.
#include <gtest/gtest.h>

#include <cmath>

#include "common/fet_param.h"
#include "common/si_value.h"
#include "partdlg/diode_family_rules.h"
#include "partdlg/fet_set_rules.h"
#include "partdlg/op_amp_set_rules.h"
#include "partdlg/part_params.h"
#include "partdlg/partdlg_fixture.h"
#include "partdlg/partdlg_ids.h"
#include "partdlg/reverse_voltage.h"
#include "partdlg/tr_set_rules.h"

namespace zb {
namespace {

namespace id = partdlg_id;

// ExpectRefusal wants exactly one box whose text holds both the parameter name and the rule
// fragment, with the focus moved to the refused edit.
class ModelConstantRulesTest : public test::PartDlgTest {
 protected:
  // The box of a refused value: its parameter name and rule text.
  void ExpectRefusal(std::string_view name, std::string_view rule_text, int focused) {
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_NE(boxes_.boxes()[0].text.find(name), std::string::npos) << boxes_.boxes()[0].text;
    EXPECT_NE(boxes_.boxes()[0].text.find(rule_text), std::string::npos);
    EXPECT_EQ(controls_.focused, focused);
  }
};

// These are fragments matched inside the refusal text. kRule2 meets negative values and kRule3
// meets zeros. kRule1 meets a zero hFE or VAF, an unreadable diode VB, and a P-JFET VTO of 0 or
// -1. kRule4 meets an N-JFET VTO of 0 or 1. kTooLarge meets any value past a double.
constexpr std::string_view kRule1 = "0あるいはﾏｲﾅｽの値には";
constexpr std::string_view kRule2 = "ﾏｲﾅｽの値には設定できません";
constexpr std::string_view kRule3 = "0には設定できません";
constexpr std::string_view kRule4 = "0あるいはﾌﾟﾗｽの値には";
constexpr std::string_view kTooLarge = "大き過ぎて設定できません";

// The diode shows 50 for BV 49.521, a gap of 0.479 = 0.026 x ln(1e8). The LED's gap of 1.238 fits
// N = 2.5846 times that.
TEST_F(ModelConstantRulesTest, PlacementDefaultsShowAndKeepTheirBreakdownVoltage) {
  // BV of a new part, shown as the 10 mA voltage and stored again by OK.
  struct Case {
    PartKind kind;
    int vb_edit;
    const char* shown;
    double bv;
  } cases[] = {
      {kKindDiode, id::kDiodVb, "50", 49.5210623},
      {kKindLed, id::kLedVb, "30", 28.76213762},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int part = AddPart(c.kind, static_cast<int>(model_->PartCount) + 1);
    DiodeParamRecord& rec = Params<DiodeParamRecord>(part);
    EXPECT_NEAR(rec[DiodeParam::BV], c.bv, 1e-8);
    // The stored BV is restored exactly, so the Ok round trip through the shown text can be held
    // to 1e-8.
    rec[DiodeParam::BV] = c.bv;  // as the placement stores it
    bool ok = false;
    if (c.kind == kKindDiode) {
      DiodSetRules rules(controls_, Part(part), rec, &owner_);
      rules.Open();
      EXPECT_EQ(controls_.Text(c.vb_edit), c.shown);
      EXPECT_EQ(controls_.Text(id::kDiodRatedCurrent), "100m");
      EXPECT_EQ(controls_.Text(id::kDiodCjo), "3p");
      ok = rules.Ok();
      // Ok writes the rated current as the value text, and 100m gives IS 1e-14.
      EXPECT_EQ(Value(part), "100m");
      EXPECT_DOUBLE_EQ(rec[DiodeParam::IS], 1e-14);
    } else {
      LedSetRules rules(controls_, Part(part), rec, &owner_);
      rules.Open();
      EXPECT_EQ(controls_.Text(c.vb_edit), c.shown);
      EXPECT_TRUE(controls_.Checked(id::kLedRed));
      ok = rules.Ok();
      EXPECT_EQ(Value(part), "R");
    }
    EXPECT_TRUE(ok);
    EXPECT_NEAR(rec[DiodeParam::BV], c.bv, 1e-8);
  }
  // The Zener diode shows its voltage as its value text and IF from IS.
  const int zener = AddPart(kKindZener, 9);
  DiodeParamRecord& rec = Params<DiodeParamRecord>(zener);
  ZdSetRules rules(controls_, Part(zener), rec, &owner_);
  rules.Open();
  EXPECT_EQ(controls_.Text(id::kZdVz), "4.7");
  EXPECT_EQ(controls_.Text(id::kZdRatedCurrent), "100m");
  EXPECT_TRUE(rules.Ok());
  // 4.7 - 0.479 = 4.221, the same gap as the diode's.
  EXPECT_NEAR(rec[DiodeParam::BV], 4.2210623, 1e-8);
  EXPECT_EQ(Value(zener), "4.7");
}

TEST_F(ModelConstantRulesTest, ReverseVoltageConversionIsItsOwnInverse) {
  // h = V / (N x 0.026) on both sides of the large-h form.
  for (const double v : {0.3, 4.7, 5.2, 12.0, 50.0, 300.0}) {
    for (const double n : {1.0, 2.5846}) {
      SCOPED_TRACE(v);
      const double bv = BreakdownFromReverseVoltage(v, n, 1e-10);
      EXPECT_NEAR(ReverseVoltageFromBreakdown(bv, n, 1e-10), v, v * 1e-9);
    }
  }
  // Independent: I = IBV exp((V - BV) / (N Vt)) reaches 10 mA at V when
  // BV lies far below V.
  EXPECT_NEAR(BreakdownFromReverseVoltage(50.0, 1.0, 1e-10), 50.0 - 0.026 * std::log(1e8), 1e-12);
  // N or IBV of 0 from a file count as the model's 1 and 1e-10.
  EXPECT_DOUBLE_EQ(BreakdownFromReverseVoltage(4.7, 0.0, 0.0),
                   BreakdownFromReverseVoltage(4.7, 1.0, 1e-10));
  EXPECT_DOUBLE_EQ(ReverseVoltageFromBreakdown(4.2, 0.0, -1.0),
                   ReverseVoltageFromBreakdown(4.2, 1.0, 1e-10));
  // Texts keep nine significant digits.
  EXPECT_EQ(ReverseVoltageText(4.21234567891), "4.21234568");
}

// The cases run in order on one record. A gain of 0 or an unreadable gain leaves 10000. Negative
// bandwidth or slew is stored as -1. Saturation clamps to 0..10 and feeds both heads. The label's
// number is 10 plus the saturation: 2.5 gives 12.5.
TEST_F(ModelConstantRulesTest, OpAmpClampsAndRewritesItsLabel) {
  const int part = AddPart(kKindOpAmp);
  OpAmpParamRecord& rec = Params<OpAmpParamRecord>(part);
  OpAmpSetRules rules(controls_, Part(part), rec, &owner_);
  rules.Open();
  EXPECT_EQ(controls_.Text(id::kOpAmpGain), "10k");
  EXPECT_EQ(controls_.Text(id::kOpAmpBandwidth), "100");
  EXPECT_EQ(controls_.Text(id::kOpAmpSlewRate), "3");
  EXPECT_EQ(controls_.Text(id::kOpAmpOutputR), "0");
  EXPECT_EQ(controls_.Text(id::kOpAmpSaturation), "1");

  struct Case {
    const char *gain, *bandwidth, *slew, *saturation;
    double stored_gain, stored_bw, stored_sr, stored_sat;
    const char *value, *label;
  } cases[] = {
      {"0", "-5", "2", "-3", 10000.0, -1.0, 2.0, 0.0, "10k", "{---}\t10"},
      {"200k", "1M", "-7", "25", 200000.0, 1e6, -1.0, 10.0, "200k", "{---}\t20"},
      {"abc", "10", "1", "2.5", 10000.0, 10.0, 1.0, 2.5, "10k", "{---}\t12.5"},
      // Only the first 29 characters are read: the 5 goes.
      {"000000000000000000000000000005", "10", "1", "1", 10000.0, 10.0, 1.0, 1.0, "10k",
       "{---}\t11"},
      {"00000000000000000000000000005", "10", "1", "1", 5.0, 10.0, 1.0, 1.0, "5", "{---}\t11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    controls_.SetText(id::kOpAmpGain, c.gain);
    controls_.SetText(id::kOpAmpBandwidth, c.bandwidth);
    controls_.SetText(id::kOpAmpSlewRate, c.slew);
    controls_.SetText(id::kOpAmpSaturation, c.saturation);
    ASSERT_TRUE(rules.Ok());
    EXPECT_DOUBLE_EQ(rec[OpAmpParam::GAIN], c.stored_gain);
    EXPECT_DOUBLE_EQ(rec[OpAmpParam::BW], c.stored_bw);
    EXPECT_DOUBLE_EQ(rec[OpAmpParam::SR], c.stored_sr);
    EXPECT_DOUBLE_EQ(rec[OpAmpParam::HEAD_POS], c.stored_sat);
    EXPECT_DOUBLE_EQ(rec[OpAmpParam::HEAD_NEG], c.stored_sat);
    EXPECT_EQ(Value(part), c.value);
    EXPECT_EQ(Label(part), c.label);
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

// The label keeps its text up to the first TAB after any leading TABs, then gets TAB and the new
// number. An empty label becomes "\t15".
TEST_F(ModelConstantRulesTest, OpAmpLabelKeepsItsFirstTextOnly) {
  struct Case {
    const char *label, *expected;
  } cases[] = {
      {"{---}\t11", "{---}\t15"},       {"{---}\tLM358\tx", "{---}\t15"},
      {"\t\tname\t11", "\t\tname\t15"},  // the cut starts after leading TABs
      {"plain", "plain\t15"},           {"", "\t15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(OpAmpLabelWithSaturation(c.label, "15"), c.expected);
  }
}

// Each case opens one dialog with a bad value in a single edit. Ok must refuse it, and both the
// part record and the parameter record must compare equal to their copies.
TEST_F(ModelConstantRulesTest, FirstRefusedValueStoresNothing) {
  // Each dialog with one bad value in the middle of its order: the box
  // names it, the focus goes to it, part and record stay byte for byte.
  const int opamp = AddPart(kKindOpAmp, 1);
  const int diode = AddPart(kKindDiode, 2);
  const int tr = AddPart(kKindNpn, 1);
  const int mos = AddPart(kKindNMos, 1);
  struct Case {
    int part;
    int bad_edit;
    const char* bad;
    const char* name;
    std::string_view rule;
  } cases[] = {
      {opamp, id::kOpAmpBandwidth, "0", "帯域幅", kRule3},
      {opamp, id::kOpAmpOutputR, "-1", "出力抵抗", kRule2},
      {diode, id::kDiodVb, "x", "逆方向降伏電圧", kRule1},
      {diode, id::kDiodCjo, "-3p", "0ﾊﾞｲｱｽ接合容量", kRule2},
      {tr, id::kTrHfe, "0", "直流電流増幅度", kRule1},
      {tr, id::kTrVaf, "0", "順方向ｱｰﾘｰ電圧", kRule1},
      {mos, id::kMosVto, "0", "ｹﾞｰﾄ遮断電圧", kRule3},
      {mos, id::kMosCds, "-1p", "ﾄﾞﾚｲﾝ･ｿｰｽ間0ﾊﾞｲｱｽ接合容量", kRule2},
      // Past the range of a double, whatever the rule.
      {opamp, id::kOpAmpBandwidth, "1e999", "帯域幅", kTooLarge},
      {opamp, id::kOpAmpOutputR, "-1e999", "出力抵抗", kTooLarge},
      {tr, id::kTrVaf, "1e400", "順方向ｱｰﾘｰ電圧", kTooLarge},
      {mos, id::kMosCds, "1e999p", "ﾄﾞﾚｲﾝ･ｿｰｽ間0ﾊﾞｲｱｽ接合容量", kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.Clear();
    controls_ = {};
    const PartRecord before = Part(c.part);
    auto run = [&](auto& rules, const auto& record_before, const auto& record) {
      rules.Open();
      // Good new values before the bad one must not be stored either.
      for (auto& [control, text] : controls_.texts) {
        if (text == "0" || text == "3") text = "7";
      }
      controls_.SetText(c.bad_edit, c.bad);
      EXPECT_FALSE(rules.Ok());
      EXPECT_TRUE(record == record_before);
    };
    // MOSFET and JFET rules take the kind, not the part record.
    switch (Part(c.part).kind) {
      case kKindOpAmp: {
        auto& rec = Params<OpAmpParamRecord>(c.part);
        const auto copy = rec;
        OpAmpSetRules rules(controls_, Part(c.part), rec, &owner_);
        run(rules, copy, rec);
        break;
      }
      case kKindDiode: {
        auto& rec = Params<DiodeParamRecord>(c.part);
        const auto copy = rec;
        DiodSetRules rules(controls_, Part(c.part), rec, &owner_);
        run(rules, copy, rec);
        break;
      }
      case kKindNpn: {
        auto& rec = Params<TransistorParamRecord>(c.part);
        const auto copy = rec;
        TrSetRules rules(controls_, Part(c.part), rec, &owner_);
        run(rules, copy, rec);
        break;
      }
      default: {
        auto& rec = Params<MosfetParamRecord>(c.part);
        const auto copy = rec;
        MosfetSetRules rules(controls_, kKindNMos, rec, &owner_);
        run(rules, copy, rec);
        break;
      }
    }
    EXPECT_TRUE(Part(c.part) == before);
    ExpectRefusal(c.name, c.rule, c.bad_edit);
  }
}

// Yellow opens checked for "Y". Blue then writes "B" and N 2.8154, and BV is recomputed from 30 V
// at that N.
TEST_F(ModelConstantRulesTest, LedColourReplacesTheWholeFirstCharacter) {
  const int led = AddPart(kKindLed, 1, "Y");
  DiodeParamRecord& rec = Params<DiodeParamRecord>(led);
  LedSetRules rules(controls_, Part(led), rec, &owner_);
  rules.Open();
  EXPECT_TRUE(controls_.Checked(id::kLedYellow));
  EXPECT_FALSE(controls_.Checked(id::kLedRed));
  controls_.SetChecked(id::kLedYellow, false);
  controls_.SetChecked(id::kLedBlue, true);
  ASSERT_TRUE(rules.Ok());
  EXPECT_EQ(Value(led), "B");
  EXPECT_DOUBLE_EQ(rec[DiodeParam::N], 2.8154);
  EXPECT_DOUBLE_EQ(rec[DiodeParam::BV], BreakdownFromReverseVoltage(30.0, 2.8154, 1e-10));

  // A double-byte first character goes whole; the rest stays.
  SetRecordText(Part(led).value_text, "\x82\xa0xyz");  // "あxyz"
  controls_.SetChecked(id::kLedBlue, false);
  controls_.SetChecked(id::kLedGreen, true);
  ASSERT_TRUE(rules.Ok());
  EXPECT_EQ(Value(led), "Gxyz");
  EXPECT_DOUBLE_EQ(rec[DiodeParam::N], 2.7385);
}

// The voltage is rounded to nine digits before both the value text and BV are made. The rated
// current 2 becomes IS 2 x 1e-13, and reopening reads 2 back from IS.
TEST_F(ModelConstantRulesTest, ZenerKeepsItsVoltageRoundedAndShowsRatedCurrentAgain) {
  const int zener = AddPart(kKindZener);
  DiodeParamRecord& rec = Params<DiodeParamRecord>(zener);
  {
    ZdSetRules rules(controls_, Part(zener), rec, &owner_);
    rules.Open();
    controls_.SetText(id::kZdVz, "5.123456789123");
    controls_.SetText(id::kZdRatedCurrent, "2");
    ASSERT_TRUE(rules.Ok());
  }
  EXPECT_EQ(Value(zener), "5.12345679");
  EXPECT_DOUBLE_EQ(rec[DiodeParam::IS], 2e-13);
  EXPECT_DOUBLE_EQ(rec[DiodeParam::BV], BreakdownFromReverseVoltage(5.12345679, 1.0, 1e-10));
  test::FakeControls again;
  ZdSetRules rules(again, Part(zener), rec, &owner_);
  rules.Open();
  EXPECT_EQ(again.Text(id::kZdRatedCurrent), "2");
}

// An N-channel VTO must be negative and a P-channel VTO positive. Zero is refused for both.
TEST_F(ModelConstantRulesTest, JfetCutOffSignFollowsTheChannel) {
  struct Case {
    PartKind kind;
    const char* vto;
    bool accepted;
    std::string_view rule;
  } cases[] = {
      {kKindNJfet, "0", false, kRule4},  {kKindNJfet, "1", false, kRule4},
      {kKindNJfet, "-2", true, {}},      {kKindPJfet, "0", false, kRule1},
      {kKindPJfet, "-1", false, kRule1}, {kKindPJfet, "2", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.vto);
    boxes_.Clear();
    const int part = AddPart(c.kind, model_->PartCount + 1);
    JfetParamRecord& rec = Params<JfetParamRecord>(part);
    JfetSetRules rules(controls_, c.kind, rec, &owner_);
    rules.Open();
    controls_.SetText(id::kJfetVto, c.vto);
    EXPECT_EQ(rules.Ok(), c.accepted);
    if (!c.accepted) ExpectRefusal("ｹﾞｰﾄ遮断電圧", c.rule, id::kJfetVto);
  }
}

// The JFET BETA is IDSS / VTO^2, so 10m / 4 = 0.0025, and reopening shows 10m again. The MOSFET
// BETA is gm / |VTO|, so 4m / 2 = 0.002 and 4m / 10u = 400. VTO is stored as typed, with no sign
// change.
TEST_F(ModelConstantRulesTest, FetBetaFromIdssAndGm) {
  const int jfet = AddPart(kKindNJfet);
  JfetParamRecord& j = Params<JfetParamRecord>(jfet);
  {
    JfetSetRules rules(controls_, kKindNJfet, j, &owner_);
    rules.Open();
    EXPECT_EQ(controls_.Text(id::kJfetVto), "-2");
    EXPECT_EQ(controls_.Text(id::kJfetIdss), "4m");
    EXPECT_EQ(controls_.Text(id::kJfetCgd), "2p");
    EXPECT_EQ(controls_.Text(id::kJfetCgdLabel), "CGD(ｹﾞｰﾄ･ﾄﾞﾚｲﾝ間0ﾊﾞｲｱｽ接合容量)の設定");
    controls_.SetText(id::kJfetIdss, "10m");
    ASSERT_TRUE(rules.Ok());
    EXPECT_DOUBLE_EQ(j[JfetParam::BETA], 0.0025);
    rules.Open();
    EXPECT_EQ(controls_.Text(id::kJfetIdss), "10m");
  }

  struct Case {
    const char *vto, *gm;
    double beta;
  } cases[] = {
      {"2", "4m", 0.002},
      {"-2", "4m", 0.002},
      {"10u", "4m", 0.004 / 1e-5},
      {"1e-7", "4m", 0.004},  // |VTO| below 1e-6: BETA is gm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vto);
    const int mos = AddPart(kKindPMos, model_->PartCount + 1);
    MosfetParamRecord& m = Params<MosfetParamRecord>(mos);
    MosfetSetRules rules(controls_, kKindPMos, m, &owner_);
    rules.Open();
    EXPECT_EQ(controls_.Text(id::kMosVto), "-1.5");
    EXPECT_EQ(controls_.Text(id::kMosGm), "6m");
    controls_.SetText(id::kMosVto, c.vto);
    controls_.SetText(id::kMosGm, c.gm);
    ASSERT_TRUE(rules.Ok());
    EXPECT_NEAR(m[MosfetParam::BETA], c.beta, c.beta * 1e-12);
    EXPECT_DOUBLE_EQ(m[MosfetParam::VTO], ParseSiValue(c.vto));
  }
}

// hFE becomes both BF and the value text, and an RB of 0 is accepted.
TEST_F(ModelConstantRulesTest, TransistorDefaultsAndItsValueText) {
  const int tr = AddPart(kKindPnp);
  TransistorParamRecord& rec = Params<TransistorParamRecord>(tr);
  TrSetRules rules(controls_, Part(tr), rec, &owner_);
  rules.Open();
  EXPECT_EQ(controls_.Text(id::kTrHfe), "180");
  EXPECT_EQ(controls_.Text(id::kTrRb), "30");
  EXPECT_EQ(controls_.Text(id::kTrCjc), "3p");
  EXPECT_EQ(controls_.Text(id::kTrCje), "5p");
  EXPECT_EQ(controls_.Text(id::kTrVaf), "150");
  controls_.SetText(id::kTrHfe, "250");
  controls_.SetText(id::kTrRb, "0");
  ASSERT_TRUE(rules.Ok());
  EXPECT_EQ(Value(tr), "250");
  EXPECT_DOUBLE_EQ(rec[TransistorParam::BF], 250.0);
  EXPECT_DOUBLE_EQ(rec[TransistorParam::RB], 0.0);
}

// A saturation of 2 makes the label "aaa…\t12", which is 77 + 1 + 2 = 80 characters, one over 79,
// so Ok refuses and stores nothing.
TEST_F(ModelConstantRulesTest, TextsThatWouldNotFitAreRefused) {
  const int opamp = AddPart(kKindOpAmp);
  SetRecordText(Part(opamp).label_text, std::string(77, 'a') + "\t11");
  OpAmpParamRecord& rec = Params<OpAmpParamRecord>(opamp);
  const OpAmpParamRecord copy = rec;
  const PartRecord before = Part(opamp);
  OpAmpSetRules rules(controls_, Part(opamp), rec, &owner_);
  rules.Open();
  controls_.SetText(id::kOpAmpSaturation, "2");
  EXPECT_FALSE(rules.Ok());
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_NE(boxes_.boxes()[0].text.find("79文字"), std::string::npos);
  EXPECT_TRUE(rec == copy);
  EXPECT_TRUE(Part(opamp) == before);
}

// The table number is 1-based: 700 maps to DiodeParams[699]. Numbers 701 and 0 give nullptr with a
// box each. A part that does not exist gives nullptr with no box, so there are two boxes in all.
TEST_F(ModelConstantRulesTest, NumbersOutsideTheTablesOpenNothing) {
  const int stray = AddPart(kKindDiode, 701);
  const int zero = AddPart(kKindNpn, 0);
  const int fine = AddPart(kKindDiode, 700);
  EXPECT_EQ(PartParams<DiodeParamRecord>(*model_, stray, &owner_), nullptr);
  EXPECT_EQ(PartParams<TransistorParamRecord>(*model_, zero, &owner_), nullptr);
  EXPECT_EQ(PartParams<DiodeParamRecord>(*model_, 99, &owner_), nullptr);  // no such part
  EXPECT_EQ(boxes_.boxes().size(), 2u);
  EXPECT_EQ(PartParams<DiodeParamRecord>(*model_, fine, &owner_), &model_->DiodeParams[699]);
}

}  // namespace
}  // namespace zb
