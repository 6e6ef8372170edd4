#pragma once
// The seven model families of the parts library: the prefix by which a
// "default.plb" section serves a family, the keyword of a model's type row,
// the type word a library model starts with and the number of doubles in the
// family's parameter record.
#include <array>
#include <optional>
#include <string_view>

#include "model/part_kind.h"

namespace zb {

enum class ModelFamily { kDiode, kLed, kZener, kTransistor, kJfet, kMosfet, kOpAmp };
inline constexpr int kModelFamilyCount = 7;

struct ModelFamilyFacts {
  std::string_view prefix;        // case-insensitive start of the section name
  std::string_view type_keyword;  // first word of a model's type row
  int start_word;                 // type word of a model without a type row
  int doubles;                    // doubles of the parameter record after the word
};

inline constexpr std::array<ModelFamilyFacts, kModelFamilyCount> kModelFamilies{{
    {"Diod", "Type", 0, 10},
    {"Led", "Type", 0, 10},
    {"Zd", "Type", 0, 10},
    {"Tr", "NP", 1, 22},
    {"JFet", "NP", 1, 13},
    {"MFet", "NP", 1, 17},
    {"OpAmp", "MOD", 0, 12},
}};

constexpr int FamilyIndex(ModelFamily family) { return static_cast<int>(family); }
constexpr const ModelFamilyFacts& FamilyFacts(ModelFamily family) {
  return kModelFamilies[FamilyIndex(family)];
}

// The family whose library serves a placed part of `kind`, if any.
std::optional<ModelFamily> FamilyOfKind(PartKind kind);

}  // namespace zb
