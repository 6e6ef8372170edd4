#include "partdlg/filter_dialog_context.h"

#include "platform/folders.h"

namespace zb {

// Picks the folder the file dialogs start in: the remembered folder, or "FrqData" when there is
// none. A relative folder is placed below the given document folder, or below the user's documents
// folder when that is empty. The folder is created before it is returned.
std::filesystem::path FrequencyDataFolder(const FilterDialogContext& context) {
  const std::filesystem::path remembered =
      context.frq_folder != nullptr ? *context.frq_folder : std::filesystem::path("FrqData");
  std::filesystem::path folder = remembered;
  if (folder.is_relative()) {
    const std::filesystem::path base =
        context.document_folder.empty() ? platform::DocumentsFolder() : context.document_folder;
    folder = base / remembered;
  }
  platform::CreateFolderTree(folder);
  return folder;
}

}  // namespace zb
