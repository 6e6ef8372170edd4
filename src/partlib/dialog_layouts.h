#pragma once
// The dialog layouts of the part-model dialogs ("PtsDlDef.txt"): one section
// per dialog category, each a list of rows of x, y, state and a text that
// place and label the dialog's controls.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "partlib/limits.h"

namespace zb {

struct LayoutRow {
  std::int32_t x = -1;
  std::int32_t y = -1;
  std::int32_t state = -1;
  std::string text;  // CP932

  friend bool operator==(const LayoutRow&, const LayoutRow&) = default;
};

struct LayoutSection {
  std::string name;
  std::vector<LayoutRow> rows;  // the row count is the highest row listed + 1
};

class DialogLayouts {
 public:
  // Replaces the table by the sections of `text`. Lines that are no row
  // (a row index outside 0..49, or a field that is no number) are passed
  // over; sections past the 90th are not read, rows and all.
  void Parse(std::string_view text);
  // Reads the file: false when it is missing (the table stays as it was) or
  // holds no section (the table is then empty).
  bool ReadFile(const std::filesystem::path& file);
  void Clear() { sections_.clear(); }

  int SectionCount() const { return static_cast<int>(sections_.size()); }
  const LayoutSection& Section(int index) const { return sections_[index]; }
  // The section named exactly `name`, or -1.
  int FindSection(std::string_view name) const;
  // Row `row` of section `section`; rows a section does not list read as
  // x = y = state = -1 with an empty text, as does any row of section -1.
  const LayoutRow& Row(int section, int row) const;

 private:
  std::vector<LayoutSection> sections_;
};

}  // namespace zb
