#include "companion/file_save.h"

#include "companion/circuit_file_writer.h"
#include "companion/save_block.h"

namespace zb {

int FileSave(const FileSaveStruct* save, platform::GlobalHandle* block, int clear_modified) {
  if (!save || !block || !*block) return 0;
  SaveBlock out(block);
  CircuitFileWriter writer(*save, out);
  if (!writer.Write()) return 0;
  // Only now: a save that failed must not count as saved.
  if (clear_modified) {
    if (save->untitled_flag) *save->untitled_flag = 0;
    if (save->modified_flag) *save->modified_flag = 0;
  }
  return static_cast<int>(out.size());
}

}  // namespace zb
