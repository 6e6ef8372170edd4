/*
 * Holds the part-model dialog's state and its work on the circuit: which part of its kind it
 * edits, the layout rows copied from the dialog layouts, the parameter table built from the
 * parameter sections, and writing an edit into the part's label. The view and timers are reached
 * through ModelDialogView and TimerPort set by Attach, which must come before any method that uses
 * the view. number_ holds the designator number and is negative while the dialog is hidden; most
 * lookups go through FindPartByNumber against the host's circuit model. Free helpers split comma
 * lists and decide how each layout row places its control.
 */
#include "partlib/parts_setup_pro_core.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/si_value.h"
#include "model/record_text.h"
#include "model/selection_copy.h"
#include "partlib/model_library.h"
#include "partlib/param_sections.h"
#include "partlib/parts_library.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

namespace zb {

namespace md = model_dialog;

namespace {

// A painted row without variant text shows 17 blanks, and a variant text shorter than 18 bytes is
// padded to 18.
constexpr int kPaintedBlanks = 17;
constexpr std::size_t kPaintedPad = 18;

std::string CutCp932(std::string_view text, std::size_t max_bytes) {
  // The length comes from SafePrefixLengthCp932, so the cut keeps to CP932 character boundaries
  // within max_bytes.
  return std::string(text.substr(0, platform::SafePrefixLengthCp932(text, max_bytes)));
}

}  // namespace

std::vector<std::string> CommaItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t from = 0;
  // There is always one item more than there are commas: "a,,b" gives "a", "" and "b", and an
  // empty text gives one empty item.
  for (;;) {
    const std::size_t comma = platform::FindCharCp932(text, ',', from);
    items.emplace_back(
        text.substr(from, comma == std::string_view::npos ? text.npos : comma - from));
    if (comma == std::string_view::npos) return items;
    from = comma + 1;
  }
}

// A row whose text is empty or starts with ';' counts as having no text.
bool RowTextGiven(std::string_view text) { return !text.empty() && text.front() != ';'; }

ControlPlacement PlaceControlRule(LayoutRow& row, bool has_control, IntPoint control_at,
                                  md::RowUse use, bool param_window_exists) {
  ControlPlacement p;
  // A coordinate of -1 in the row takes the control's own place, written back into the row.
  if (has_control) {
    if (row.x == -1) row.x = control_at.x;
    if (row.y == -1) row.y = control_at.y;
  }
  const bool given = RowTextGiven(row.text);
  // A painted-text row never keeps a control: it is painted when its state is positive, and any
  // control it has is destroyed.
  if (given && use == md::RowUse::kPaintedText) {
    p.paint = row.state > 0;
    p.destroy = has_control;
    return p;
  }
  // A state of 0 or below removes the row's control.
  if (row.state <= 0) {
    p.destroy = has_control;
    return p;
  }
  if (given) {
    switch (use) {
      case md::RowUse::kListItems:
      case md::RowUse::kListBoxItems:
        p.set_items = true;
        p.items = CommaItems(row.text);
        break;
      case md::RowUse::kCaptionPair: {
        const std::vector<std::string> pair = CommaItems(row.text);
        p.set_caption = true;
        // The first caption is used without a parameter window and the second when one exists; a
        // single caption serves both.
        p.text = !param_window_exists || pair.size() < 2 ? pair[0] : pair[1];
        break;
      }
      case md::RowUse::kWindowText:
        p.set_text = true;
        p.text = row.text;
        break;
      default:
        break;
    }
  }
  p.move = true;
  p.at = {row.x, row.y};
  // State 1 places the control enabled; a larger state places it disabled.
  p.enabled = row.state == 1;
  return p;
}

bool& PartsSetupProCore::SharedBusyFlag() {
  static bool busy = false;
  return busy;
}

PartsSetupProCore::PartsSetupProCore(ModelDialogHost& host, int part_index,
                                     std::string_view category)
    : host_(host),
      category_(category),
      part_index_(part_index),
      curves_(static_cast<std::size_t>(kMaxCurves) * kMaxCurvePoints, kNoPoint) {
  const DialogLayouts& layouts = host_.Library().Layouts();
  layout_section_ = layouts.FindSection(category_);
  if (layout_section_ >= 0) {
    // A copy: PlaceControl keeps a control's own place in its row.
    rows_ = layouts.Section(layout_section_).rows;
    const LayoutRow& r = Row(md::kRowTable);
    table_origin_ = {r.x, r.y};
  }
}

