#pragma once
// What the filter designer needs of the application beside the filter: the
// remembered folder of frequency data, shared with the analyser's file
// maker, and the documents folder a relative one lies below.
#include <filesystem>

namespace zb {

struct FilterDialogContext {
  // "FrqData" at first; the designer's readers replace it with the folder of
  // the file they read. Null: the documents folder's "FrqData" each time.
  std::filesystem::path* frq_folder = nullptr;
  std::filesystem::path document_folder;  // empty: the user's documents folder
};

// The folder the designer's file dialogs start in, made when it is missing.
std::filesystem::path FrequencyDataFolder(const FilterDialogContext& context);

}  // namespace zb
