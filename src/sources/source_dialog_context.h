#pragma once
// What the generator dialog needs of the application beside the part: the
// generator line tables, the sound-file slots and the remembered folder of
// signal files.
#include <filesystem>

namespace zb {

class GeneratorLines;
class TSound;

struct SourceDialogContext {
  GeneratorLines* lines = nullptr;
  TSound* sound = nullptr;
  // Folder of the last chosen signal file, shared by every generator's
  // dialog; a relative one lies below the documents folder.
  std::filesystem::path* signal_folder = nullptr;
  std::filesystem::path document_folder;
};

}  // namespace zb
