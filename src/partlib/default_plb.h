#pragma once
// The parameter lists of the model families ("default.plb"): a list of
// section names (each the file name of a family's library), then one block of
// rows per listed section, each row a parameter name, its default and a
// comment word. A section serves the first family whose prefix its name
// begins with; its rows name the doubles of that family's parameter record.
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "partlib/limits.h"
#include "partlib/model_family.h"

namespace zb {

struct PlbRow {
  std::string name;  // at most 29 bytes
  double value = 0.0;
  std::string comment;  // one word, at most 255 bytes
};

struct PlbSection {
  std::string name;        // the library file name
  std::string block_name;  // the name after its block's "."
  int first_row = 0;
  int row_count = 0;
};

class DefaultPlb {
 public:
  // Reads the list and the blocks. A text whose list is empty, or that holds
  // fewer blocks than it lists, gives no library at all.
  void Parse(std::string_view text);
  // A missing file gives no library; false then.
  bool ReadFile(const std::filesystem::path& file);
  // No library: no section, every family without one.
  void Clear();

  int SectionCount() const { return static_cast<int>(sections_.size()); }
  const PlbSection& Section(int index) const { return sections_[index]; }
  std::span<const PlbRow> Rows(int section) const;
  // The section serving `family`, or -1.
  int FamilySection(ModelFamily family) const { return family_[FamilyIndex(family)]; }
  // The family's parameter list; empty without a section.
  std::span<const PlbRow> FamilyRows(ModelFamily family) const;

 private:
  std::vector<PlbSection> sections_;
  std::vector<PlbRow> rows_;
  std::array<int, kModelFamilyCount> family_{-1, -1, -1, -1, -1, -1, -1};
};

}  // namespace zb
