/*
 * Reads one family's parts-library text into models. Each ".name" header opens a model seeded from
 * the family's start values, and the rows after it set the model's type word or one named
 * parameter. ReadFile wraps Parse and empties the list when the file cannot be read. TypeRowWord
 * and FamilyStartValues serve Parse.
 */
#include "partlib/model_library.h"

#include "common/ascii_case.h"
#include "common/si_value.h"
#include "common/text_scan.h"
#include "partlib/definition_text.h"

namespace zb {

namespace {

// Index of the op-amp's third pole frequency among its doubles.
constexpr int kOpAmpThirdPole = 11;

}  // namespace

std::vector<double> FamilyStartValues(ModelFamily family, std::span<const PlbRow> params) {
  const ModelFamilyFacts& facts = FamilyFacts(family);
  std::vector<double> values(facts.doubles, 0.0);
  // The op-amp's third pole is set to -1 before the defaults are laid over it. It keeps -1 only
  // when `params` holds fewer than 12 rows.
  if (family == ModelFamily::kOpAmp) values[kOpAmpThirdPole] = -1.0;
  for (std::size_t i = 0; i < params.size() && i < values.size(); ++i) values[i] = params[i].value;
  return values;
}

std::optional<std::int32_t> TypeRowWord(std::span<const std::string_view> words,
                                        ModelFamily family) {
  const ModelFamilyFacts& facts = FamilyFacts(family);
  if (words.empty() || !EqualsAsciiNoCase(words[0], facts.type_keyword)) return std::nullopt;
  // A bare keyword, such as "NP" alone in a transistor library, gives the family's start word,
  // here 1.
  if (words.size() < 2) return facts.start_word;
  if (!HasLeadingNumber(words[1])) return std::nullopt;
  return SaturatedInt(ParseSiValue(words[1]));
}

void ModelLibrary::Parse(std::string_view text, ModelFamily family,
                         std::span<const PlbRow> params) {
  const ModelFamilyFacts& facts = FamilyFacts(family);
  const std::vector<double> start = FamilyStartValues(family, params);
  std::vector<LibraryModel> models;
  LibraryModel* current = nullptr;
  for (std::string_view line : DefinitionLines(text)) {
    // A line starting with '.' always closes the current model, so rows after a nameless header
    // are ignored until the next named header.
    if (!line.empty() && line.front() == '.') {
      current = nullptr;
      std::string name = NameAfterDot(line, false);
      if (name.empty()) continue;
      // The 21st named header stops the reading, and the 20 models already read are kept.
      if (static_cast<int>(models.size()) >= kMaxLibraryModels) break;
      models.push_back({std::move(name), facts.start_word, start});
      // The pointer stays valid because the vector grows only at a header, and every header resets
      // `current` first.
      current = &models.back();
      continue;
    }
    // Rows before the first header, blank lines and '*' comment lines are skipped.
    if (current == nullptr || line.empty() || line.front() == '*') continue;
    const std::vector<std::string_view> words = SplitTokens(line, " \t");
    if (words.empty()) continue;
    // A value word that holds no number makes the line a bad one: it is
    // passed over and the model keeps what it had.
    if (words.size() > 1 && !HasLeadingNumber(words[1])) continue;
    if (const auto word = TypeRowWord(words, family)) {
      // A type row without a value keeps the word the model has.
      if (words.size() > 1) current->word = *word;
      continue;
    }
    // Parameter names are matched against the family's list in any case, and the first match wins.
    // A name without a value sets 0, and an unknown name changes nothing.
    for (std::size_t i = 0; i < params.size() && i < current->values.size(); ++i) {
      if (EqualsAsciiNoCase(words[0], params[i].name)) {
        current->values[i] = words.size() > 1 ? ParseSiValue(words[1]) : 0.0;
        break;
      }
    }
  }
  // The old list is replaced only after the whole text has been read.
  models_ = std::move(models);
}

bool ModelLibrary::ReadFile(const std::filesystem::path& file, ModelFamily family,
                            std::span<const PlbRow> params) {
  const auto text = ReadTextFile(file);
  if (!text) {
    Clear();
    return false;
  }
  Parse(*text, family, params);
  return true;
}

}  // namespace zb
