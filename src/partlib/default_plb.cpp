/*
 * Parses the parameter-list text in two passes over DefinitionLines: first the header list of
 * section names, then one block per listed section, matched by order. All rows go into a single
 * rows_ vector, and each section indexes into it by first_row and row_count. Results are built in
 * locals and moved in only when every listed section has a block, so a failed parse leaves the
 * cleared state. Each section is then linked to a family by name prefix, and its row count is
 * trimmed to that family's doubles.
 */
#include "partlib/default_plb.h"

#include "common/si_value.h"
#include "common/text_scan.h"
#include "partlib/definition_text.h"
#include "platform/ascii_case.h"

namespace zb {

namespace {

// An ASCII case-insensitive comparison; a text shorter than the prefix never matches.
bool BeginsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsAsciiNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsHeader(std::string_view line) { return !line.empty() && line.front() == '.'; }

}  // namespace

void DefaultPlb::Clear() {
  sections_.clear();
  rows_.clear();
  // -1 marks a family that has no section.
  family_.fill(-1);
}

std::span<const PlbRow> DefaultPlb::Rows(int section) const {
  // Out-of-range indexes, including the -1 from FamilySection, give an empty span.
  if (section < 0 || section >= SectionCount()) return {};
  const PlbSection& s = sections_[section];
  return std::span<const PlbRow>(rows_).subspan(s.first_row, s.row_count);
}

std::span<const PlbRow> DefaultPlb::FamilyRows(ModelFamily family) const {
  return Rows(FamilySection(family));
}

void DefaultPlb::Parse(std::string_view text) {
  Clear();
  const std::vector<std::string_view> lines = DefinitionLines(text);
  std::size_t i = 0;

  // The list: "." lines up to "." alone, the 30th name or the end.
  std::vector<PlbSection> sections;
  for (; i < lines.size(); ++i) {
    if (!IsHeader(lines[i])) continue;
    std::string name = NameAfterDot(lines[i], false);
    // A "." alone ends the list. i is stepped past it so the loop below does not read it as a
    // block header.
    if (name.empty()) {
      ++i;
      break;
    }
    sections.push_back({std::move(name), {}, 0, 0});
    // The list also ends at kMaxPlbSections, and the next line is then the first one the block
    // loop reads.
    if (static_cast<int>(sections.size()) == kMaxPlbSections) {
      ++i;
      break;
    }
  }
  if (sections.empty()) return;

  // The blocks, one per listed section in list order.
  std::vector<PlbRow> rows;
  std::size_t blocks = 0;
  PlbSection* block = nullptr;
  for (; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (IsHeader(line)) {
      // A header past the last listed section ends the blocks.
      if (blocks == sections.size()) break;
      block = &sections[blocks++];
      // The block's own name is kept apart from the list name; blocks are matched to sections by
      // order only.
      block->block_name = NameAfterDot(line, false);
      block->first_row = static_cast<int>(rows.size());
      continue;
    }
    // Lines before the first block header, empty lines and lines starting with '*' are skipped.
    if (block == nullptr || line.empty() || line.front() == '*') continue;
    const std::vector<std::string_view> words = SplitTokens(line, " \t");
    // Past kMaxPlbRows in total, rows are dropped, but later headers still open their blocks.
    if (words.empty() || static_cast<int>(rows.size()) >= kMaxPlbRows) continue;
    PlbRow row;
    row.name = CutText(words[0], kDefinitionNameMax);
    // A row without a value word keeps 0.0; without a third word, the comment stays empty.
    if (words.size() > 1) row.value = ParseSiValue(words[1]);
    if (words.size() > 2) row.comment = CutText(words[2], kPlbCommentMax);
    rows.push_back(std::move(row));
    ++block->row_count;
  }
  // Nothing is stored; Clear already left the library empty.
  if (blocks < sections.size()) return;

  sections_ = std::move(sections);
  rows_ = std::move(rows);
  for (int s = 0; s < SectionCount(); ++s) {
    for (int f = 0; f < kModelFamilyCount; ++f) {
      // Each section takes the first family whose prefix matches. A later section matching the
      // same family replaces the earlier one in family_.
      if (!BeginsWithNoCase(sections_[s].name, kModelFamilies[f].prefix)) continue;
      family_[f] = s;
      // Rows past the record's doubles would name nothing.
      sections_[s].row_count = std::min(sections_[s].row_count, kModelFamilies[f].doubles);
      break;
    }
  }
}

bool DefaultPlb::ReadFile(const std::filesystem::path& file) {
  const auto text = ReadTextFile(file);
  // An unreadable file also empties whatever library was loaded before.
  if (!text) {
    Clear();
    return false;
  }
  Parse(*text);
  // True only when the parse kept at least one section.
  return SectionCount() > 0;
}

}  // namespace zb
