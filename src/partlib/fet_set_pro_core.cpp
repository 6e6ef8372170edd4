/*
 * Implements the FET part-model dialog's rules on top of PartsSetupProCore. IsJfet, taken from the
 * part's kind, picks either the JFET or the MOSFET record, and each edit method reads or writes
 * only that record. LoadPartModel and LoadLibraryEntry fill the edit record and its original copy.
 * CommitEdit and ApplyToPart make the edits the new original and write them into the model's table
 * and the part's value text. The sign of the record's word carries the channel and its magnitude
 * the sub-type; PollKindChoice flips kind, word and VTO together when the N/P choice changes.
 */
#include "partlib/fet_set_pro_core.h"

#include <cmath>
#include <cstdlib>

#include "common/fet_param.h"
#include "common/si_value.h"
#include "model/record_text.h"
#include "partlib/model_library.h"
#include "platform/cp932.h"

namespace zb {

namespace {

using JP = JfetParam;
using MP = MosfetParam;

// Copies the library word and as many values as both arrays hold; surplus record values keep what
// they had, and surplus library values are dropped.
template <class Record>
void CopyFromLibrary(Record& r, const LibraryModel& model) {
  r.word = model.word;
  for (std::size_t i = 0; i < r.values.size() && i < model.values.size(); ++i) {
    r.values[i] = model.values[i];
  }
}

}  // namespace

FetSetProCore::FetSetProCore(ModelDialogHost& host, int part_index, std::string_view category)
    : PartsSetupProCore(host, part_index, category) {}

void FetSetProCore::LoadPartModel() {
  // Part numbers start at 1, so number 0 or one past the table gives a default record rather than
  // a read out of range.
  const int at = Number() - 1;
  if (IsJfet()) {
    const auto& table = Model().JfetParams;
    jfet_ = at >= 0 && at < static_cast<int>(table.size()) ? table[at] : JfetParamRecord{};
    // The original starts equal to the edit, so OriginalParams and OriginalWord show no change
    // until something is edited.
    jfet_original_ = jfet_;
  } else {
    const auto& table = Model().MosfetParams;
    mosfet_ = at >= 0 && at < static_cast<int>(table.size()) ? table[at] : MosfetParamRecord{};
    mosfet_original_ = mosfet_;
  }
}

bool FetSetProCore::Enhancement() const {
  if (IsJfet()) return false;
  const double vto = mosfet_[MP::VTO];
  // An N channel is in enhancement mode for VTO >= 0 and a P channel for VTO <= 0, so a VTO of
  // exactly zero counts as enhancement for both.
  return Sign() > 0 ? vto >= 0.0 : vto <= 0.0;
}

double FetSetProCore::Beta() const { return IsJfet() ? jfet_[JP::BETA] : mosfet_[MP::BETA] / 2.0; }
double FetSetProCore::Vto() const { return IsJfet() ? jfet_[JP::VTO] : mosfet_[MP::VTO]; }
double FetSetProCore::Lambda() const { return IsJfet() ? jfet_[JP::LAMBDA] : mosfet_[MP::LAMBDA]; }

std::span<double> FetSetProCore::GetEditParams() {
  return IsJfet() ? std::span<double>(jfet_.values) : std::span<double>(mosfet_.values);
}

std::span<const double> FetSetProCore::OriginalParams() const {
  return IsJfet() ? std::span<const double>(jfet_original_.values)
                  : std::span<const double>(mosfet_original_.values);
}

std::int32_t FetSetProCore::EditWord() const { return IsJfet() ? jfet_.word : mosfet_.word; }

std::int32_t FetSetProCore::OriginalWord() const {
  return IsJfet() ? jfet_original_.word : mosfet_original_.word;
}

// Both records are committed whichever family is being edited, so each original matches its edit
// afterwards.
void FetSetProCore::CommitEdit() {
  jfet_original_ = jfet_;
  mosfet_original_ = mosfet_;
}

// An N channel stores sub_type + 1 (0 becomes 1) and a P channel the bitwise complement,
// -(sub_type + 1) (0 becomes -1), so GetSubType's magnitude minus one always returns the sub-type.
std::int32_t FetSetProCore::EncodeSubType(int sub_type) const {
  return Sign() > 0 ? sub_type + 1 : ~sub_type;
}

int FetSetProCore::GetSubType() const { return std::abs(EditWord()) - 1; }

void FetSetProCore::SetSubType(int sub_type) { Word() = EncodeSubType(sub_type); }

std::optional<ModelFamily> FetSetProCore::LibraryFamily() const {
  return IsJfet() ? ModelFamily::kJfet : ModelFamily::kMosfet;
}

std::vector<std::string> FetSetProCore::BuiltInSubTypes() const {
  std::vector<std::string> out;
  // The three built-in sub-type names are converted from UTF-8 to CP932 for the dialog.
  for (std::string_view s : {"汎用", "電力増幅", "高周波増幅"})
    out.push_back(platform::Utf8ToCp932(s));
  return out;
}

void FetSetProCore::LoadLibraryEntry(const LibraryModel& model) {
  if (IsJfet()) {
    CopyFromLibrary(jfet_, model);
    // A library entry replaces the edit and also becomes the original, so loading it alone does
    // not count as a change.
    jfet_original_ = jfet_;
  } else {
    CopyFromLibrary(mosfet_, model);
    mosfet_original_ = mosfet_;
  }
}

void FetSetProCore::AdjustTableSection(std::string& name) {
  // A section "Table" of an N-channel MOSFET becomes "MTablen", and that of a P-channel JFET
  // becomes "JTablep".
  name = Prefix() + name + (Sign() > 0 ? "n" : "p");
}

void FetSetProCore::ParameterChanged(int parameter) {
  // A MOSFET's VTO decides between enhancement and depletion pictures.
  if (!IsJfet() && parameter == MosfetParamRecord::IndexOf(MP::VTO)) View().RepaintPicture();
}

int FetSetProCore::CheckParameter(double value, int parameter) {
  const std::span<double> block = GetEditParams();
  // An index outside the edit block is ignored; 0 is returned in every case.
  if (parameter < 0 || parameter >= static_cast<int>(block.size())) return 0;
  const int vto_index =
      IsJfet() ? JfetParamRecord::IndexOf(JP::VTO) : MosfetParamRecord::IndexOf(MP::VTO);
  if (parameter == vto_index && IsJfet()) {
    // An N channel keeps VTO negative, a P channel positive.
    if (value == 0.0) value = -Sign();
    if (value * Sign() > 0.0) value = -value;
  } else if (parameter == vto_index) {
    const double stored = block[parameter];
    // For a MOSFET, a VTO that crosses zero is stored before the table (when there is one) redraws
    // its values under the new mode; a stored zero never triggers this. The store at the end
    // repeats the value.
    if ((stored < 0.0 && value > 0.0) || (stored > 0.0 && value < 0.0)) {
      // Enhancement and depletion show other variant texts.
      block[parameter] = value;
      if (Table()) Table()->ShowValues();
    }
  }
  block[parameter] = value;
  return 0;
}

bool FetSetProCore::IsUnchanged(int flags) const {
  // Flag bit 1 compares only the word's magnitude, which is the sub-type, not the sign that holds
  // the channel; the base class then checks the remaining flags.
  if ((flags & 1) && std::abs(EditWord()) != std::abs(OriginalWord())) return false;
  return PartsSetupProCore::IsUnchanged(flags & ~1);
}

bool FetSetProCore::SetPartNumber(int number) {
  if (!PartsSetupProCore::SetPartNumber(number)) return false;
  // After the base class accepts the number, the N or P radio button matching the new part's
  // channel is checked.
  View().CheckChoice(Sign() > 0 ? kNchButton : kPchButton);
  return true;
}

std::string FetSetProCore::GetSubject() const {
  const LayoutRow& row = Row(model_dialog::kRowSubject);
  // In state 1 the row's text is used whole. Otherwise the text is a comma list whose item 0 names
  // a JFET, item 1 a MOSFET and item 2 a back-gate MOSFET, and the whole text is returned when the
  // list is too short.
  if (row.state == 1) return row.text;
  const std::vector<std::string> items = CommaItems(row.text);
  const std::size_t item = IsJfet() ? 0 : BackGate() ? 2 : 1;
  return item < items.size() ? items[item] : row.text;
}

std::vector<std::string> FetSetProCore::PictureTexts() const {
  const LayoutRow& row = Row(model_dialog::kRowSubject);
  if (row.state != 0) return {};
  const std::vector<std::string> items = CommaItems(row.text);
  const std::size_t item = IsJfet() ? 0 : BackGate() ? 2 : 1;
  // The first text is 25 spaces. The variant's item follows and, for a MOSFET, item 3
  // (enhancement) or item 4 (depletion), each only when the list has it.
  std::vector<std::string> texts{std::string(25, ' ')};
  if (item < items.size()) texts.push_back(items[item]);
  if (!IsJfet()) {
    const std::size_t mode = Enhancement() ? 3 : 4;
    if (mode < items.size()) texts.push_back(items[mode]);
  }
  return texts;
}

int FetSetProCore::PictureId() const {
  const bool n = Sign() > 0;
  if (IsJfet()) return n ? 5095 : 5096;
  // Back-gate MOSFETs count from 5101 and other MOSFETs from 5097; a P-channel depletion back-gate
  // part gives 5101 + 2 + 1 = 5104.
  const int base = BackGate() ? 5101 : 5097;
  // N enhancement, P enhancement, N depletion, P depletion.
  return base + (Enhancement() ? 0 : 2) + (n ? 0 : 1);
}

std::string FetSetProCore::DescribeOtherChanges() {
  const int index = FindPartByNumber(-1);
  // When the part found by FindPartByNumber(-1) has a different kind from the one being edited,
  // the change reported is the channel choice.
  if (index >= 0 && Model().Parts[index].kind != Kind()) return "Nch,Pch指定";
  return {};
}

bool FetSetProCore::PollKindChoice() {
  const int checked = View().CheckedChoice();
  // Only a button that disagrees with the current channel acts: N checked on a P part, or P
  // checked on an N part.
  const bool to_n = checked == kNchButton && Sign() < 0;
  const bool to_p = checked == kPchButton && Sign() > 0;
  if (!to_n && !to_p) return false;
  // N kinds are odd and each sits one below its P kind, so kind 52 becomes 51 when switched to N.
  SetKind(Kind() + (to_n ? -1 : 1));
  // The word's sign follows the new channel while its magnitude, the sub-type, is kept.
  Word() = to_n ? std::abs(Word()) : -std::abs(Word());
  if (IsJfet()) {
    // A JFET's VTO takes the new channel's sign (negative for N). A MOSFET's VTO is negated, so an
    // enhancement part stays enhancement and a depletion part stays depletion.
    jfet_[JP::VTO] = to_n ? -std::abs(jfet_[JP::VTO]) : std::abs(jfet_[JP::VTO]);
  } else {
    mosfet_[MP::VTO] = -mosfet_[MP::VTO];
  }
  // Sub-type list, library, parameter window, table, graph and picture are rebuilt in this order;
  // where a rebuild returns false, the existing window only shows its values again.
  FillSubTypeList();
  ReloadLibrary();
  if (!RebuildParamWindow() && View().ParamWindowExists()) View().ParamWindowShowValues();
  RebuildParamTable(true);
  if (!RebuildGraphWindow(false)) RefreshGraph(-1, true);
  View().RepaintPicture();
  return false;
}

void FetSetProCore::ApplyToPart() {
  // The edits become the original before anything is written, and the method stops there when the
  // part is not found.
  CommitEdit();
  const int index = FindPartByNumber(-1);
  if (index < 0) return;
  const int at = Number() - 1;
  double beta = 0.0;
  double vto = 0.0;
  if (IsJfet()) {
    auto& table = Model().JfetParams;
    if (at >= 0 && at < static_cast<int>(table.size())) table[at] = jfet_;
    beta = jfet_[JP::BETA];
    vto = jfet_[JP::VTO];
  } else {
    auto& table = Model().MosfetParams;
    if (at >= 0 && at < static_cast<int>(table.size())) table[at] = mosfet_;
    beta = mosfet_[MP::BETA];
    vto = mosfet_[MP::VTO];
  }
  // The part takes the edited kind, and its value text is BETA and VTO combined by ScaleFetParam
  // and formatted to 4 digits, before the base class applies its own part.
  Host().ChangePartType(index, Kind());
  SetRecordText(Model().Parts[index].value_text,
                FormatSiValue(ScaleFetParam(Kind(), beta, vto), kKindGenerator, 4));
  PartsSetupProCore::ApplyToPart();
}

std::string FetSetProCore::ExpandTestCell(std::string_view text) {
  // Only texts starting "*1" to "*9" are expanded, and anything after the digit is ignored; every
  // other text is returned as given.
  if (text.size() < 2 || text[0] != '*' || text[1] < '1' || text[1] > '9') {
    return std::string(text);
  }
  const int n = text[1] - '0';
  const double vto = Vto();
  // The result is kept in cells_[n - 1], so "*3" fills the third cell.
  std::string& cell = cells_[n - 1];
  if (n == 1) {
    // Cell 1 is 2·VTO for an enhancement part and 0 otherwise, and cell 5 is the reverse; a JFET
    // never counts as enhancement, so its cell 1 is 0 and its cell 5 is 2·VTO.
    cell = FormatSiValue(Enhancement() ? 2.0 * vto : 0.0, kKindGenerator, 1);
  } else if (n == 5) {
    cell = FormatSiValue(Enhancement() ? 0.0 : 2.0 * vto, kKindGenerator, 4);
  } else {
    double i =
        IsJfet() ? jfet_[JP::BETA] * vto * vto : std::pow(mosfet_[MP::BETA], 0.25) * vto * vto;
    if (n == 3) i *= 1.5;
    if (n == 4) i *= 2.0;
    // Values of 1 or more are floored and shown with 3 digits, smaller ones with 2.
    cell = i < 1.0 ? FormatSiValue(i, kKindGenerator, 2)
                   : FormatSiValue(std::floor(i), kKindGenerator, 3);
  }
  return cell;
}

}  // namespace zb
