/*
 * Reads the parameter-table definition text into sections. A line starting with '.' opens a
 * section, and the keyed lines [subject], [items], [sizes] and [contents] fill it. Every non-blank
 * line after [contents] is a row of cells until the next '.' line. Lookups then go by section
 * index or exact name.
 */
#include "partlib/param_sections.h"

#include "common/text_scan.h"
#include "partlib/definition_text.h"

namespace zb {

namespace {

// TAB-separated fields without the empty and all-blank ones.
std::vector<std::string_view> NonBlankFields(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::string_view field : SplitTokens(line, "\t")) {
    // Blank fields are dropped, so cell numbers count only non-blank fields: "a", TAB, TAB, "b"
    // gives cell 0 "a" and cell 1 "b".
    if (field.find_first_not_of(' ') != std::string_view::npos) out.push_back(field);
  }
  return out;
}

// Adds the numbers of fields[1..] to `target` in order.
void AddNumbers(const std::vector<std::string_view>& fields,
                std::array<std::int32_t, kMaxSectionItems>& target) {
  for (std::size_t i = 1; i < fields.size() && i - 1 < target.size(); ++i) {
    // Adds rather than assigns, so repeated [sizes] or [contents] lines sum per item.
    target[i - 1] += LeadingInt(fields[i]);
  }
}

// Cell returns a reference, so the empty text must outlive every call.
const std::string kEmpty;

}  // namespace

const std::string& ParamSection::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return kEmpty;
  const auto& cells = rows[row];
  return column < static_cast<int>(cells.size()) ? cells[column] : kEmpty;
}

void ParamSections::Parse(std::string_view text) {
  std::vector<ParamSection> sections;
  ParamSection* current = nullptr;
  bool in_rows = false;
  for (std::string_view line : DefinitionLines(text)) {
    if (!line.empty() && line.front() == '.') {
      current = nullptr;
      in_rows = false;
      // current stays null past the limit, so that section's later lines are skipped too.
      if (static_cast<int>(sections.size()) >= kMaxParamSections) continue;
      sections.emplace_back();
      current = &sections.back();
      current->name = NameAfterDot(line, true);
      continue;
    }
    if (current == nullptr || line.empty() || line.front() == '*') continue;
    const std::vector<std::string_view> fields = NonBlankFields(line);
    if (fields.empty()) continue;
    if (in_rows) {
      if (current->RowCount() >= kMaxSectionRows) continue;
      std::vector<std::string> cells;
      for (std::size_t i = 0; i < fields.size() && i < kMaxRowCells; ++i) {
        cells.push_back(CutText(fields[i], kCellTextMax));
      }
      current->columns = std::max(current->columns, static_cast<int>(cells.size()));
      current->rows.push_back(std::move(cells));
      continue;
    }
    const std::string_view key = fields[0];
    if (key == "[subject]") {
      if (fields.size() > 1) current->subject = CutText(fields[1], kSubjectMax);
    } else if (key == "[items]") {
      // A later [items] line replaces the earlier names.
      current->items.clear();
      for (std::size_t i = 1; i < fields.size() && i <= kMaxSectionItems; ++i) {
        current->items.push_back(CutText(fields[i], kItemTextMax));
      }
    } else if (key == "[sizes]") {
      AddNumbers(fields, current->sizes);
    } else if (key == "[contents]") {
      AddNumbers(fields, current->contents);
      // From here on every line is a row, even one that looks like a key.
      in_rows = true;
    }
  }
  // The table is built aside and moved in, so the old one is replaced whole.
  sections_ = std::move(sections);
}

bool ParamSections::ReadFile(const std::filesystem::path& file) {
  const auto text = ReadTextFile(file);
  if (!text) return false;
  Parse(*text);
  return !sections_.empty();
}

int ParamSections::FindSection(std::string_view name) const {
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace zb
