#pragma once
// Where the parts library's files lie for the application's folders: the
// definition tables in the program's "VeZid", the shipped parameter list and
// libraries in the program's data, the user's copies in the documents
// folder (the program's data when the program keeps everything there), the
// colour file in the user folder.
#include "app/app_folders.h"
#include "partlib/parts_library.h"

namespace zb {

PartsLibraryFolders PartsLibraryFoldersOf(const AppFolders& folders);

}  // namespace zb