PartsSetupProCore::~PartsSetupProCore() = default;

void PartsSetupProCore::Attach(ModelDialogView& view, TimerPort& timers) {
  view_ = &view;
  timers_ = &timers;
}

const LayoutRow& PartsSetupProCore::Row(int row) const {
  // An out-of-range row reads as the empty no_row_.
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : no_row_;
}

LayoutRow& PartsSetupProCore::MutableRow(int row) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) return rows_[row];
  // no_row_ is reset on each call, so a write through it for a missing row does not persist.
  no_row_ = LayoutRow{};
  return no_row_;
}

void PartsSetupProCore::SetPaintFlag(int row, bool on) {
  if (row >= 0 && row < md::kPaintedRows) paint_[row] = on;
}

std::vector<PartsSetupProCore::PaintedRow> PartsSetupProCore::PaintedRows() {
  std::vector<PaintedRow> out;
  // Nothing is painted until a parameter-table section has been found.
  if (!has_table_) return out;
  for (int r = 0; r < md::kPaintedRows; ++r) {
    if (!paint_[r]) continue;
    const LayoutRow& row = Row(r);
    const std::optional<std::string> text = PickVariantText(row.text);
    std::string shown = text ? *text : std::string(kPaintedBlanks, ' ');
    if (shown != row.text && shown.size() < kPaintedPad) shown.resize(kPaintedPad, ' ');
    out.push_back({{row.x, row.y}, shown});
  }
  return out;
}

void PartsSetupProCore::StartTimer(int id, int milliseconds, std::string_view caption) {
  if (timers_) StartTimerWithRetry(*timers_, id, milliseconds, caption);
}

void PartsSetupProCore::SetupWindow() {
  SelectPart(-1);
  // SelectPart(-1) keeps the constructor's part index when it is of this kind and loads its model
  // before the controls and lists are filled.
  StartTimer(md::kPollTimer, md::kPollMilliseconds, md::kSetupTimerCaption);
  if (HasLayout()) view_->PlaceControls();
  RebuildParamTable(false);
  FillSubTypeList();
  SelectSubType(GetSubType());
  if (table_) table_->RecomputeRow(-1);
  FillModelList();
  ShowModelName();
  ShowDesignator();
}

void PartsSetupProCore::Destroy() {
  if (!timers_) return;
  timers_->KillTimer(md::kPollTimer);
  timers_->KillTimer(md::kQueueTimer);
  timers_->KillTimer(md::kDelayedTimer);
}

PartRecord* PartsSetupProCore::CurrentPart() {
  const int index = FindPartByNumber(-1);
  if (index < 0) return nullptr;
  // part_index_ is refreshed from the number on each call.
  part_index_ = index;
  return &Model().Parts[index];
}

void PartsSetupProCore::SelectPart(int part_index) {
  CircuitModel& m = Model();
  // An index out of range or of another kind is ignored; the stored index is used, and failing
  // that the part is searched for by number.
  if (part_index >= 0 && part_index < m.PartCount && IsMyKind(m.Parts[part_index].kind)) {
    part_index_ = part_index;
  }
  const bool mine =
      part_index_ >= 0 && part_index_ < m.PartCount && IsMyKind(m.Parts[part_index_].kind);
  // With no part of this kind found, nothing changes.
  if (!mine && !FindCurrentPart()) return;
  const PartRecord& p = m.Parts[part_index_];
  kind_ = p.kind;
  number_ = p.DesignatorNumber();
  LoadPartModel();
  LoadModelName();
}

bool PartsSetupProCore::FindCurrentPart() {
  const int number = std::abs(number_);
  // Number 0 means no part.
  if (number == 0) return false;
  const CircuitModel& m = Model();
  for (int i = 0; i < m.PartCount; ++i) {
    if (IsMyKind(m.Parts[i].kind) && m.Parts[i].DesignatorNumber() == number) {
      part_index_ = i;
      return true;
    }
  }
  return false;
}

