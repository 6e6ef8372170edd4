#pragma once
// One family's parts library ("Library/<section name>"): up to 20 models,
// each a name, the type word and the doubles of the family's parameter
// record, read from a model header line ".<name>" and rows "<parameter>
// <value> <comment>". A model starts from the family's defaults, so a model
// without a row for a parameter takes its default.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "partlib/default_plb.h"
#include "partlib/limits.h"
#include "partlib/model_family.h"

namespace zb {

struct LibraryModel {
  std::string name;  // CP932, at most 29 bytes, never empty
  std::int32_t word = 0;
  std::vector<double> values;  // the family's doubles in record order
};

class ModelLibrary {
 public:
  // Replaces the list by the models of `text`. `params` is the family's
  // parameter list (names and defaults in record order). A header without a
  // name loses its model; the header of a 21st model ends the reading.
  void Parse(std::string_view text, ModelFamily family, std::span<const PlbRow> params);
  // A file that cannot be read gives an empty list; false then.
  bool ReadFile(const std::filesystem::path& file, ModelFamily family,
                std::span<const PlbRow> params);
  void Clear() { models_.clear(); }

  int Count() const { return static_cast<int>(models_.size()); }
  const LibraryModel& Model(int index) const { return models_[index]; }
  // The model as the family's parameter record.
  template <class Record>
  Record ToRecord(int index) const {
    Record r;
    const LibraryModel& m = models_[index];
    r.word = m.word;
    for (std::size_t i = 0; i < r.values.size() && i < m.values.size(); ++i) {
      r.values[i] = m.values[i];
    }
    return r;
  }

 private:
  std::vector<LibraryModel> models_;
};

// The type word a model row gives when it is the family's type row (split at
// blanks and TABs; its first word the family's keyword in any case): the
// second word's value, or the family's first type word when there is none.
// A row whose second word holds no number is no type row.
std::optional<std::int32_t> TypeRowWord(std::span<const std::string_view> words,
                                        ModelFamily family);

// The doubles a model of `family` starts from: the family's defaults in row
// order over zeros (an op-amp's third pole first -1, none).
std::vector<double> FamilyStartValues(ModelFamily family, std::span<const PlbRow> params);

}  // namespace zb
