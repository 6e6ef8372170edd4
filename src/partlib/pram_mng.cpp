/*
 * Turns one parameter-table section into a grid of text fields and computes what they show. The
 * constructor reads the section's columns, finds the runs of "#" (editable) and "&" (shown only)
 * in each cell and blanks them out of the painted text, and parses up to three extra cells per row
 * into comma groups that give each row its parameter number, its variant texts, its limits and its
 * test circuit. CreateFields must come before any method that reads or writes fields, since they
 * all go through the field host it stores and do nothing or fail without it. Values flow in from
 * block_ through ShowValues, back out through GetFieldValue, and computed fields are refilled by
 * RecomputeRow, which asks the dialog to load a test circuit and compute.
 */
#include "partlib/pram_mng.h"

#include <algorithm>

#include "common/si_value.h"
#include "common/text_scan.h"
#include "model/part_kind.h"
#include "partlib/definition_text.h"
#include "partlib/model_dialog_port.h"
#include "platform/cp932.h"

namespace zb {

namespace {

// Field texts are read as at most 29 characters.
constexpr std::size_t kFieldTextMax = 29;
// CollectConditions passes at most this many variant-column field texts from one row.
constexpr std::size_t kConditionFieldsMax = 8;
// Limit used when a field has no low or high bound, so the clamp in GetFieldValue leaves ordinary
// values alone.
constexpr double kNoLimit = 1e50;
constexpr int kShowDigits = 6;
// Shown in a computed field when its test circuit has no section; kComputeFailed is shown when the
// computation fails.
constexpr std::string_view kNoTestCircuit = "----";
constexpr std::string_view kComputeFailed = "---";

// A CP932 lead byte is skipped before this test, so a trail byte equal to '#' or '&' never starts
// a field.
bool IsFieldChar(char c) { return c == '#' || c == '&'; }

// Extra cells split at blanks into groups, groups at commas into items (an
// empty item keeps its place).
std::vector<std::vector<std::string>> SplitGroups(std::string_view cell) {
  // For example "3,a,,b 4,c" gives {{"3","a","","b"},{"4","c"}}.
  std::vector<std::vector<std::string>> groups;
  for (std::string_view g : SplitTokens(cell, " ")) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = g.find(',', start);
      // With npos the substring runs to the end of the token, so the last item needs no trailing
      // comma.
      items.emplace_back(g.substr(start, comma == std::string_view::npos ? comma : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    groups.push_back(std::move(items));
  }
  return groups;
}

// True when the item starts with an integer, so a group's first item can name a column number.
bool IsNumberItem(std::string_view item) { return ScanInt(item).used > 0; }

// Keeps the result in [0, modulus): -3 mod 4 gives 1, not -3.
int PositiveModulo(long long value, long long modulus) {
  const long long r = value % modulus;
  return static_cast<int>(r < 0 ? r + modulus : r);
}

}  // namespace

PramMng::PramMng(const ParamSections& sections, int section, IntPoint origin,
                 ModelDialogPort* dialog, PramGeometry geometry)
    : sections_(&sections), dialog_(dialog), origin_(origin), geometry_(geometry) {
  // An out-of-range section leaves an empty table with no rows, columns or fields.
  if (section < 0 || section >= sections.SectionCount()) return;
  const ParamSection& s = sections.Section(section);
  subject_ = s.subject;
  items_ = s.items;
  const int n = s.ItemCount();
  for (int j = 0; j < n; ++j) {
    widths_.push_back(s.sizes[j]);
    codes_.push_back(s.contents[j]);
    // Any non-empty column heading adds a heading row above the grid.
    if (!items_[j].empty()) has_heading_ = true;
  }

  // Per cell, its runs of "#" and "&" in order.
  std::vector<std::vector<std::vector<PramField>>> cell_fields(s.RowCount());
  for (int k = 0; k < s.RowCount(); ++k) {
    Row row;
    cell_fields[k].resize(n);
    for (int j = 0; j < n; ++j) {
      std::string text = s.Cell(k, j);
      std::vector<PramField>& runs = cell_fields[k][j];
      for (std::size_t i = 0; i < text.size();) {
        // Skipping both bytes of a double-byte character keeps start and length counted in
        // single-byte columns, which FieldBox multiplies by the character width.
        if (platform::IsCp932LeadByte(static_cast<unsigned char>(text[i]))) {
          i += 2;
          continue;
        }
        if (!IsFieldChar(text[i])) {
          ++i;
          continue;
        }
        PramField f;
        f.row = k;
        f.column = j;
        f.start = static_cast<int>(i);
        f.editable = text[i] == '#';
        while (i < text.size() && IsFieldChar(text[i])) text[i++] = ' ';
        f.length = static_cast<int>(i) - f.start;
        f.place = static_cast<int>(runs.size());
        runs.push_back(f);
      }
      // Every field learns how many fields share its cell; VariantText uses this with place to
      // pick different texts for each.
      for (PramField& f : runs) f.cell_fields = static_cast<int>(runs.size());
      row.display.push_back(std::move(text));
    }
    // Only cells beyond the n item columns, at most three, are extra cells.
    for (int e = 0; e < 3 && n + e < s.columns; ++e)
      row.extra.push_back(SplitGroups(s.Cell(k, n + e)));
    row.param_number = k;
    // A leading integer in the first extra cell overrides the row index as parameter number;
    // param_base_ is the smallest, so ShowValues indexes block_ from zero.
    if (!row.extra.empty() && !row.extra[0].empty() && IsNumberItem(row.extra[0][0][0])) {
      row.param_number = LeadingInt(row.extra[0][0][0]);
    }
    param_base_ = std::min(param_base_, row.param_number);
    rows_.push_back(std::move(row));
  }

  // Field order: column by column, row by row, left to right.
  for (int j = 0; j < n; ++j) {
    // Column-major order makes field indices run down a column before the next, which MoveFocus
    // relies on for Up and Down.
    for (int k = 0; k < s.RowCount(); ++k) {
      for (const PramField& f : cell_fields[k][j]) fields_.push_back(f);
    }
  }
}

int PramMng::ColumnX(int column) const {
  int x = 0;
  for (int j = 0; j < column && j < ColumnCount(); ++j) x += widths_[j];
  return x;
}

int PramMng::GridTop() const { return origin_.y + (HasTitle() ? geometry_.row_height : 0); }

int PramMng::RowsTop() const { return GridTop() + (has_heading_ ? geometry_.row_height : 0); }

IntRect PramMng::GetRect() const {
  const int rows = RowCount() + (HasTitle() ? 1 : 0) + (has_heading_ ? 1 : 0);
  return {origin_.x, origin_.y, origin_.x + ColumnX(ColumnCount()),
          origin_.y + geometry_.row_height * rows};
}

IntRect PramMng::FieldBox(int field) const {
  const PramField& f = fields_[field];
  // For a field in column 1 of a table whose column 0 is 40 wide, starting at character 5, x is
  // origin.x + 3 + 40 + 35 = origin.x + 78.
  const int x = origin_.x + kPramTextInset + ColumnX(f.column) + kPramCharWidth * f.start;
  // The extra pixel places the field just below the row's top grid line.
  const int y = RowsTop() + geometry_.row_height * f.row + 1;
  return {x, y, x + kPramCharWidth * f.length, y + geometry_.field_height};
}

const std::string& PramMng::DisplayText(int row, int column) const {
  static const std::string kEmpty;
  if (row < 0 || row >= RowCount() || column < 0) return kEmpty;
  const auto& cells = rows_[row].display;
  return column < static_cast<int>(cells.size()) ? cells[column] : kEmpty;
}

int PramMng::ColumnCode(int column) const {
  return column >= 0 && column < ColumnCount() ? codes_[column] : 0;
}

void PramMng::CreateFields(PramFieldHost& host) {
  host_ = &host;
  for (int f = 0; f < FieldCount(); ++f) host.CreateField(f, FieldBox(f), fields_[f].editable);
}

PramPaintPlan PramMng::PaintPlan() const {
  PramPaintPlan plan;
  plan.text_height = geometry_.field_height;
  const int x0 = origin_.x;
  const int width = ColumnX(ColumnCount());
  const int y0 = GridTop();
  // The title is drawn in the row above GridTop, one pixel higher than the origin.
  if (HasTitle()) plan.texts.push_back({x0 + 1, origin_.y - 1, subject_, 0});
  plan.lines.push_back({x0, y0, x0 + width - 1, y0, false});
  if (has_heading_) {
    plan.lines.push_back(
        {x0, y0 + geometry_.row_height, x0 + width - 1, y0 + geometry_.row_height, false});
  }
  const int top = RowsTop();
  for (int k = 0; k < RowCount(); ++k) {
    const int y = top + geometry_.row_height * (k + 1);
    // The flag is set for lines between rows and clear for the line under the last row.
    plan.lines.push_back({x0, y, x0 + width - 1, y, k + 1 < RowCount()});
  }
  const int bottom = top + geometry_.row_height * RowCount();
  for (int j = 0; j <= ColumnCount(); ++j) {
    const int x = x0 + ColumnX(j);
    plan.lines.push_back({x, y0, x, bottom, false});
  }
  if (has_heading_) {
    for (int j = 0; j < ColumnCount(); ++j) {
      plan.texts.push_back({x0 + ColumnX(j), y0 + 1, items_[j], widths_[j]});
    }
  }
  for (int k = 0; k < RowCount(); ++k) {
    for (int j = 0; j < ColumnCount(); ++j) {
      const std::string& text = rows_[k].display[j];
      // Cells that are all blanks, such as ones holding only fields, are not painted.
      if (text.find_first_not_of(' ') == std::string::npos) continue;
      plan.texts.push_back(
          {x0 + ColumnX(j) + kPramTextInset, top + geometry_.row_height * k + 1, text, 0});
    }
  }
  return plan;
}

const PramMng::Group* PramMng::FindGroup(int row, int cell, int column) const {
  const Row& r = rows_[row];
  if (cell >= static_cast<int>(r.extra.size())) return nullptr;
  for (const Group& g : r.extra[cell]) {
    // The group's first item is the column number it belongs to; the remaining items follow it.
    if (IsNumberItem(g[0]) && LeadingInt(g[0]) == column) return &g;
  }
  return nullptr;
}

bool PramMng::VariantText(int field, std::string& text) const {
  const PramField& f = fields_[field];
  const Group* g = FindGroup(f.row, 0, f.column);
  // A group of the column number alone has no text to cycle through.
  if (g == nullptr || g->size() < 2) return false;
  const long long n = f.cell_fields;
  // For group "2,a,b,c,d" (four texts), a cell with two fields, selector_ 1 and place 1 gives
  // (2*1+1) mod 4 + 1 = 4, that is "d".
  const int index =
      PositiveModulo(n * selector_ + f.place, static_cast<long long>(g->size()) - 1) + 1;
  // Without a dialog the raw item is shown; with one the dialog expands it.
  text = dialog_ ? dialog_->ExpandTestCell((*g)[index]) : (*g)[index];
  return true;
}

int PramMng::StyleKind(int row, int cell, std::size_t from) const {
  const std::string& text = DisplayText(row, cell);
  // An 'F' in the cell from `from` onward selects the capacitor style for FormatSiValue, otherwise
  // the generator style.
  if (from < text.size() && platform::FindCharCp932(text, 'F', from) != std::string::npos) {
    return -kKindCapacitor;
  }
  return kKindGenerator;
}

void PramMng::ShowValues() {
  if (host_ == nullptr) return;
  for (int field = 0; field < FieldCount(); ++field) {
    const PramField& f = fields_[field];
    switch (codes_[f.column]) {
      case kColumnVariantText: {
        std::string text;
        if (VariantText(field, text)) host_->SetFieldText(field, text);
        break;
      }
      case kColumnParameter: {
        // Parameter numbers are shifted by param_base_ so the lowest one reads block_[0].
        const long long p = static_cast<long long>(rows_[f.row].param_number) - param_base_;
        // A parameter outside the model's block shows nothing.
        std::string text;
        if (p >= 0 && p < static_cast<long long>(block_.size())) {
          // Formatted to one digit less than the field's length, with the style chosen from cell
          // column 2.
          text = FormatSiValue(block_[p], StyleKind(f.row, 2, 0), f.length - 1);
        }
        host_->SetFieldText(field, text);
        break;
      }
      default:
        break;
    }
  }
}

double PramMng::GetFieldValue(int field) const {
  if (host_ == nullptr || field < 0 || field >= FieldCount()) return 0.0;
  const PramField& f = fields_[field];
  // The field's text is cut to 29 characters before parsing.
  double value = ParseSiValue(CutText(host_->FieldText(field), kFieldTextMax));
  double low = -kNoLimit;
  double high = kNoLimit;
  double fallback = -1.0;
  const int code = codes_[f.column];
  if (code == kColumnVariantText || code == kColumnParameter) {
    // Limit groups hold m items per field place: low and high for variant texts, plus a fallback
    // for parameters. For a parameter at place 1, low, high and fallback are items 4, 5 and 6.
    const std::size_t m = code == kColumnVariantText ? 2 : 3;
    const std::size_t i = static_cast<std::size_t>(f.place);
    if (const Group* g = FindGroup(f.row, 1, f.column)) {
      if (g->size() > m * i + 1 && !(*g)[m * i + 1].empty()) low = ParseSiValue((*g)[m * i + 1]);
      if (g->size() > m * i + 2 && !(*g)[m * i + 2].empty()) high = ParseSiValue((*g)[m * i + 2]);
      if (code == kColumnParameter && g->size() > 3 * i + 3 && !(*g)[3 * i + 3].empty()) {
        fallback = ParseSiValue((*g)[3 * i + 3]);
      }
    }
    std::string shown;
    // A variant-text field falls back to the number in its current variant text.
    if (code == kColumnVariantText && VariantText(field, shown)) fallback = ParseSiValue(shown);
  }
  // Reversed bounds are still honoured; with no group the bounds are ±1e50.
  if (low != high) return std::clamp(value, std::min(low, high), std::max(low, high));
  // When both bounds are equal, a value equal to them returns the fallback (-1 if none was given);
  // any other value passes through.
  return value == low ? fallback : value;
}

void PramMng::SetFieldText(std::string_view text, int field) {
  if (host_ != nullptr && field >= 0 && field < FieldCount()) host_->SetFieldText(field, text);
}

void PramMng::SetFieldValue(double value, int field) {
  if (host_ == nullptr || field < 0 || field >= FieldCount()) return;
  const std::string text = FormatSiValue(value, StyleKind(fields_[field].row, 2, 0), kShowDigits);
  // The field is written only when the formatted text differs from what it shows.
  if (host_->FieldText(field) != text) host_->SetFieldText(field, text);
}

int PramMng::GetParamNumber(int field) const {
  return field >= 0 && field < FieldCount() ? rows_[fields_[field].row].param_number : -1;
}

int PramMng::TakeModifiedField() {
  if (host_ == nullptr) return -1;
  for (int f = 0; f < FieldCount(); ++f) {
    // Returns the lowest editable field the host reports as modified, or -1.
    if (fields_[f].editable && host_->TakeModified(f)) return f;
  }
  return -1;
}

int PramMng::FirstColumnWithCode(int code) const {
  const auto it = std::find(codes_.begin(), codes_.end(), code);
  return it == codes_.end() ? -1 : static_cast<int>(it - codes_.begin());
}

std::vector<std::string> PramMng::CollectConditions(int row) const {
  std::vector<std::string> conditions;
  const int variant = FirstColumnWithCode(kColumnVariantText);
  for (int f = 0; f < FieldCount() && variant >= 0; ++f) {
    if (fields_[f].row != row || fields_[f].column != variant) continue;
    // Field order puts this row's fields of the column in top-to-bottom order within the cell.
    if (conditions.size() < kConditionFieldsMax) conditions.push_back(host_->FieldText(f));
  }
  // After the conditions comes the computed column's painted text (empty if there is no such
  // column), then an empty string ends the list.
  conditions.push_back(CutText(DisplayText(row, FirstColumnWithCode(kColumnComputed)), 29));
  conditions.emplace_back();
  return conditions;
}

bool PramMng::RecomputeRow(int row) {
  if (dialog_ == nullptr || host_ == nullptr) return false;
  // A negative row recomputes rows from 0 up to the number of shown-only fields, capped at the row
  // count, stopping at the first row that fails.
  if (row < 0) {
    const int computed = static_cast<int>(std::count_if(
        fields_.begin(), fields_.end(), [](const PramField& f) { return !f.editable; }));
    for (int k = 0; k < std::min(computed, RowCount()); ++k) {
      if (!RecomputeRow(k)) return false;
    }
    return true;
  }
  if (row >= RowCount()) return false;
  const Row& r = rows_[row];
  // The third extra cell's first group must hold the target column, the digit count and the test
  // circuit's section name.
  if (r.extra.size() < 3 || r.extra[2].empty() || r.extra[2][0].size() < 3) return false;
  const Group& g = r.extra[2][0];
  const int column = IsNumberItem(g[0]) ? LeadingInt(g[0]) : -1;
  if (ColumnCode(column) != kColumnComputed) return false;
  const int target = FirstFieldOfCell(row, column);
  if (target < 0) return false;

  const std::string& circuit = g[2];
  // A test circuit is loaded only when it differs from the one the dialog holds, so rows sharing
  // one circuit load it once.
  if (circuit != dialog_->GetTestCircuitName()) {
    const int section = sections_->FindSection(circuit);
    if (section < 0) {
      if (host_->FieldText(target) != kNoTestCircuit) host_->SetFieldText(target, kNoTestCircuit);
      return false;
    }
    dialog_->LoadTestCircuit(circuit, sections_->Section(section), 0);
  }

  const std::string& name_cell = DisplayText(row, 1);
  // The row name is column 1's text after its leading blanks; its offset also starts the 'F'
  // search for the style.
  const std::size_t name_at = std::min(name_cell.find_first_not_of(' '), name_cell.size());
  const std::string_view row_name = std::string_view(name_cell).substr(name_at);
  double result = 0.0;
  std::string text(kComputeFailed);
  if (dialog_->ComputeParameter(result, CollectConditions(row), row_name)) {
    text = FormatSiValue(result, StyleKind(row, 3, name_at), LeadingInt(g[1]));
  }
  if (host_->FieldText(target) != text) host_->SetFieldText(target, text);
  // True once the field is updated, even if it shows kComputeFailed.
  return true;
}

void PramMng::InvalidateRow(int row) {
  if (host_ == nullptr) return;
  for (int f = 0; f < FieldCount(); ++f) {
    // Only shown-only fields are repainted; a negative row covers every row.
    if (!fields_[f].editable && (row < 0 || fields_[f].row == row)) host_->InvalidateField(f);
  }
}

int PramMng::RowOfField(int field) const {
  return field >= 0 && field < FieldCount() ? fields_[field].row : -1;
}

int PramMng::FirstFieldOfCell(int row, int column) const {
  for (int f = 0; f < FieldCount(); ++f) {
    if (fields_[f].row == row && fields_[f].column == column) return f;
  }
  return -1;
}

void PramMng::MoveFocus(int field, FieldKey key) {
  if (host_ == nullptr) return;
  if (key == FieldKey::kUp) {
    for (int f = std::min(field, FieldCount()) - 1; f >= 0; --f) {
      // Up moves to the nearest editable field before `field`, which by field order is usually the
      // one above in the same column.
      if (fields_[f].editable) return host_->FocusField(f);
    }
    return;
  }
  // Any other key moves to the next editable field after `field`; at either end the focus stays.
  for (int f = std::max(field + 1, 0); f < FieldCount(); ++f) {
    if (fields_[f].editable) return host_->FocusField(f);
  }
}

}  // namespace zb