bool PartsSetupProCore::IsMyKindAlive(PartKind kind) const {
  return IsMyKind(kind) && view_ != nullptr && view_->WindowExists();
}

int PartsSetupProCore::GetMaxPartNumber() const {
  const CircuitModel& m = Model();
  int highest = 0;
  for (int i = 0; i < m.PartCount; ++i) {
    if (IsMyKind(m.Parts[i].kind)) highest = std::max(highest, m.Parts[i].DesignatorNumber());
  }
  return highest;
}

int PartsSetupProCore::FindPartByNumber(int number) const {
  // -1 stands for the current number; a zero or negative number, as in a hidden dialog, finds
  // nothing.
  if (number == -1) number = number_;
  if (number <= 0) return -1;
  const CircuitModel& m = Model();
  for (int i = 0; i < m.PartCount; ++i) {
    if (IsMyKind(m.Parts[i].kind) && m.Parts[i].DesignatorNumber() == number) return i;
  }
  return -1;
}

bool PartsSetupProCore::SetPartNumber(int number) {
  const int index = FindPartByNumber(number);
  if (index < 0) return false;
  const PartKind old = kind_;
  number_ = number;
  part_index_ = index;
  kind_ = Model().Parts[index].kind;
  // True only when the new part's kind differs, which tells SwitchPart to rebuild the
  // kind-dependent windows.
  return kind_ != old;
}

std::string PartsSetupProCore::GetDesignator() const {
  // The magnitude is shown, so number_ -3 still shows number 3 after the prefix.
  return std::string(DesignatorPrefix(kind_, 0)) + std::to_string(std::abs(number_));
}

std::string PartsSetupProCore::GetSubject() const {
  return HasLayout() ? Row(md::kRowSubject).text : std::string();
}

std::string PartsSetupProCore::GetSubTypeCaption() {
  const LayoutRow& row = Row(md::kRowSubTypeCaption);
  if (PaintFlag(md::kRowSubTypeCaption)) return PickVariantText(row.text).value_or(std::string());
  if (RowTextGiven(row.text)) return row.text;
  // With neither a painted nor a given caption, a fixed caption converted to CP932 is returned,
  // like the layout texts.
  return platform::Utf8ToCp932("入力ﾀｲﾌﾟの選択");
}

void PartsSetupProCore::LoadModelName() {
  labels_ = {};
  if (part_index_ < 0 || part_index_ >= Model().PartCount) return;
  const std::string_view label = RecordText(Model().Parts[part_index_].label_text);
  std::size_t from = 0;
  // The label holds up to three tab-separated texts: "a\tb" gives "a", "b" and "", and anything
  // after a third tab is dropped.
  for (int i = 0; i < 3; ++i) {
    const std::size_t tab = label.find('\t', from);
    labels_[i] =
        std::string(label.substr(from, tab == std::string_view::npos ? label.npos : tab - from));
    if (tab == std::string_view::npos) break;
    from = tab + 1;
  }
  AdjustLabels(labels_);
}

std::string PartsSetupProCore::ModelNameFromBox() const {
  std::string text = CutCp932(view_->ModelNameText(), md::kModelNameText);
  // A leading '*' marks an unlisted name and is not part of the name.
  if (!text.empty() && text.front() == '*') text.erase(0, 1);
  return text;
}

void PartsSetupProCore::ShowModelName(std::optional<std::string_view> name) {
  const std::string n = name ? std::string(*name) : GetModelName();
  const bool starred = !n.empty() && n.front() == '*';
  const std::string bare = starred ? n.substr(1) : n;
  // A leading "*" marks a name the library list does not hold.
  if (!bare.empty() && view_->SelectModelName(bare)) {
    view_->SetModelNameText(bare);
  } else {
    view_->SetModelNameText("*" + bare);
  }
}

void PartsSetupProCore::ShowDesignator() { view_->SetDesignatorText(GetDesignator()); }

