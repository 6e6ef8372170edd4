/*
 * Drives the op-amp part-model dialog: edit_ is the working parameter record and original_ the
 * copy last committed. Both are loaded from the model table or a library entry, and ApplyToPart
 * writes edit_ back along with the kind, the gain text and the supply label. The supply voltage
 * lives both as view text and as label 2; DelayedUpdate normalises that text, and
 * DescribeOtherChanges and ApplyToPart run it first. CheckParameter keeps the pole frequencies
 * ordered and the offset current within half the bias current.
 */
#include "partlib/op_amp_set_pro_core.h"

#include <cmath>

#include "common/si_value.h"
#include "model/record_text.h"
#include "partlib/model_library.h"
#include "platform/cp932.h"

namespace zb {

namespace {

using OP = OpAmpParam;

constexpr std::size_t kSupplyTextMax = 29;

}  // namespace

OpAmpSetProCore::OpAmpSetProCore(ModelDialogHost& host, int part_index, std::string_view category)
    : PartsSetupProCore(host, part_index, category),
      type_row_("MOD", platform::Utf8ToCp932("入力ﾀｲﾌﾟ(0=BTr,1=JFET,2=MOS)")) {
  junction_.word = 0;
  junction_[DiodeParam::IS] = 1e-16;
  junction_[DiodeParam::N] = 1.0;
  junction_[DiodeParam::RS] = 0.0;
  junction_[DiodeParam::CJO] = 0.0;
  junction_[DiodeParam::VJ] = 1.0;
  junction_[DiodeParam::M] = 0.5;
  junction_[DiodeParam::FC] = 0.5;
  junction_[DiodeParam::TT] = 0.0;
  junction_[DiodeParam::BV] = 1e12;
  junction_[DiodeParam::IBV] = 1e-10;
}

void OpAmpSetProCore::AdjustLabels(std::array<std::string, 3>& labels) {
  // A placed op-amp's label is its display text and its supply; the dialog
  // keeps the model name second and the supply third.
  if (labels[2].empty() && !labels[1].empty()) {
    // E.g. {name, "15", ""} becomes {name, "", "15"}; a third label that is already filled is
    // kept.
    labels[2] = labels[1];
    labels[1].clear();
  }
}

void OpAmpSetProCore::SetupSupply() {
  const std::string& kept = Labels()[2];
  View().SetSupplyText(kept.empty() ? "11" : kept);
}

void OpAmpSetProCore::LoadPartModel() {
  const auto& table = Model().OpAmpParams;
  // Number() counts from 1; a number outside the table loads a default record instead of indexing
  // past it.
  const int at = Number() - 1;
  edit_ = at >= 0 && at < static_cast<int>(table.size()) ? table[at] : OpAmpParamRecord{};
  original_ = edit_;
  const std::string& kept = Labels()[2];
  View().SetSupplyText(kept.empty() ? "15" : kept);
  View().RepaintPicture();
}

std::string OpAmpSetProCore::SupplyLabel() const {
  // The const_cast reaches the non-const View(); the text is cut to a prefix within 29 bytes that
  // the CP932 helper allows.
  const std::string text = const_cast<OpAmpSetProCore*>(this)->View().SupplyText();
  return "  -" + text.substr(0, platform::SafePrefixLengthCp932(text, kSupplyTextMax)) + "V  ";
}

std::vector<std::string> OpAmpSetProCore::BuiltInSubTypes() const {
  std::vector<std::string> out;
  for (std::string_view s : {"ﾊﾞｲﾎﾟｰﾗ ﾄﾗﾝｼﾞｽﾀ", "接合型FET", "MOS型FET"}) {
    out.push_back(platform::Utf8ToCp932(s));
  }
  return out;
}

void OpAmpSetProCore::LoadLibraryEntry(const LibraryModel& model) {
  edit_.word = model.word;
  // Copies only as many values as both records hold; values past the library entry's count keep
  // what edit_ had.
  for (std::size_t i = 0; i < edit_.values.size() && i < model.values.size(); ++i) {
    edit_.values[i] = model.values[i];
  }
  original_ = edit_;
}

int OpAmpSetProCore::PictureId() const {
  const double ib = edit_[OP::IB];
  if (ib == 0.0) return 5075;
  // A sub-type outside 0..2 counts as 0. E.g. word 1 with a negative IB gives 5069 + 2 + 1 = 5072;
  // an IB of zero gives 5075 whatever the word.
  const int type = edit_.word >= 0 && edit_.word <= 2 ? edit_.word : 0;
  return 5069 + type * 2 + (ib > 0.0 ? 0 : 1);
}

void OpAmpSetProCore::ParameterChanged(int parameter) {
  if (parameter == OpAmpParamRecord::IndexOf(OP::IOS) ||
      parameter == OpAmpParamRecord::IndexOf(OP::IB)) {
    View().RepaintPicture();
  }
}

int OpAmpSetProCore::CheckParameter(double v, int parameter) {
  const int first = OpAmpParamRecord::IndexOf(OP::BW);
  const int second = OpAmpParamRecord::IndexOf(OP::F2);
  const int third = OpAmpParamRecord::IndexOf(OP::F3);
  double& f1 = edit_[OP::BW];
  double& f2 = edit_[OP::F2];
  double& f3 = edit_[OP::F3];
  int refresh = 0;
  // The pole frequencies stay ordered BW <= F2 <= F3, and a negative one turns off itself and
  // every later one. E.g. with F2 = 1e6, a BW of 2e6 is cut to 1e6.
  if (parameter == first) {
    if (v >= 0.0) {
      if (f2 > 0.0 && v > f2) v = f2;
    } else {
      f2 = f3 = -1.0;
      v = -1.0;
      refresh = 1;
    }
  } else if (parameter == second) {
    if (v >= 0.0) {
      // E.g. BW = 1e3, F3 = 1e5, new F2 = 5e5: max gives 5e5, then min with F3 gives 1e5.
      v = f1 < 0.0 ? -1.0 : std::max(v, f1);
      if (f3 > 0.0) v = std::min(v, f3);
    } else {
      f3 = -1.0;
      v = -1.0;
      refresh = 1;
    }
  } else if (parameter == third) {
    v = v < 0.0 || f2 < 0.0 ? -1.0 : std::max(v, f2);
  } else if (parameter == OpAmpParamRecord::IndexOf(OP::IB)) {
    double& ios = edit_[OP::IOS];
    // |IOS| may be at most half of |IB|; the other current is moved and keeps its sign. E.g. IB
    // set to 1e-6 with IOS = -8e-7 makes IOS -5e-7.
    if (std::abs(ios) > std::abs(v) / 2.0) {
      ios = std::copysign(std::abs(v) / 2.0, ios);
      refresh = 1;
    }
  } else if (parameter == OpAmpParamRecord::IndexOf(OP::IOS)) {
    double& ib = edit_[OP::IB];
    if (2.0 * std::abs(v) > std::abs(ib)) {
      ib = std::copysign(2.0 * std::abs(v), ib);
      refresh = 1;
    }
  }
  if (parameter >= 0 && parameter < static_cast<int>(edit_.values.size())) {
    edit_.values[parameter] = v;
  }
  return refresh;
}

bool OpAmpSetProCore::SetPartNumber(int number) {
  if (PartsSetupProCore::SetPartNumber(number)) {
    View().CheckChoice(Kind() == kKindOpAmpSupply ? kSupplyPinsButton : kNoSupplyPinsButton);
  }
  // Returns false whatever the base call returned; on its success the radio button is set to match
  // the kind.
  return false;
}

std::string OpAmpSetProCore::DescribeOtherChanges() {
  std::string text;
  const int index = FindPartByNumber(-1);
  if (index >= 0 && Model().Parts[index].kind != Kind()) text = "電源端子表示";
  // Normalising first makes the comparison use the normalised text rather than what was typed.
  DelayedUpdate();
  if (View().SupplyText() != Labels()[2]) {
    if (!text.empty()) text += " , ";
    text += "電源電圧値";
  }
  return text;
}

bool OpAmpSetProCore::PollKindChoice() {
  const bool supply_edited = View().TakeSupplyModified();
  const int checked = View().CheckedChoice();
  if (checked == kSupplyPinsButton && Kind() == kKindOpAmp) SetKind(kKindOpAmpSupply);
  if (checked == kNoSupplyPinsButton && Kind() == kKindOpAmpSupply) SetKind(kKindOpAmp);
  return supply_edited;
}

void OpAmpSetProCore::DelayedUpdate() {
  const std::string text = View().SupplyText();
  const std::string cut = text.substr(0, platform::SafePrefixLengthCp932(text, kSupplyTextMax));
  // The sign is dropped, so "-12" and "12" give the same text; the view is rewritten only when the
  // normalised text differs.
  const std::string normal = FormatSiValue(std::abs(ParseSiValue(cut)), kKindResistor, 4);
  if (normal != text) View().SetSupplyText(normal);
  View().RepaintPicture();
}

void OpAmpSetProCore::ApplyToPart() {
  // original_ is committed even when no part is found and nothing is written back.
  DelayedUpdate();
  original_ = edit_;
  const int index = FindPartByNumber(-1);
  if (index < 0) return;
  auto& table = Model().OpAmpParams;
  const int at = Number() - 1;
  if (at >= 0 && at < static_cast<int>(table.size())) table[at] = edit_;
  Host().ChangePartType(index, Kind());
  SetRecordText(Model().Parts[index].value_text, FormatSiValue(edit_[OP::GAIN], kKindGenerator, 0));
  const std::string supply = View().SupplyText();
  MutableLabels()[2] =
      supply.substr(0, platform::SafePrefixLengthCp932(supply, model_dialog::kLabelTextMax));
  PartsSetupProCore::ApplyToPart();
}

}  // namespace zb
