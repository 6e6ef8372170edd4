// Characteristic graphs against ngspice on the same model and test circuit.
//
// The decks follow tests/support/ngspice_deck.h, and the transistor maps as in
// the engine's own cross-check: our saturation current is the emitter
// junction's, ngspice's IS the collector's transport current IS * BF / (BF + 1);
// terms only one side has (Early voltages, the gain's knee) are off. The
// graph's base resistance is the test circuit's resistor on both sides, and
// gmin is 1e-25 S so that ngspice adds nothing to a junction's current.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model_dialog_rig.h"
#include "partlib/tr_set_pro_core.h"
#include "support/ngspice_deck.h"

namespace zb {
namespace {

using TP = TransistorParam;
using test::Family;
using testing_support::Num;
using testing_support::RunNgspice;

class ModelGraphCrossCheck : public testing_support::NgspiceTest {};

TEST_F(ModelGraphCrossCheck, TransistorIcVbeGraph) {
  // Graph 54 sweeps the base source from 0 to 1 V in 120 steps with the
  // collector at 5 V. The window computes the graphs before it in the same
  // engine and computes again when a parameter is edited: here the graphs
  // before it of the model as shipped, then this one with the model's Early
  // voltages and knee taken out.
  // At VBE = 0 only the collector junction's leakage flows (about 25 fA),
  // nothing of what the graphs before left in the engine.
  for (const char* name : {"NPN-GP", "PNP-GP"}) {
    SCOPED_TRACE(name);
    const bool pnp = name[0] == 'P';
    const double s = pnp ? -1.0 : 1.0;
    Family<TrSetProCore> d(pnp ? kKindPnp : kKindNpn);
    ASSERT_TRUE(d.Take(ModelFamily::kTransistor, name));
    TransistorParamRecord& m = d.dialog->Edit();
    ASSERT_GT(m[TP::VAF], 0.0);
    ASSERT_GT(m[TP::RB], 0.0);
    ASSERT_EQ(m[TP::RC], 0.0);
    ASSERT_EQ(m[TP::RE], 0.0);
    for (int id = 50; id < 54; ++id) d.Graph("Tr_g", id, nullptr, false);
    m[TP::VAF] = m[TP::VAR] = m[TP::KNEE] = 0.0;
    bool ok = false;
    const GraphRecord r = d.Graph("Tr_g", 54, &ok, false);
    ASSERT_TRUE(ok);
    ASSERT_EQ(r.x_axis.divisions, 120);
    ASSERT_EQ(r.x_axis.max, s);
    ASSERT_EQ(r.param_axis.min, 5.0 * s);

    const double bf = m[TP::BF];
    const std::string body = "VB 1 0 0\nRB 1 2 " + Num(m[TP::RB]) + "\nVC 3 0 " + Num(5.0 * s) +
                             "\nQ1 3 2 0 QM\n" + ".model QM " + (pnp ? "PNP" : "NPN") +
                             "(IS=" + Num(m[TP::IS] * bf / (bf + 1.0)) + " BF=" + Num(bf) +
                             " NF=" + Num(m[TP::NF]) + " BR=" + Num(m[TP::BR]) +
                             " NR=" + Num(m[TP::NR]) + ")\n.options gmin=1e-25";
    const auto spice =
        RunNgspice(body, "dc VB 0 " + Num(s) + " " + Num(s / 120.0) + "\nwrdata OUT i(vc)");
    ASSERT_TRUE(spice.has_value());
    ASSERT_EQ(spice->Rows.size(), 121u);
    const std::span<const double> curve = d.dialog->CurveBuffer(0);
    for (int i = 0; i <= 120; ++i) {
      // ngspice gives the current into the source, which the collector draws.
      const double expected = -spice->At("i(vc)", i);
      SCOPED_TRACE(i);
      // 0.1 percent, and 1 fA for how far the engine settles a junction
      // carrying femtoamperes in one step.
      EXPECT_NEAR(curve[i], expected, 1e-3 * std::abs(expected) + 1e-15);
    }
  }
}

}  // namespace
}  // namespace zb