void PartsSetupProCore::FillSubTypeList() {
  const LayoutRow& row = Row(md::kRowSubTypeList);
  const std::vector<std::string> items =
      RowTextGiven(row.text) ? CommaItems(row.text) : BuiltInSubTypes();
  view_->SetSubTypeItems(items);
  view_->SelectSubTypeItem(GetSubType());
}

void PartsSetupProCore::FillModelList() {
  const std::string before = view_->ModelNameText();
  view_->ClearModelList();
  model_count_ = 0;
  if (const std::optional<ModelFamily> family = LibraryFamily()) {
    const ModelLibrary& lib = host_.Library().Library(*family);
    // Only entries whose word equals the encoded sub type are listed.
    const std::int32_t code = EncodeSubType(SubTypeSelection());
    for (int i = 0; i < lib.Count(); ++i) {
      if (lib.Model(i).word == code) view_->AddModelName(lib.Model(i).name);
    }
    // The count is capped at kMaxLibraryModels, though every matching entry is listed.
    model_count_ = std::min(lib.Count(), kMaxLibraryModels);
  }
  // The name that was in the box is shown again, selected if the new list holds it.
  ShowModelName(before);
}

void PartsSetupProCore::ReloadLibrary() {
  if (const std::optional<ModelFamily> family = LibraryFamily()) {
    host_.Library().ReadModelLibrary(*family);
  }
  FillModelList();
}

int PartsSetupProCore::SubTypeSelection() const {
  const int selected = view_ ? view_->SubTypeItem() : -1;
  // Falls back to the stored sub type when the view has no selection or none is attached.
  return selected >= 0 ? selected : GetSubType();
}

void PartsSetupProCore::SelectSubType(int sub_type) {
  SetSubType(sub_type);
  view_->SelectSubTypeItem(sub_type);
  if (table_) {
    table_->SetSelector(sub_type);
    table_->ShowValues();
  }
}

bool PartsSetupProCore::RebuildParamTable(bool recompute) {
  if (!HasLayout()) return false;
  std::string name = Row(md::kRowTable).text;
  AdjustTableSection(name);
  const ParamSections& sections = host_.Library().Sections();
  const int index = sections.FindSection(name);
  // Once set, has_table_ stays true.
  if (index >= 0) has_table_ = true;
  // With the same section or none found, the existing table only reselects its sub type and, if
  // asked, recomputes.
  if (index < 0 || index == table_section_ || !has_table_) {
    if (table_ && recompute) {
      table_->SetSelector(GetSubType());
      table_->ShowValues();
      table_->RecomputeRow(-1);
    }
    return false;
  }
  if (table_) {
    // The old table's area is dropped before the new table is built at the same origin.
    view_->DropTable(table_rect_);
    table_.reset();
  }
  table_ = std::make_unique<PramMng>(sections, index, table_origin_, this,
                                     view_->TableFields().Geometry());
  table_section_ = index;
  table_->CreateFields(view_->TableFields());
  const IntRect rect = table_->GetRect();
  // The dialog is refitted only when the table's rectangle differs from the last one.
  if (!(rect == table_rect_)) {
    table_rect_ = rect;
    view_->FitToTable(rect);
  }
  table_->SetSelector(GetSubType());
  table_->ShowValues();
  if (recompute) table_->RecomputeRow(-1);
  view_->RepaintTable();
  return true;
}

bool PartsSetupProCore::RebuildParamWindow() {
  if (!HasLayout() || !view_->ParamWindowExists()) return false;
  // The window's constructor names its section the same way.
  std::string name = Row(md::kRowParamWindow).text;
  AdjustParamWindowSection(name);
  // If the open window already uses this section, nothing is rebuilt.
  if (name == view_->ParamWindowSection()) return false;
  view_->BuildParamWindow(param_shown_);
  return true;
}

bool PartsSetupProCore::RebuildGraphWindow(bool recompute) {
  if (!HasLayout() || !view_->GraphWindowExists()) return false;
  std::string name = Row(md::kRowGraphWindow).text;
  AdjustVariantSection(name);
  if (name == view_->GraphWindowSection()) {
    if (recompute) view_->RecomputeGraphs(-1);
    return false;
  }
  view_->BuildGraphWindow(graph_shown_);
  return true;
}

