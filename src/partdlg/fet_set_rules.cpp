/*
 * Rules of the JFET and MOSFET constants dialogs. Open shows the stored VTO, LAMBDA and
 * capacitances, plus a gain figure derived from BETA: Idss for the JFET and gm for the MOSFET. Ok
 * checks every edit first, then stores BETA by inverting that derivation, so the record never
 * holds the typed gain itself. The kind given at construction chooses the sign rule for the JFET's
 * VTO and the scaling used by the MOSFET.
 */
#include "partdlg/fet_set_rules.h"

#include "common/fet_param.h"
#include "partdlg/param_edits.h"

namespace zb {

namespace id = partdlg_id;

namespace {

constexpr int kPlainStyle = 31;
constexpr int kCapacitanceStyle = 32;
constexpr int kCurrentStyle = 33;
// The Idss and gm edits are shown with seven digits, so the round trip through BETA loses little.
constexpr int kShownDigits = 7;

constexpr const char* kLambda = "ﾁｬﾈﾙ長変調効果係数";
constexpr const char* kVto = "ｹﾞｰﾄ遮断電圧";

}  // namespace

void JfetSetRules::Open() {
  using P = JfetParam;
  const double vto = rec_[P::VTO];
  ShowValue(c_, id::kJfetVto, vto, kPlainStyle);
  // Idss = BETA x VTO squared; for example, a BETA of 1e-3 and a VTO of -2 show an Idss of 4e-3.
  ShowValue(c_, id::kJfetIdss, rec_[P::BETA] * vto * vto, kCurrentStyle, kShownDigits);
  ShowValue(c_, id::kJfetLambda, rec_[P::LAMBDA], kPlainStyle);
  // Both captions are written on every Open, using the same label ids the MOSFET dialog fills with
  // its own wording.
  c_.SetText(id::kJfetCgdLabel, "CGD(ｹﾞｰﾄ･ﾄﾞﾚｲﾝ間0ﾊﾞｲｱｽ接合容量)の設定");
  ShowValue(c_, id::kJfetCgd, rec_[P::CGD], kCapacitanceStyle);
  c_.SetText(id::kJfetCgsLabel, "CGS(ｹﾞｰﾄ･ｿｰｽ間0ﾊﾞｲｱｽ接合容量)の設定");
  ShowValue(c_, id::kJfetCgs, rec_[P::CGS], kCapacitanceStyle);
}

bool JfetSetRules::Ok() {
  using P = JfetParam;
  ParamCheck check(c_, owner_, id::kFetEditRead);
  const double lambda = check.Take(id::kJfetLambda, kRuleNotNegative, kLambda);
  // N channel: a negative cut-off voltage; P channel: a positive one.
  const double vto =
      check.Take(id::kJfetVto, kind_ == kKindNJfet ? kRuleNegative : kRulePositive, kVto);
  const double idss = check.Take(id::kJfetIdss, kRulePositive, "飽和電流");
  const double cgd = check.Take(id::kJfetCgd, kRuleNotNegative, "ｹﾞｰﾄ･ﾄﾞﾚｲﾝ間0ﾊﾞｲｱｽ接合容量");
  const double cgs = check.Take(id::kJfetCgs, kRuleNotNegative, "ｹﾞｰﾄ･ｿｰｽ間0ﾊﾞｲｱｽ接合容量");
  if (!check.ok()) return false;
  rec_[P::CGS] = cgs;
  rec_[P::CGD] = cgd;
  // Either sign rule excludes zero, so vto*vto is positive here. This inverts the Idss shown in
  // Open: an Idss of 4e-3 with a VTO of -2 gives a BETA of 1e-3.
  rec_[P::BETA] = idss / (vto * vto);
  rec_[P::VTO] = vto;
  rec_[P::LAMBDA] = lambda;
  return true;
}

void MosfetSetRules::Open() {
  using P = MosfetParam;
  ShowValue(c_, id::kMosVto, rec_[P::VTO], kPlainStyle);
  // gm is derived from BETA and VTO by ScaleFetParam for this kind, and Ok undoes it with
  // UnscaleFetParam.
  ShowValue(c_, id::kMosGm, ScaleFetParam(kind_, rec_[P::BETA], rec_[P::VTO]), kCurrentStyle,
            kShownDigits);
  ShowValue(c_, id::kMosLambda, rec_[P::LAMBDA], kPlainStyle);
  c_.SetText(id::kMosCgdLabel, "CGD(ｹﾞｰﾄ･ﾄﾞﾚｲﾝ間重なり容量)の設定");
  ShowValue(c_, id::kMosCgd, rec_[P::CGD], kCapacitanceStyle);
  c_.SetText(id::kMosCgsLabel, "CGS(ｹﾞｰﾄ･ｿｰｽ間重なり容量)の設定");
  ShowValue(c_, id::kMosCgs, rec_[P::CGS], kCapacitanceStyle);
  ShowValue(c_, id::kMosCgb, rec_[P::CGB], kCapacitanceStyle);
  ShowValue(c_, id::kMosCds, rec_[P::CDS], kCapacitanceStyle);
}

bool MosfetSetRules::Ok() {
  using P = MosfetParam;
  ParamCheck check(c_, owner_, id::kFetEditRead);
  const double lambda = check.Take(id::kMosLambda, kRuleNotNegative, kLambda);
  // The MOSFET's VTO may take either sign, but zero is refused.
  const double vto = check.Take(id::kMosVto, kRuleNotZero, kVto);
  const double gm = check.Take(id::kMosGm, kRulePositive, "相互ｺﾝﾀﾞｸﾀﾝｽ");
  const double cgd = check.Take(id::kMosCgd, kRuleNotNegative, "ｹﾞｰﾄ･ﾄﾞﾚｲﾝ間重なり容量");
  const double cgs = check.Take(id::kMosCgs, kRuleNotNegative, "ｹﾞｰﾄ･ｿｰｽ間重なり容量");
  const double cgb = check.Take(id::kMosCgb, kRuleNotNegative, "ｹﾞｰﾄ･ﾊﾞﾙｸ間重なり容量");
  const double cds = check.Take(id::kMosCds, kRuleNotNegative, "ﾄﾞﾚｲﾝ･ｿｰｽ間0ﾊﾞｲｱｽ接合容量");
  if (!check.ok()) return false;
  rec_[P::CDS] = cds;
  rec_[P::CGB] = cgb;
  rec_[P::CGS] = cgs;
  rec_[P::CGD] = cgd;
  // The typed VTO, not the stored one, is used to turn gm back into BETA.
  rec_[P::BETA] = UnscaleFetParam(kind_, gm, vto);
  rec_[P::VTO] = vto;
  rec_[P::LAMBDA] = lambda;
  return true;
}

}  // namespace zb
