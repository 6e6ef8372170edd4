/*
 * Defines the three transistor constant dialogs as tables of rows for ParamRowDlg. Each row gives
 * an edit id, a label, a unit and a help text, and each layout adds the dialog id, title, prompt
 * and a picture picked by the part's kind. Each constructor looks up the part's parameter record.
 * Only when the record is found does it create the matching rules over controls_, open them and
 * set can_open_. Otherwise the dialog has no rules, and OkRules returns false.
 */
#include "partdlg/ui/transistor_dialogs.h"

#include "partdlg/part_params.h"
#include "partdlg/partdlg_ids.h"

namespace zb {

namespace id = partdlg_id;

namespace {

// These help and label texts are shared by several rows of the JFET and MOSFET tables below.
constexpr const char* kCapHelp =
    "高周波特性に影響を与えます。実際の容量は、電極間電圧によって変化します。";
constexpr const char* kVtoLabel = "VTO(ｹﾞｰﾄ遮断電圧)の設定";
constexpr const char* kVtoHelp =
    "ﾄﾞﾚｲﾝ電流が0になるｹﾞｰﾄ電圧を指定します。必要な時はﾏｲﾅｽ符号もつけてください。";
constexpr const char* kLambdaLabel = "LAMBDA(ﾁｬﾈﾙ長変調効果係数)の設定";
constexpr const char* kLambdaHelp =
    "ﾄﾞﾚｲﾝ･ｿｰｽ間電圧を変化させた時のﾄﾞﾚｲﾝ電流が変化する割合を指定します。";

constexpr ParamRow kTrRows[] = {
    {id::kTrHfe, "hFE(直流電流増幅度)の設定", "",
     "hFEは、直流電流増幅度を表し、ﾍﾞｰｽ電流のほぼhFE倍の電流がｺﾚｸﾀ/ｴﾐｯﾀ間に流れます。"},
    {id::kTrRb, "RB(ﾍﾞｰｽ抵抗)の設定", "ｵｰﾑ",
     "このﾍﾞｰｽ抵抗は、接合容量と組になり高周波特性に影響を与えます。"},
    {id::kTrCjc, "CJC(BC間0ﾊﾞｲｱｽ接合容量)の設定", "F", kCapHelp},
    {id::kTrCje, "CJE(BE間0ﾊﾞｲｱｽ接合容量)の設定", "F", kCapHelp},
    {id::kTrVaf, "VAF(順方向ｱｰﾘｰ電圧)の設定", "V",
     "実際のhFEの値に影響を与えます。動作中のhFEの値はｺﾚｸﾀ,ｴﾐｯﾀ間電圧によって変化します。"},
};

constexpr ParamRow kJfetRows[] = {
    {id::kJfetVto, kVtoLabel, "V", kVtoHelp},
    {id::kJfetIdss, "Idss(飽和電流)の設定", "A",
     "ｹﾞｰﾄ･ｿｰｽ間電圧が0Vの時のﾄﾞﾚｲﾝ電流値を指定します。大きな値にするほど高ｹﾞｲﾝになります。"},
    {id::kJfetLambda, kLambdaLabel, "/V", kLambdaHelp},
    {id::kJfetCgd, "", "F", kCapHelp, id::kJfetCgdLabel},
    {id::kJfetCgs, "", "F", kCapHelp, id::kJfetCgsLabel},
};

constexpr ParamRow kMosRows[] = {
    {id::kMosVto, kVtoLabel, "V", kVtoHelp},
    {id::kMosGm, "gm(相互ｺﾝﾀﾞｸﾀﾝｽ)の設定", "S",
     "相互ｺﾝﾀﾞｸﾀﾝｽ(順方向伝達ｱﾄﾞﾐﾀﾝｽ)を指定します。大きな値にするほど多くの電流が流せます。"},
    {id::kMosLambda, kLambdaLabel, "/V", kLambdaHelp},
    {id::kMosCgd, "", "F", kCapHelp, id::kMosCgdLabel},
    {id::kMosCgs, "", "F", kCapHelp, id::kMosCgsLabel},
    {id::kMosCgb, "CGB(ｹﾞｰﾄ･ﾊﾞﾙｸ間容量)の設定", "F",
     "高周波特性に影響を与えます。ｹﾞｰﾄ電圧によってCGDとCGSに振り分けられます。"},
    {id::kMosCds, "CDS(ﾄﾞﾚｲﾝ･ｿｰｽ間0ﾊﾞｲｱｽ接合容量)の設定", "F",
     "ﾄﾞﾚｲﾝ･ｿｰｽ間の寄生ﾀﾞｲｵｰﾄﾞの接合容量です。電圧が0Vの時の容量値を指定してください。"},
};

// Returns kind 0 when no part sits at the index, so the layouts below fall back to their default
// picture.
PartKind KindAt(CircuitModel& model, int part_index) {
  const PartRecord* part = PartAt(model, part_index);
  return part ? part->kind : 0;
}

// Only kKindPnp gets the PNP picture. Every other kind, including 0, gets the NPN one; the JFET
// layout below treats kKindPJfet the same way.
ParamDialogLayout TrLayout(PartKind kind) {
  return {id::kTrSetDlg,
          "トランジスタの定数設定",
          "ﾄﾗﾝｼﾞｽﾀの各種ﾊﾟﾗﾒｰﾀを設定してください。",
          kind == kKindPnp ? id::kTrPicturePnp : id::kTrPictureNpn,
          64,
          80,
          kTrRows};
}

ParamDialogLayout JfetLayout(PartKind kind) {
  return {id::kJfetSetDlg,
          "接合型FETの定数設定",
          "接合型電界効果ﾄﾗﾝｼﾞｽﾀ(JFET)の各種ﾊﾟﾗﾒｰﾀを設定してください。",
          kind == kKindPJfet ? id::kJfetPictureP : id::kJfetPictureN,
          64,
          80,
          kJfetRows};
}

ParamDialogLayout MosLayout(PartKind kind) {
  // MOS kinds from kKindNMos to kKindPMosBackGate map to consecutive pictures from
  // kMosPictureFirst, so kKindNMos + 1 shows kMosPictureFirst + 1. Any other kind shows the first
  // picture.
  const int offset = kind >= kKindNMos && kind <= kKindPMosBackGate ? kind - kKindNMos : 0;
  return {id::kMosfetSetDlg,
          "MOS型FETの定数設定",
          "MOS型電界効果ﾄﾗﾝｼﾞｽﾀ(MOSFET)の各種ﾊﾟﾗﾒｰﾀを設定してください。",
          id::kMosPictureFirst + offset,
          64,
          80,
          kMosRows};
}

}  // namespace

TrSetDlg::TrSetDlg(QWidget* parent, CircuitModel& model, int part_index)
    : ParamRowDlg(parent, TrLayout(KindAt(model, part_index)), id::kEditRead) {
  auto* record = PartParams<TransistorParamRecord>(model, part_index, parent);
  if (!record) return;
  // The bipolar rules receive the part itself, while the FET rules below receive only its kind.
  rules_ = std::make_unique<TrSetRules>(controls_, *PartAt(model, part_index), *record, this);
  rules_->Open();
  can_open_ = true;
}

JFETSetDlg::JFETSetDlg(QWidget* parent, CircuitModel& model, int part_index)
    : ParamRowDlg(parent, JfetLayout(KindAt(model, part_index)), id::kFetEditRead) {
  auto* record = PartParams<JfetParamRecord>(model, part_index, parent);
  if (!record) return;
  rules_ = std::make_unique<JfetSetRules>(controls_, KindAt(model, part_index), *record, this);
  rules_->Open();
  can_open_ = true;
}

MOSFETSetDlg::MOSFETSetDlg(QWidget* parent, CircuitModel& model, int part_index)
    : ParamRowDlg(parent, MosLayout(KindAt(model, part_index)), id::kFetEditRead) {
  auto* record = PartParams<MosfetParamRecord>(model, part_index, parent);
  if (!record) return;
  rules_ = std::make_unique<MosfetSetRules>(controls_, KindAt(model, part_index), *record, this);
  rules_->Open();
  can_open_ = true;
}

}  // namespace zb