void PartsSetupProCore::RefreshTableRow(int row, bool recompute) {
  if (!table_) return;
  if (recompute) {
    table_->RecomputeRow(row);
  } else {
    table_->InvalidateRow(row);
  }
}

void PartsSetupProCore::RefreshGraph(int graph, bool recompute) {
  if (!view_->GraphWindowExists()) return;
  if (recompute) {
    view_->RecomputeGraphs(graph);
  } else {
    view_->InvalidateGraphs(graph);
  }
}

void PartsSetupProCore::RecomputeTableField(int field) {
  if (!table_ || field < 0 || field >= table_->FieldCount()) return;
  const double value = table_->GetFieldValue(field);
  // The field is rewritten in the table's six-digit form before its row is recomputed.
  table_->SetFieldText(FormatSiValue(value, kKindDiode, 6), field);
  table_->RecomputeRow(table_->RowOfField(field));
}

bool PartsSetupProCore::IsUnchanged(int flags) const {
  bool same = true;
  if (flags & 1) same = same && EditWord() == OriginalWord();
  if (flags & 2) {
    // const_cast is used only to call the non-const GetEditParams. The comparison is bytewise, so
    // 0.0 against -0.0 counts as a change.
    const std::span<const double> edit = const_cast<PartsSetupProCore*>(this)->GetEditParams();
    const std::span<const double> original = OriginalParams();
    same = same && edit.size() == original.size() &&
           std::memcmp(edit.data(), original.data(), edit.size_bytes()) == 0;
  }
  return same;
}

void PartsSetupProCore::ApplyToPart() {
  PartRecord* part = CurrentPart();
  if (part == nullptr) return;
  // The model name in the box becomes the second label text.
  labels_[1] = ModelNameFromBox();
  // Trailing empty texts are dropped: "a", "m", "" joins to "a\tm", while "", "m", "x" keeps its
  // leading empty text.
  int last = 2;
  while (last > 0 && labels_[last].empty()) --last;
  std::string label;
  for (int i = 0; i <= last; ++i) label += (i ? "\t" : "") + labels_[i];
  // Cut to kLabelTextMax bytes on a character boundary.
  SetRecordText(part->label_text, CutCp932(label, md::kLabelTextMax));
  CircuitModel& m = Model();
  // A selected part is drawn from its copy. The whole window is repainted:
  // the old label, with the model name and supply texts, may reach past
  // the part's area.
  RefreshPartCopy(m, part_index_);
  m.host().InvalidatePart(part_index_);
  m.host().InvalidateAll(false);
  // The build raises the generation only for a change it saw; the edit is
  // counted here, once.
  m.CircuitChanged = 0;
  m.host().BuildNetlist(1);
  m.Modified = 1;
  ++m.NetlistGeneration;
  m.host().NotifyGraphs(part_index_);
}

void PartsSetupProCore::LoadTestCircuit(std::string_view name, const ParamSection& section,
                                        int cell) {
  circuit_.Load(name, section, cell);
  TestCircuitLoaded();
}

void PartsSetupProCore::RefreshAfterParamEdit() {
  if (table_) table_->RecomputeRow(-1);
  if (graph_shown_) RefreshGraph(-1, true);
}

std::span<const double> PartsSetupProCore::CurveBuffer(int k) const {
  // An out-of-range curve gives an empty span.
  if (k < 0 || k >= kMaxCurves) return {};
  return std::span<const double>(curves_).subspan(static_cast<std::size_t>(k) * kMaxCurvePoints,
                                                  kMaxCurvePoints);
}

void PartsSetupProCore::ClearCurves() { std::fill(curves_.begin(), curves_.end(), kNoPoint); }

void PartsSetupProCore::Message(std::string_view text, std::string_view caption, unsigned flags) {
  // Without an attached view the box has no owner.
  platform::MessageBox(view_ ? view_->Owner() : nullptr, text, caption, flags);
}

int PartsSetupProCore::AskMessage(std::string_view text, std::string_view caption, unsigned flags) {
  return platform::MessageBox(view_ ? view_->Owner() : nullptr, text, caption, flags);
}

}  // namespace zb
