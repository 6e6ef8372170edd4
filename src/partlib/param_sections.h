#pragma once
// The parameter-table definitions ("PtsPrDef.txt"): sections that serve as
// parameter-table templates, characteristic-graph lists and test circuits.
// A section has a subject, item names, sizes and contents codes (one per
// item), and rows of cells.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "partlib/limits.h"

namespace zb {

struct ParamSection {
  std::string name;
  std::string subject;                                 // CP932
  std::vector<std::string> items;                      // at most 30 names
  std::array<std::int32_t, kMaxSectionItems> sizes{};  // by item
  std::array<std::int32_t, kMaxSectionItems> contents{};
  std::vector<std::vector<std::string>> rows;  // non-blank cells in order
  int columns = 0;                             // the most cells of a row

  int ItemCount() const { return static_cast<int>(items.size()); }
  int RowCount() const { return static_cast<int>(rows.size()); }
  // A cell a row lacks is an empty text.
  const std::string& Cell(int row, int column) const;
};

class ParamSections {
 public:
  // Replaces the table by the sections of `text`; sections past the 240th,
  // rows past the 100th and cells, items and texts past their limits are not
  // read.
  void Parse(std::string_view text);
  // False when the file is missing (the table stays as it was) or holds no
  // section (the table is then empty).
  bool ReadFile(const std::filesystem::path& file);
  void Clear() { sections_.clear(); }

  int SectionCount() const { return static_cast<int>(sections_.size()); }
  const ParamSection& Section(int index) const { return sections_[index]; }
  // The section named exactly `name`, or -1.
  int FindSection(std::string_view name) const;

 private:
  std::vector<ParamSection> sections_;
};

}  // namespace zb
