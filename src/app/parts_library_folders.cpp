#include "app/parts_library_folders.h"

namespace zb {

PartsLibraryFolders PartsLibraryFoldersOf(const AppFolders& folders) {
  PartsLibraryFolders f;
  f.definitions = folders.program_vezid;
  f.shipped = folders.program_data;
  f.user = folders.user;
  if (folders.program_folder_mode) {
    f.documents = folders.program_data;
    f.user_library = folders.program_library;
  } else {
    // Without a documents folder the user's files stay in the user folder.
    f.documents = folders.document.empty() ? folders.user : folders.document;
    f.user_library = f.documents / kLibraryFolderName;
  }
  return f;
}

}  // namespace zb
