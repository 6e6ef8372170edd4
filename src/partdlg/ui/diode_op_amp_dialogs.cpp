/*
 * Describes the four parameter dialogs as constant row tables (edit id, label, unit, help text)
 * bundled into ParamDialogLayout values, and adds a colour radio group for the LED dialog. Each
 * constructor looks up the part's parameter record, builds that dialog's rules over the shared
 * controls with the dialog as owner, and opens them. A dialog whose record is not found keeps no
 * rules and leaves can_open_ unset. The Zener and LED dialogs use the same diode record type as
 * the diode dialog, with their own rules.
 */
#include "partdlg/ui/diode_op_amp_dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "partdlg/part_params.h"
#include "partdlg/partdlg_ids.h"

namespace zb {

namespace id = partdlg_id;

namespace {

// The anode resistance, junction capacitance and breakdown texts are shared by the diode, Zener
// and LED tables.
constexpr const char* kRsHelp = "このｱﾉｰﾄﾞ抵抗は、特に必要がない限り0のままにしておいてください。";
constexpr const char* kCjoHelp =
    "逆方向回復時間に影響します。実際の容量は、電極間電圧によって変化します。";
constexpr const char* kVbHelp =
    "逆方向に電圧を掛けた時に-10mA流れる時の電圧を指定します。ﾏｲﾅｽの符号はいりません。";
constexpr const char* kRsLabel = "RS(ｱﾉｰﾄﾞ抵抗)の設定";
constexpr const char* kCjoLabel = "CJO(0ﾊﾞｲｱｽ接合容量)の設定";
constexpr const char* kVbLabel = "VB(逆方向降伏電圧)の設定";
constexpr const char* kOhm = "ｵｰﾑ";

constexpr ParamRow kOpAmpRows[] = {
    {id::kOpAmpGain, "ｵｰﾌﾟﾝ ﾙｰﾌﾟ ｹﾞｲﾝ(G)の設定", "倍",
     "何も帰還をかけない時の増幅度を指定します。\n0と指定すると10000倍(+80dB)になります。"},
    {id::kOpAmpBandwidth, "帯域幅(BW)の設定", "Hz",
     "ｵｰﾌﾟﾝﾙｰﾌﾟｹﾞｲﾝが-3dB減衰するところの周波数を指定します。無限大の時は、-1とします。"},
    {id::kOpAmpSlewRate, "ｽﾙｰﾚｰﾄ(SR)の設定", "V/us",
     "出力が1usあたり何ﾎﾞﾙﾄまで変化できるのか指定します。無限大の時は、-1とします。"},
    {id::kOpAmpOutputR, "出力抵抗(R)の設定", kOhm,
     "出力に直列につながる抵抗の値を指定します。特に必要ではない場合、0にしてください。"},
    {id::kOpAmpSaturation, "飽和電圧(VP)の設定", "V",
     "電源電圧と最大出力電圧の差を指定します。0にすればRail to Railの出力になります。"},
};
constexpr ParamDialogLayout kOpAmpLayout{id::kOpAmpSetDlg,
                                         "オペアンプの定数設定",
                                         "ｵﾍﾟｱﾝﾌﾟの各種ﾊﾟﾗﾒｰﾀを設定してください。",
                                         id::kOpAmpPicture,
                                         64,
                                         128,
                                         kOpAmpRows};

constexpr ParamRow kDiodRows[] = {
    {id::kDiodRatedCurrent, "IF(定格電流)の設定", "A",
     "同じ電流であれば、定格電流が大きい方が順方向電圧が小さくなります。"},
    {id::kDiodRs, kRsLabel, kOhm, kRsHelp},
    {id::kDiodCjo, kCjoLabel, "F", kCjoHelp},
    {id::kDiodVb, kVbLabel, "V", kVbHelp, 0, true},
};
constexpr ParamDialogLayout kDiodLayout{id::kDiodSetDlg,
                                        "ダイオードの定数設定",
                                        "ﾀﾞｲｵｰﾄﾞの各種ﾊﾟﾗﾒｰﾀを設定してください。",
                                        id::kDiodPicture,
                                        64,
                                        64,
                                        kDiodRows};

constexpr ParamRow kZdRows[] = {
    {id::kZdVz, "VZ(ﾂｪﾅｰ電圧)の設定", "V",
     "ﾂｪﾅｰ電圧は、電流を10mA 流した時の電圧値で指定してください。"},
    {id::kZdRs, kRsLabel, kOhm, kRsHelp},
    {id::kZdCjo, kCjoLabel, "F", kCjoHelp},
    {id::kZdRatedCurrent, "IF(定格電流)の設定", "A",
     "この値は、順方向に電流を流した時の電圧値に影響を及ぼします。"},
};
constexpr ParamDialogLayout kZdLayout{
    id::kZdSetDlg,
    "ツェナーダイオードの定数設定",
    "ﾂｪﾅｰﾀﾞｲｵｰﾄﾞ(定電圧ﾀﾞｲｵｰﾄﾞ)の電圧や各種ﾊﾟﾗﾒｰﾀを設定してください。",
    id::kZdPicture,
    64,
    64,
    kZdRows};

constexpr ParamRow kLedRows[] = {
    {id::kLedRs, kRsLabel, kOhm, kRsHelp},
    {id::kLedCjo, kCjoLabel, "F", kCjoHelp},
    {id::kLedVb, kVbLabel, "V", kVbHelp, 0, true},
};
constexpr ParamDialogLayout kLedLayout{id::kLedSetDlg,
                                       "ＬＥＤの定数設定",
                                       "LEDの発光色や各種ﾊﾟﾗﾒｰﾀを設定してください。",
                                       id::kLedPicture,
                                       64,
                                       64,
                                       kLedRows};

QWidget* ColourGroup(WidgetControls& controls) {
  // The names follow LedColours() order, one per colour up to kLedColourCount.
  static constexpr const char* kNames[kLedColourCount] = {"赤色", "緑色", "黄色", "青色"};
  auto* group = new QGroupBox(QString::fromUtf8("発光色の設定"));
  auto* row = new QHBoxLayout(group);
  for (int i = 0; i < kLedColourCount; ++i) {
    // Each radio is registered under its colour's id, so the LED rules reach it by id like the
    // edits. Adding it to the group's layout places it inside the group.
    row->addWidget(
        controls.Add(LedColours()[i].radio, new QRadioButton(QString::fromUtf8(kNames[i]))));
  }
  // The group goes to ParamRowDlg, which receives this function in the LED dialog's constructor.
  return group;
}

// The part and its record, or nulls after the box that says why not.
template <class Record>
std::pair<PartRecord*, Record*> Find(CircuitModel& model, int part_index, const void* owner) {
  // The part is looked up only when the record was found, so both come back null together.
  Record* record = PartParams<Record>(model, part_index, owner);
  return {record ? PartAt(model, part_index) : nullptr, record};
}

}  // namespace

OpAmpSetDlg::OpAmpSetDlg(QWidget* parent, CircuitModel& model, int part_index)
    : ParamRowDlg(parent, kOpAmpLayout, id::kEditRead) {
  const auto [part, record] = Find<OpAmpParamRecord>(model, part_index, parent);
  if (!record) return;
  // The rules keep references to `controls_` and the model's records, and get the dialog as owner
  // for their message boxes.
  rules_ = std::make_unique<OpAmpSetRules>(controls_, *part, *record, this);
  rules_->Open();
  // Set last, so a failed lookup leaves the dialog marked as unable to open.
  can_open_ = true;
}

DiodSetDlg::DiodSetDlg(QWidget* parent, CircuitModel& model, int part_index)
    : ParamRowDlg(parent, kDiodLayout, id::kEditRead) {
  const auto [part, record] = Find<DiodeParamRecord>(model, part_index, parent);
  if (!record) return;
  rules_ = std::make_unique<DiodSetRules>(controls_, *part, *record, this);
  rules_->Open();
  can_open_ = true;
}

ZdSetDlg::ZdSetDlg(QWidget* parent, CircuitModel& model, int part_index)
    : ParamRowDlg(parent, kZdLayout, id::kEditRead) {
  const auto [part, record] = Find<DiodeParamRecord>(model, part_index, parent);
  if (!record) return;
  rules_ = std::make_unique<ZdSetRules>(controls_, *part, *record, this);
  rules_->Open();
  can_open_ = true;
}

LedSetDlg::LedSetDlg(QWidget* parent, CircuitModel& model, int part_index)
    : ParamRowDlg(parent, kLedLayout, id::kEditRead, &ColourGroup) {
  const auto [part, record] = Find<DiodeParamRecord>(model, part_index, parent);
  if (!record) return;
  rules_ = std::make_unique<LedSetRules>(controls_, *part, *record, this);
  rules_->Open();
  can_open_ = true;
}

}  // namespace zb
