/*
 * Parses the layout text into named sections of rows. Each "." header opens a section with row 0
 * present. Each TAB-separated row line "index x y state text" writes into the row at its index,
 * and the row vector grows as needed. A row no line writes keeps -1 and an empty text, equal to
 * kNoRow, which Row also returns for anything out of range.
 */
#include "partlib/dialog_layouts.h"

#include "common/text_scan.h"
#include "partlib/definition_text.h"

namespace zb {

namespace {

// The shared empty row that Row returns by reference for missing rows.
const LayoutRow kNoRow{};

// A decimal field: the whole field (blanks around it allowed) is the number.
bool DecimalField(std::string_view field, std::int32_t& value) {
  while (!field.empty() && IsBlankOrTab(field.back())) field.remove_suffix(1);
  // Trailing blanks are trimmed above, and the scan must use every remaining byte, so "12x", an
  // empty field and an overflowing number all fail.
  const IntScan scan = ScanInt(field);
  if (scan.used == 0 || scan.used != field.size() || scan.saturated) return false;
  value = scan.value;
  return true;
}

void ApplyRowLine(std::string_view line, LayoutSection& section) {
  const std::vector<std::string_view> fields = [&] {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
      const std::size_t tab = line.find('\t', start);
      // With npos the substring runs to the end; "1\t\t5" gives an empty second field, which
      // DecimalField rejects.
      out.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
      if (tab == std::string_view::npos) return out;
      start = tab + 1;
    }
  }();
  std::int32_t index = 0;
  // The index must be a number in 0..kMaxLayoutRows - 1, or the whole line is ignored.
  if (!DecimalField(fields[0], index) || index < 0 || index >= kMaxLayoutRows) return;
  std::int32_t numbers[3] = {};
  // At most three numbers follow the index; one bad number drops the line before any row is
  // touched.
  const std::size_t given = std::min<std::size_t>(3, fields.size() - 1);
  for (std::size_t i = 0; i < given; ++i) {
    if (!DecimalField(fields[i + 1], numbers[i])) return;
  }
  // Growing fills the rows in between with -1 defaults.
  if (section.rows.size() <= static_cast<std::size_t>(index)) section.rows.resize(index + 1);
  LayoutRow& row = section.rows[index];
  // Only the fields a line gives are overwritten, so a later line with the same index keeps
  // whatever fields it leaves out.
  if (given > 0) row.x = numbers[0];
  if (given > 1) row.y = numbers[1];
  if (given > 2) row.state = numbers[2];
  // The fifth field is the text, taken as it is; any fields after it are ignored.
  if (fields.size() > 4) row.text = std::string(fields[4]);
}

}  // namespace

void DialogLayouts::Parse(std::string_view text) {
  std::vector<LayoutSection> sections;
  LayoutSection* current = nullptr;
  for (std::string_view line : DefinitionLines(text)) {
    if (!line.empty() && line.front() == '.') {
      current = nullptr;
      // With current left null, the rows of a section past the cap are skipped too.
      if (static_cast<int>(sections.size()) >= kMaxLayoutSections) continue;
      // Here a comma also ends the section name.
      sections.push_back({NameAfterDot(line, true), {}});
      current = &sections.back();
      // Row 0 exists even when the section lists no rows.
      current->rows.resize(1);
      continue;
    }
    if (current == nullptr || line.empty() || line.front() == '*') continue;
    ApplyRowLine(line, *current);
  }
  sections_ = std::move(sections);
}

bool DialogLayouts::ReadFile(const std::filesystem::path& file) {
  const auto text = ReadTextFile(file);
  // A missing file leaves the current table in place.
  if (!text) return false;
  Parse(*text);
  return !sections_.empty();
}

int DialogLayouts::FindSection(std::string_view name) const {
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    // An exact, case-sensitive match; the first section of that name wins.
    if (sections_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const LayoutRow& DialogLayouts::Row(int section, int row) const {
  if (section < 0 || section >= SectionCount() || row < 0) return kNoRow;
  const auto& rows = sections_[section].rows;
  return row < static_cast<int>(rows.size()) ? rows[row] : kNoRow;
}

}  // namespace zb
